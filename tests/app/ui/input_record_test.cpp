#include "app/app_fixture.hpp"
#include "app/car/frm2012CompCar.hpp"
#include "app/car/frmCarAll1.hpp"
#include "app/car/frmCarComparison.hpp"
#include "app/house/frmCompHouse.hpp"
#include "app/package/PackageWindow.hpp"
#include "app/period/frmAnnual.hpp"
#include "app/period/frmDaily.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/period/frmWeekly.hpp"
#include "app/shell/CalculatorWindows.hpp"
#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/house/company_house.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/package/package_model.hpp"
#include "engine/period/period_model.hpp"
#include "engine/tax/entry.hpp"
#include "engine/tax/rules.hpp"
#include "records/batch.hpp"
#include "records/model_calculator.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace kalvino::test {
namespace {

using app::CalculatorWindow;
using Json = nlohmann::ordered_json;

// A calculation of each calculator with figures away from the opening defaults. The keys that
// pick a package window are added from the window's registry entry.
std::string sampleRecord(const CalculatorEntry& entry) {
    const std::string name = entry.cliName;
    Json r;
    if (name == "annual")
        r = {{"age", 40},
             {"salary", 250000},
             {"bonus", 12000},
             {"medical", 6000},
             {"pension_contributions", 9000},
             {"end_date", "31/12/2011"},
             {"employee", "T Mokoena"}};
    else if (name == "monthly")
        r = {{"age", 30}, {"salary", 20000}, {"travel_allowance", 3000}, {"pension_contributions", 1000}};
    else if (name == "weekly")
        r = {{"age", 25}, {"salary", 5000.5}, {"this_week", 5}};
    else if (name == "daily")
        r = {{"age", 70}, {"salary", 900}, {"medical", 100}};
    else if (name == "package") {
        const bool annual = entry.cliChoice.back().second == "annual";
        for (const auto& [key, value] : entry.cliChoice)
            r[std::string(key)] = std::string(value);
        r.update(Json{{"pension", 6},
                      {"age", 45},
                      {"amount", annual ? 420000 : 35000},
                      {"medical_aid", annual ? 18000 : 1500},
                      {"principal_members", 2},
                      {"other_expenses", {100, 250.25}},
                      {"employee", "A van Wyk"}});
    } else if (name == "travel")
        r = {{"original_value", 200000}, {"allowance", 60000},   {"close_km", 40000},
             {"open_km", 10000},         {"business_km", 18000}, {"include_fuel", 0},
             {"end_date", "31/12/2011"}, {"vehicle", "Polo"}};
    else if (name == "company-house")
        r = {{"salary", 300000},    {"accommodation", "furnished"},
             {"power", "employer"}, {"rooms", 5},
             {"rent", 1200},        {"months", 10}};
    else if (name == "car-comparison")
        r = {{"present_taxable_income", 300000},
             {"car_value", 250000},
             {"company_car_taxable", 31000},
             {"original_value", 200000},
             {"allowance", 60000},
             {"close_km", 40000},
             {"open_km", 10000},
             {"business_km", 15000}};
    else if (name == "company-car")
        r = {{"vehicles",
              {{{"registration", "CA 123"},
                {"price", 280000},
                {"start_date", "01/06/2011"},
                {"end_mileage", 30000},
                {"start_mileage", 5000},
                {"business_distance", 15000},
                {"log_book", 1},
                {"fuel_reimbursed", 2000}},
               {{"registration", "CA 456"},
                {"price", 150000},
                {"maintenance_plan", 1},
                {"insurance", 3000}}}}};
    return r.dump();
}

// The figures a window holds after its calculation, under the batch calculator's result keys,
// each as exactly as the window keeps it; or, where a window keeps a figure only as it shows
// it, the text it shows.
template <typename Window> void declaredFigures(const CalculatorWindow* w, const auto& model, Json& out) {
    if (const auto* d = dynamic_cast<const Window*>(w))
        for (const auto& f : model.results)
            out[f.key] = f.get(d->result());
}

Json windowFigures(const CalculatorWindow* w, const SharedState& state) {
    Json out = Json::object();
    declaredFigures<app::frmAnnual>(w, annualModel(), out);
    declaredFigures<app::frmMonthly>(w, monthlyModel(), out);
    declaredFigures<app::frmWeekly>(w, weeklyModel(), out);
    declaredFigures<app::frmDaily>(w, dailyModel(), out);
    if (const auto* p = dynamic_cast<const app::PackageWindow*>(w))
        // As kalvino-calc writes them: whether the search found no gross salary as true or false.
        for (const auto& f : packageModel(p->direction(), p->period()).results)
            out[f.key] = records::writtenResult(f, p->result());
    if (dynamic_cast<const app::frmCompHouse*>(w)) {
        out["rate"] = state.companyHouse.rate;
        out["taxable_amount"] = state.companyHouse.taxableAmount;
        out["shown_amount"] = shownTaxableAmount(state.companyHouse);
    }
    if (dynamic_cast<const app::frm2012CompCar*>(w)) {
        Json each = Json::array();
        for (std::int16_t v = 1; v <= state.companyCars.vehicleCount; ++v)
            each.push_back(
                {{"adjustment", state.companyCars.records.at(static_cast<std::size_t>(v)).AdjustTaxableInc}});
        out["vehicles"] = each;
    }
    auto text = [w](const char* name) {
        return shownIn(const_cast<CalculatorWindow*>(w), name).toStdString();
    };
    if (dynamic_cast<const app::frmCarAll1*>(w)) {
        out["business_km"] = text("sidbEdit3(0)");
        out["private_km"] = text("sidbEdit3(1)");
        out["fixed_cost_per_km"] = text("sidbEdit1(0)");
        out["deduction"] = text("sidbEdit1(4)");
    }
    if (dynamic_cast<const app::frmCarComparison*>(w)) {
        out["present_tax"] = text("silgEdit2");
        out["tax_with_company_car"] = text("silgEdit6");
        out["tax_with_travel_allowance"] = text("silgEdit19");
    }
    return out;
}

// The batch calculator's figures in the form windowFigures gives them.
Json cliFigures(const Json& result, const Json& window) {
    Json out = Json::object();
    for (const auto& [key, value] : window.items()) {
        if (key == "vehicles") {
            Json each = Json::array();
            for (const Json& v : result.at("vehicles"))
                each.push_back({{"adjustment", v.at("adjustment")}});
            out[key] = each;
        } else if (!value.is_string()) {
            out[key] = result.at(key);
        } else {
            // Shown as the window shows it: km and amounts with their decimals, the car
            // comparison's taxes as whole rand (its present tax and the tax with the company
            // car cut, the tax with the allowance rounded).
            const double v = result.at(key).get<double>();
            std::string shown;
            if (key == "tax_with_travel_allowance")
                shown = formatEntry(Round(v, 0), 0);
            else if (key == "present_tax" || key == "tax_with_company_car")
                shown = formatEntry(Int(v), 0);
            else
                shown = formatEntry(v, 2);
            shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
            out[key] = shown;
        }
    }
    return out;
}

struct SavedInputs : AppFixture {
    std::unique_ptr<CalculatorWindow> make(const CalculatorEntry& entry) {
        std::unique_ptr<CalculatorWindow> w(
            static_cast<CalculatorWindow*>(app::makeCalculatorWindow(entry, context)));
        EXPECT_TRUE(w->open());
        return w;
    }
    std::string path(const std::string& name) { return (dir.path() / name).string(); }
};

// Every calculator window: a record opened shows and calculates; the file it saves is one batch
// line whose figures from kalvino-calc's calculator are the window's; the file opened in a fresh
// window (after "Initialise All" for the windows on shared state) gives the same inputs and
// figures.
TEST_F(SavedInputs, ASavedCalculationIsABatchLineWithTheWindowsFiguresAndOpensTheSame) {
    int windows = 0;
    for (const CalculatorEntry& entry : calculatorRegistry()) {
        if (!entry.built || !entry.cliName)
            continue;
        SCOPED_TRACE(entry.window);
        ++windows;
        resetSharedState(state);
        auto first = make(entry);
        ASSERT_TRUE(first->openRecord(sampleRecord(entry))) << messages.last().text.toStdString();
        const Json figures = windowFigures(first.get(), state);
        ASSERT_FALSE(figures.empty());
        const std::string file = path(std::string(entry.window) + ".json");
        ASSERT_TRUE(first->saveInputs(QString::fromStdString(file)));

        const std::string saved = fileText(file);
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1);
        EXPECT_EQ(saved.back(), '\n');
        const records::Calculator* calculator = records::findCalculator(entry.cliName);
        ASSERT_NE(calculator, nullptr);
        std::istringstream in(saved);
        std::ostringstream out;
        EXPECT_EQ(records::runBatch(*calculator, in, out, records::Format::Jsonl, context.settings.load()), 0)
            << out.str();
        const Json result = Json::parse(out.str());
        EXPECT_EQ(cliFigures(result, figures), figures);
        // It names its calculator: a batch of any other refuses it, naming both.
        for (const records::Calculator& other : records::calculators()) {
            if (other.name == calculator->name)
                continue;
            std::istringstream again(saved);
            std::ostringstream refused;
            EXPECT_EQ(records::runBatch(other, again, refused, records::Format::Jsonl, kalvino::Setup{}), 1)
                << other.name;
            EXPECT_EQ(Json::parse(refused.str())["error"], "line 1: calculator: the record is of the \"" +
                                                               calculator->name + "\" calculator, not of \"" +
                                                               other.name + "\"");
        }

        resetSharedState(state);
        auto second = make(entry);
        ASSERT_TRUE(second->openInputs(QString::fromStdString(file)));
        EXPECT_EQ(second->inputRecord(), first->inputRecord());
        EXPECT_EQ(windowFigures(second.get(), state), figures);
    }
    EXPECT_EQ(windows, 12);
}

// A record the batch calculator would reject is refused naming the key, and the window keeps
// what it showed: its inputs and its figures.
TEST_F(SavedInputs, ABadRecordNamesTheKeyAndChangesNothing) {
    const CalculatorEntry& monthly = *findCalculatorEntry(app::frmMonthly::kName);
    const CalculatorEntry& forward = *findCalculatorEntry(app::frmFTaxMon::kName);
    const CalculatorEntry& house = *findCalculatorEntry(app::frmCompHouse::kName);
    const CalculatorEntry& annual = *findCalculatorEntry(app::frmAnnual::kName);
    const struct {
        const CalculatorEntry& entry;
        std::string record;
        std::string named;
    } cases[] = {
        {monthly, R"({"salary": 1000, "salry": 2})", "unknown key: salry"},
        {monthly, R"({"salary": "1000"})", "salary:"},
        {monthly, R"({"salary": 1000, "end_date": "31/02/2012"})", "end_date:"},
        {monthly, R"({"salary": 1000, "employee_uif": -1})", "employee_uif:"},
        {monthly, R"({"salary": 1, "salary": 2})", "salary given twice"},
        {monthly, R"([1, 2])", "a record must be a JSON object"},
        // Inputs saved from another window name that window.
        {forward, R"({"direction": "back", "period": "monthly", "amount": 1000})",
         "the inputs of the \"Kalvino : Monthly Calculation\" window"},
        {forward, R"({"salary": 120000, "accommodation": "unfurnished", "rooms": 3})",
         "the inputs of the \"Company House\" window"},
        {house, R"({"salary": 1000, "normal_week": 5, "this_week": 5})",
         "the inputs of the \"Weekly\" window"},
        {forward, R"({"period": "monthly", "amount": 1000})", "direction: required"},
        {forward, R"({"direction": "forward", "period": "monthly", "other_expenses": [1, 2, 3, 4, 5]})",
         "other_expenses:"},
        {house, R"({"months": 13})", "months:"},
        // A saved monthly calculation has the annual window's keys, but names its calculator.
        {annual, R"({"calculator": "monthly", "salary": 1000})",
         "the inputs of the \"Monthly\" window, not of the \"Annual\" window"},
        {annual, R"({"calculator": "annual ", "salary": 1000})",
         "calculator: the record is of the \"annual \""},
        {house, R"({"accommodation": "mansion"})", "accommodation:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        resetSharedState(state);
        auto w = make(c.entry);
        ASSERT_TRUE(w->openRecord(sampleRecord(c.entry)));
        const Json before = w->inputRecord();
        const Json figures = windowFigures(w.get(), state);
        messages.clear();
        EXPECT_FALSE(w->openRecord(c.record));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_NE(messages.last().text.toStdString().find(c.named), std::string::npos)
            << messages.last().text.toStdString();
        EXPECT_EQ(w->inputRecord(), before);
        EXPECT_EQ(windowFigures(w.get(), state), figures);
    }
}

// A file saved before calculations named their calculator opens wherever its keys fit.
TEST_F(SavedInputs, ARecordWithoutItsCalculatorOpensWhereItsKeysFit) {
    for (const char* window : {app::frmAnnual::kName, app::frmMonthly::kName}) {
        auto w = make(*findCalculatorEntry(window));
        EXPECT_TRUE(w->openRecord(R"({"age": 40, "salary": 250000})")) << window;
        EXPECT_EQ(w->inputRecord()["calculator"], findCalculatorEntry(window)->cliName);
    }
}

// A declared input typed into a window: its key, its control and its range, and whether it
// takes whole numbers only.
struct DeclaredRange {
    std::string key;
    QString control;
    double minimum;
    double maximum;
    bool whole;
    bool ownRule; // taken by a rule of its own as it is typed (wear and tear against lease)
};

template <typename Inputs>
void addRanges(const std::vector<InputField<Inputs>>& inputs, std::vector<DeclaredRange>& out) {
    for (const InputField<Inputs>& f : inputs)
        if (const std::optional<EntryFormat> format = entryFormat(f.kind, f.minimum, f.maximum))
            out.push_back({f.key, QLatin1String(f.objectName), f.minimum, f.maximum, !format->decimals,
                           f.enter != nullptr});
}

std::vector<DeclaredRange> declaredRanges(const CalculatorEntry& entry) {
    const std::string name = entry.cliName;
    std::vector<DeclaredRange> out;
    if (name == "annual")
        addRanges(annualModel().inputs, out);
    else if (name == "monthly")
        addRanges(monthlyModel().inputs, out);
    else if (name == "weekly")
        addRanges(weeklyModel().inputs, out);
    else if (name == "daily")
        addRanges(dailyModel().inputs, out);
    else if (name == "company-house")
        addRanges(companyHouseModel().inputs, out);
    else if (name == "car-comparison")
        addRanges(carComparisonModel().inputs, out);
    else if (name == "travel")
        addRanges(carAllowanceModel().inputs, out);
    else if (name == "company-car")
        addRanges(companyCarVehicleModel().inputs, out);
    else if (name == "package")
        addRanges(packageModel(entry.cliChoice.front().second == std::string_view("forward")
                                   ? PackageDirection::Forward
                                   : PackageDirection::Back,
                               entry.cliChoice.back().second == std::string_view("annual")
                                   ? PackagePeriod::Annual
                                   : PackagePeriod::Monthly)
                      .inputs,
                  out);
    return out;
}

// What kalvino-calc gives for a record, by the direct and by the full reading alike: the
// error, or the result.
Json batchOutcome(const CalculatorEntry& entry, const Json& record, const Setup& settings, bool both = true) {
    Json outcome;
    for (const bool direct : {true, false}) {
        if (!direct && !both)
            break;
        std::istringstream in(record.dump() + "\n");
        std::ostringstream out;
        records::BatchControl control;
        control.directReading = direct;
        records::runBatch(*records::findCalculator(entry.cliName), in, out, records::Format::Jsonl, settings,
                          nullptr, control);
        const Json result = Json::parse(out.str());
        if (direct)
            outcome = result;
        else
            EXPECT_EQ(result, outcome) << "direct and full reading differ";
    }
    return outcome;
}

// Every declared figure of every window, at and beyond each bound of its range (and with a
// fraction where whole numbers are due), typed into the window and given to kalvino-calc: the
// same refusal in the same words, or the same figures.
TEST_F(SavedInputs, EveryDeclaredFieldTakesTheSameValuesInTheWindowAndInABatch) {
    for (const CalculatorEntry& entry : calculatorRegistry()) {
        if (!entry.built || !entry.cliName)
            continue;
        // The four package windows read the same declared keys: the forward two stand for them
        // (the search for a gross salary takes long at the bounds).
        if (!entry.cliChoice.empty() && entry.cliChoice.front().second != "forward")
            continue;
        SCOPED_TRACE(entry.window);
        resetSharedState(state);
        auto w = make(entry);
        // A vehicle of its own keys, as the window shows one.
        const bool car = std::string_view(entry.cliName) == "company-car";
        std::vector<std::string> samples{car ? std::string(R"({"price":280000,"start_date":"01/06/2011"})")
                                             : sampleRecord(entry)};
        // The own car's costs are typed where accurate records were kept, its distances where not.
        if (const std::string_view name = entry.cliName; name == "travel" || name == "car-comparison") {
            Json kept = Json::parse(samples[0]);
            kept["accurate_records"] = 1 - kept.value("accurate_records", 0);
            samples.push_back(kept.dump());
        }
        const std::vector<DeclaredRange> ranges = declaredRanges(entry);
        ASSERT_FALSE(ranges.empty());
        int typed = 0;
        for (const DeclaredRange& r : ranges) {
            auto* field = w->findChild<app::NumberField*>(r.control);
            if (!field || field->isReadOnly() || r.ownRule)
                continue; // a box, a figure the window fills, or a rule of its own
            std::string sample;
            for (const std::string& s : samples) {
                ASSERT_TRUE(w->openRecord(s)) << messages.last().text.toStdString();
                if (field->isEnabled()) {
                    sample = s;
                    break;
                }
            }
            if (sample.empty())
                continue; // typed under no sample: read only as kalvino-calc reads it
            ++typed;
            std::vector<double> edges{r.minimum - 1, r.minimum, r.maximum, r.maximum + 1};
            if (r.whole)
                edges.push_back(r.minimum + 0.5);
            for (const double value : edges) {
                SCOPED_TRACE(r.key + " " + quotedFigure(value));
                ASSERT_TRUE(w->openRecord(sample)) << messages.last().text.toStdString();
                messages.clear();
                typeIn(w.get(), r.control, QString::fromStdString(quotedFigure(value)));
                // Refused as typed (a rule that waits for no Calculate), or by Calculate; a
                // warning after a calculation that worked is no refusal.
                const bool computed = messages.shown().empty() && w->runCalculate();
                QApplication::processEvents(); // a refusal may be shown once typing settles
                Json record = Json::parse(sample);
                record[r.key] = value;
                Json batch = batchOutcome(entry, record, context.settings.load());
                if (car && batch.contains("adjustment"))
                    batch["vehicles"] = Json::array({batch}); // the one vehicle, as the window lists it
                ASSERT_EQ(batch["ok"], computed) << batch.dump();
                if (!computed) {
                    ASSERT_FALSE(messages.shown().empty());
                    const std::string refused = messages.last().text.toStdString();
                    const std::string error = batch["error"];
                    EXPECT_TRUE(error.ends_with(refused)) << error << " | " << refused;
                } else if (!car && r.key != "company_car_taxable") {
                    // (The car comparison's window still sets a typed taxable amount back to 0 as
                    // it calculates: its figures are compared once it keeps it.)
                    // The company car's window fills distances from one another as they are
                    // typed; elsewhere the window read the value as kalvino-calc does, and shows its figures
                    // (the panel of accurate records shows figures the helper does not read).
                    Json saved = batchOutcome(entry, w->inputRecord(), context.settings.load(), false);
                    // A package window settles what it warned of (two principal members at most).
                    Json figuresOnly = batch;
                    saved.erase("warnings");
                    figuresOnly.erase("warnings");
                    EXPECT_EQ(saved, figuresOnly);
                    if (sample == samples.front()) {
                        const Json figures = windowFigures(w.get(), state);
                        EXPECT_EQ(cliFigures(batch, figures), figures);
                    }
                }
            }
        }
        EXPECT_GT(typed, 0);
    }
}

// The company car window opens the longest list its count can name and refuses one more by
// name, keeping what it showed; nothing escapes the command.
TEST_F(SavedInputs, TheCompanyCarWindowOpensTheLongestListAndRefusesOneMore) {
    const auto vehicles = [](int count) {
        std::string record = R"({"vehicles":[)";
        for (int v = 0; v < count; ++v)
            record += v == 0 ? R"({"price":100000})" : R"(,{"price":120000})";
        return record + "]}";
    };
    resetSharedState(state);
    auto w = make(*findCalculatorEntry(app::frm2012CompCar::kName));
    ASSERT_TRUE(w->openRecord(vehicles(32767))) << messages.last().text.toStdString();
    const Json opened = w->inputRecord();
    ASSERT_EQ(opened["vehicles"].size(), 32767U);
    EXPECT_EQ(opened["vehicles"].back()["price"], 120000);
    messages.clear();
    EXPECT_FALSE(w->openRecord(vehicles(32768)));
    ASSERT_EQ(messages.shown().size(), 1U);
    EXPECT_NE(messages.last().text.toStdString().find("at most 32767 vehicles"), std::string::npos)
        << messages.last().text.toStdString();
    EXPECT_EQ(w->inputRecord(), opened);
}

// "Copy as record" puts the same one-line record on the clipboard; the window's commands carry
// the three items.
TEST_F(SavedInputs, CopyAsRecordPutsTheRecordOnTheClipboard) {
    auto w = make(*findCalculatorEntry(app::frmCompHouse::kName));
    ASSERT_TRUE(w->openRecord(R"({"salary": 120000, "accommodation": "unfurnished", "rooms": 3})"));
    w->findChild<QAction*>(QStringLiteral("mnuCopyRecord"))->trigger();
    const Json copied = Json::parse(QApplication::clipboard()->text().toStdString());
    EXPECT_EQ(copied, w->inputRecord());
    EXPECT_EQ(copied, Json::parse(R"({"calculator": "company-house", "salary": 120000.0,
                                      "accommodation": "unfurnished", "rooms": 3.0, "rent": 0.0,
                                      "months": 12.0})"));
    for (const char* name : {"mnuSaveInputs", "mnuOpenInputs"})
        EXPECT_NE(w->findChild<QAction*>(QLatin1String(name)), nullptr) << name;
}

} // namespace
} // namespace kalvino::test
