#include "engine/house/company_house_model.hpp"

#include "engine/house/company_house.hpp"
#include "engine/state/shared_state.hpp"
#include "engine/tax/entry.hpp"

namespace kalvino {

namespace {

// A whole-rand (or whole-number) input of the house, printed under `reportValue`.
template <double CompanyHouseState::*M>
InputField<CompanyHouseState> wholeInput(const char* key, const char* control, const char* label,
                                         double maximum, const char* reportValue,
                                         const char* unit = nullptr) {
    return {key,          control, label,       FieldKind::Whole, 0,   maximum, memberValue<M>,
            setMember<M>, {},      reportValue, nullptr,          unit};
}

// A question answered by a pair of boxes: its flag 0, 1 or 2.
template <std::int16_t CompanyHouseState::*M>
InputField<CompanyHouseState> pairInput(const char* key, const char* label, const PairChoice& pair) {
    return {key, pair.firstBox, label, FieldKind::Pair, 0, 2, memberValue<M>, setMember<M>,
            {},  nullptr,       &pair};
}

// Not chosen yet prints as furnished and as power supplied.
constexpr PairChoice kAccommodation{
    "unfurnished",
    "furnished",
    "Check1",
    "&Unfurnished",
    "Check2",
    "&Furnished",
    {"Furniture", "Unfurnished accomodation", "Huisvesting - nie verstrek nie"},
    {"Furniture", "Furnished accomodation", "Huisvesting - verstrek"}};
constexpr PairChoice kFuelPower{"self",
                                "employer",
                                "Check3",
                                "&Self",
                                "Check4",
                                "E&mployer",
                                {"Power", "Power not supplied", "Brandstof/krag nie voorsien nie"},
                                {"Power", "Power supplied", "Brandstof/krag voorsien"}};

CompanyHouseResult computeHouse(const CompanyHouseState& in, const Setup&) {
    CompanyHouseState house = in;
    RACCCALC(house);
    return {house.rate, house.taxableAmount, shownTaxableAmount(house)};
}

// The shared state holds the rate and the amount of the last calculation; the print reads them.
void settleHouse(CompanyHouseState& house, const CompanyHouseResult& r) {
    house.rate = r.rate;
    house.taxableAmount = r.taxableAmount;
}

} // namespace

const CalculatorModel<CompanyHouseState, CompanyHouseResult>& companyHouseModel() {
    using R = CompanyHouseResult;
    static const CalculatorModel<CompanyHouseState, R> model = [] {
        CalculatorModel<CompanyHouseState, R> m{};
        // The captions carry their "R" as the clerk knows them.
        m.inputs = {
            wholeInput<&CompanyHouseState::salary>(kHouseSalaryKey, "silgEdit1",
                                                   "Salary                           R", kLargestAmount,
                                                   "Salary", "p.a."),
            pairInput<&CompanyHouseState::accommodation>("accommodation", "Accommodation", kAccommodation),
            pairInput<&CompanyHouseState::fuelPower>("power", "Fuel/Power paid for by ...", kFuelPower),
            wholeInput<&CompanyHouseState::rooms>("rooms", "silgEdit2", "Number of rooms", 9999, "Rooms"),
            wholeInput<&CompanyHouseState::rent>("rent", "silgEdit3", "Rent paid (if any)           R",
                                                 kLargestAmount, "Rent", "p.a."),
            wholeInput<&CompanyHouseState::months>(kHouseMonthsKey, "silgEdit4",
                                                   "Period occupied            ", 99, "Period", "months."),
        };
        // The rate and the amount as stored are kalvino-calc's and the report's; the window
        // shows a negative amount as 0.
        m.results = {
            {"rate", nullptr, "rate", 2, [](const R& r) { return r.rate; }},
            {"taxable_amount",
             nullptr,
             "taxable amount",
             2,
             [](const R& r) { return r.taxableAmount; },
             {},
             "Amount"},
            {"shown_amount",
             "sidbEdit1",
             "The taxable amount is    R",
             2,
             [](const R& r) { return r.shownAmount; },
             {},
             nullptr,
             nullptr,
             ""},
        };
        m.settings = nullptr;
        m.check = [](const CompanyHouseState& in) { return checkHouseMonths(in.months); };
        m.compute = computeHouse;
        m.settle = settleHouse;
        m.showsSettledInputs = false;
        m.employee = {"TPName", "", ""};
        // A record without months is a whole year of occupation.
        m.opening.months = 12;
        m.sharedInputs = [](SharedState& state) -> CompanyHouseState& { return state.companyHouse; };
        m.englishOnly = true;
        return m;
    }();
    return model;
}

} // namespace kalvino
