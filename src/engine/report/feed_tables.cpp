#include "engine/report/feed_tables.hpp"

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

} // namespace

// The stored names and types are what the report templates read: they never change.
const std::vector<FeedTable>& reportFeedTables() {
    static const std::vector<FeedTable> tables{
        {"IRP5Ann", true, periodColumns(Period::Annual)},
        {"IRP5Mon", true, periodColumns(Period::Monthly)},
        {"IRP5Week", true, periodColumns(Period::Weekly)},
        {"IRP5Day", true, periodColumns(Period::Daily)},
        {"SalPackage",
         true,
         {{"MonAnn", Text},
          {"TPName", Text},
          {"TPAge", Double},
          {"MonAnnSal", Text},
          {"NetMonSal", Double},
          {"CostToComp", Double},
          {"CompCar", Double},
          {"CompCarCC", Double},
          {"TravAll", Double},
          {"TravAllCC", Double},
          {"MedAidCont", Double},
          {"MedAidContCC", Double},
          {"PMems", Double},
          {"AddBens", Double},
          {"TaxFreeMedPrint", Double},
          {"OtherTaxFB", Double},
          {"OtherTaxFBCC", Double},
          {"PenDeduct", Double},
          {"PenDeductCC", Double},
          {"ProvDeduct", Double},
          {"ProvDeductCC", Double},
          {"RADirective", Text},
          {"RADeduct", Double},
          {"MedDeduct", Double},
          {"UIFCont", Double},
          {"UIFContCC", Double},
          {"SkillLevy", Double},
          {"TaxDeduct", Double},
          {"PrinMembers", Text},
          {"BenMembers", Text},
          {"OEXPTXT", Text},
          {"ODedTxt0", Text},
          {"ODedR0", Text},
          {"ODedNum0", Double},
          {"ODedNumCC0", Double},
          {"ODedTxt1", Text},
          {"ODedR1", Text},
          {"ODedNum1", Double},
          {"ODedNumCC1", Double},
          {"ODedTxt2", Text},
          {"ODedR2", Text},
          {"ODedNum2", Double},
          {"ODedNumCC2", Double},
          {"ODedTxt3", Text},
          {"ODedR3", Text},
          {"ODedNum3", Double},
          {"ODedNumCC3", Double},
          {"GSal", Double},
          {"TotCostComp", Double},
          {"PlusCompCar1", Text},
          {"PlusCompCar2", Text},
          // Where the package goes: each bar's caption, and each part's
          // width in whole per cent with its legend.
          {"PkgBarCap", Text},
          {"PkgBarW0", Int16},
          {"PkgBarT0", Text},
          {"PkgBarW1", Int16},
          {"PkgBarT1", Text},
          {"PkgBarW2", Int16},
          {"PkgBarT2", Text},
          {"PkgBarW3", Int16},
          {"PkgBarT3", Text},
          {"PkgBarW4", Int16},
          {"PkgBarT4", Text},
          {"PkgBarW5", Int16},
          {"PkgBarT5", Text},
          {"CtcBarCap", Text},
          {"CtcBarW0", Int16},
          {"CtcBarT0", Text},
          {"CtcBarW1", Int16},
          {"CtcBarT1", Text},
          {"CtcBarW2", Int16},
          {"CtcBarT2", Text},
          {"CtcBarW3", Int16},
          {"CtcBarT3", Text},
          {"CtcBarW4", Int16},
          {"CtcBarT4", Text},
          {"CtcBarW5", Int16},
          {"CtcBarT5", Text}},
         51},
        {"traveldeduction",
         true,
         {{"TPName", Text},    {"CARNO", Int16},    {"mta01", Text},   {"mta04", Double},
          {"mta05", Double},   {"mta06", Double},   {"mta07", Double}, {"tadeduction", Double},
          {"MTD", Double},     {"MBD", Double},     {"mpd", Double},   {"mta08", Double},
          {"mta09", Double},   {"mta10", Double},   {"mta11", Double}, {"mta12", Double},
          {"mta13", Double},   {"totcost", Double}, {"pu", Double},    {"mta03", Double},
          {"mta14", Double},   {"cv", Double},      {"fce", Double},   {"fc", Double},
          {"mc", Double},      {"tatc", Double},    {"FCDet", Text},   {"MCDet", Text},
          {"DateStart", Text}, {"DateEnd", Text}}},
        {"CarComparison",
         true,
         {{"Employee", Text},    {"PTInc", Double},      {"PTComit", Double},   {"CarVal", Double},
          {"TaxAmount", Double}, {"TaxAmount2", Double}, {"TaxComit1", Double}, {"TaxComit2", Double},
          {"YesNo", Text},       {"OrigVal", Double},    {"AllRec", Double},    {"CloseKM", Double},
          {"OpenKM", Double},    {"BussKM", Double},     {"FuelOil", Double},   {"RepMain", Double},
          {"InsLic", Double},    {"OtherExp", Double},   {"WearTear", Double},  {"LeasePay", Double},
          {"TaxComit3", Double}, {"FCDet", Text},        {"MCDet", Text}}},
        {"CompHouse", true, declaredFeedColumns(companyHouseModel())},
        {"compcar",
         false,
         {{"CarNum", Int16},
          {"CMVMaxNum", Int16},
          {"CCRegNumber", Text},
          {"CCMake", Text},
          {"CCModel", Text},
          {"CCPrice", Double},
          {"MaintIncluded", Text},
          {"CCMonths", Double},
          {"EndMileage", Double},
          {"StartMileage", Double},
          {"TotalDistance", Double},
          {"BusDistance", Double},
          {"ActualExpEmployee", Double},
          {"SARSTable", Text},
          {"FuelReimbEmployer", Double},
          {"EmpPaidInsurance", Double},
          {"EmpPaidLicence", Double},
          {"EmpPaidMaintenance", Double},
          {"Actual3802", Double},
          {"AdjustTaxableInc", Double},
          {"PrivateDistance", Double},
          {"TrueInclusion", Double},
          {"FuelComponent", Double},
          {"Arr_FuelClaim", Double},
          {"TotAddExpense", Double},
          {"FuelExp", Double},
          {"BussMilage", Text},
          {"YearOfManfact", Text},
          {"CCStartDate", Text},
          {"CCEndDate", Text}}},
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
