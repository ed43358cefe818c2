#include "engine/report/feed_tables.hpp"

#include "engine/package/package_model.hpp"
#include "engine/vehicle/car_allowance_model.hpp"
#include "engine/vehicle/car_comparison_model.hpp"
#include "engine/vehicle/company_car_report.hpp"
#include "engine/vehicle/company_house_model.hpp"

namespace kalvino {

namespace {

constexpr FieldType Text = FieldType::Text;
constexpr FieldType Int16 = FieldType::Int16;
constexpr FieldType Double = FieldType::Double;

enum class Period { Annual, Monthly, Weekly, Daily };

// The four period tables share most fields; they differ in the travel allowance, the dates
// (the daily table has none), and the results: SITE and PAYE a year, UIF and SDL a period.
std::vector<FeedColumn> periodColumns(Period period) {
    std::vector<FeedColumn> c{{"TypeAM", Text},  {"Employee", Text},     {"Age", Text},
                              {"AgeNum", Int16}, {"Sal", Text},          {"SalNum", Double},
                              {"DirFees", Text}, {"DirFeesNum", Double}, {"TravAll", Text}};
    if (period == Period::Monthly)
        c.insert(c.end(), {{"TravOne", Double}, {"TravTwo", Double}});
    else
        c.push_back({"RecBefNum", Double});
    c.insert(c.end(), {{"Bonus", Text},
                       {"BonusNum", Double},
                       {"MedExp", Text},
                       {"MedExpNum", Double},
                       {"PenCont", Text},
                       {"PenContNum", Double},
                       {"RACont", Text},
                       {"RAContNum", Double}});
    if (period != Period::Daily)
        c.insert(c.end(), {{"SDate", Text}, {"SDateNum", Text}, {"EDate", Text}, {"EDateNum", Text}});
    if (period == Period::Annual)
        c.insert(c.end(), {{"SITE", Text}, {"SITENum", Double}, {"PAYE", Text}, {"PAYENum", Double}});
    c.insert(c.end(), {{"Total", Text}, {"TotalNum", Double}});
    if (period != Period::Annual)
        c.insert(c.end(), {{"UIFEMPE", Text},
                           {"UIFEMPENum", Double},
                           {"UIFEMPR", Text},
                           {"UIFEMPRNum", Double},
                           {"SDL", Text},
                           {"SDLNum", Double}});
    c.push_back({"EOE", Text});
    return c;
}

// A table laid out by hand around a calculator's first fields: its own columns, which every file
// has, then those of the inputs declared since, which a file made before has added.
template <typename Inputs, typename Result>
FeedTable laidOutByHand(const char* name, std::vector<FeedColumn> firstColumns,
                        const CalculatorModel<Inputs, Result>& model) {
    const std::size_t first = firstColumns.size();
    return {name, true, withAddedInputs(std::move(firstColumns), model.inputs, model.openingInputs()), first};
}

} // namespace

// The stored names and types are what the report templates read: they never change.
const std::vector<FeedTable>& reportFeedTables() {
    static const std::vector<FeedTable> tables{
        {"IRP5Ann", true, periodColumns(Period::Annual)},
        {"IRP5Mon", true, periodColumns(Period::Monthly)},
        {"IRP5Week", true, periodColumns(Period::Weekly)},
        {"IRP5Day", true, periodColumns(Period::Daily)},
        // The package's record is declared with its calculator.
        {"SalPackage", true,
         withAddedInputs(declaredFeedColumns(packageReport()),
                         packageModel(PackageDirection::Forward, PackagePeriod::Monthly).inputs,
                         SalaryPackage{}),
         51},
        // The own car's fields added since follow the fields of the first tables.
        laidOutByHand("traveldeduction",
                      {{"TPName", Text},    {"CARNO", Int16},    {"mta01", Text},   {"mta04", Double},
                       {"mta05", Double},   {"mta06", Double},   {"mta07", Double}, {"tadeduction", Double},
                       {"MTD", Double},     {"MBD", Double},     {"mpd", Double},   {"mta08", Double},
                       {"mta09", Double},   {"mta10", Double},   {"mta11", Double}, {"mta12", Double},
                       {"mta13", Double},   {"totcost", Double}, {"pu", Double},    {"mta03", Double},
                       {"mta14", Double},   {"cv", Double},      {"fce", Double},   {"fc", Double},
                       {"mc", Double},      {"tatc", Double},    {"FCDet", Text},   {"MCDet", Text},
                       {"DateStart", Text}, {"DateEnd", Text}},
                      carAllowanceModel()),
        laidOutByHand(
            "CarComparison",
            {{"Employee", Text},    {"PTInc", Double},      {"PTComit", Double},   {"CarVal", Double},
             {"TaxAmount", Double}, {"TaxAmount2", Double}, {"TaxComit1", Double}, {"TaxComit2", Double},
             {"YesNo", Text},       {"OrigVal", Double},    {"AllRec", Double},    {"CloseKM", Double},
             {"OpenKM", Double},    {"BussKM", Double},     {"FuelOil", Double},   {"RepMain", Double},
             {"InsLic", Double},    {"OtherExp", Double},   {"WearTear", Double},  {"LeasePay", Double},
             {"TaxComit3", Double}, {"FCDet", Text},        {"MCDet", Text}},
            carComparisonModel()),
        {"CompHouse", true, declaredFeedColumns(companyHouseModel())},
        // A vehicle's row is declared with the company car's report.
        {"compcar", false, declaredFeedColumns(compcarReport())},
    };
    return tables;
}

const FeedColumn* FeedTable::column(std::string_view wanted) const {
    for (const FeedColumn& c : columns)
        if (wanted == c.name)
            return &c;
    return nullptr;
}

const FeedTable* findFeedTable(std::string_view name) {
    for (const FeedTable& t : reportFeedTables())
        if (name == t.name)
            return &t;
    return nullptr;
}

} // namespace kalvino
