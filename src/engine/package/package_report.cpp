/*
 * Builds the SalPackage report record as one declaration of named columns, each a lambda that
 * reads a PackageReportSource: the package as the calculation left it, its figures, the taxpayer's
 * name and the bar split. packageReport builds that declaration once, in groups: the fields
 * written once, the four other-expense rows, the closing salary and cost figures, and the two
 * bars. salPackageReportRecord gathers the source, with splitPackage working out the bars, and
 * writes the declared columns. It then hands the same window's inputs to detail::writeAddedInputs.
 * The helpers above them format plain amounts and turn each bar into a caption, widths and
 * legends.
 */
#include "engine/package/package_report.hpp"

#include "engine/package/package_model.hpp"
#include "engine/package/package_split.hpp"
#include "engine/report/templates.hpp"
#include "engine/tax/year_2012.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace kalvino {

namespace {

// An amount as plain digits: no grouping, no exponent, fifteen significant digits at most and
// no trailing zeros after the point (150000, 123456.5).
std::string plainNumber(double value) {
    // 400 characters leave room for the fixed form even at the ends of the double range, such as
    // the 309 digits of the largest finite value.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // Most amounts come out of %.15g without an exponent and are returned as they are, such as
    // 150000 or 123456.5.
    if (text.find('e') == std::string::npos)
        return text;
    // Only an exponent form reaches here. For 1e20 the exponent is 20, so decimals is 0 and "%.0f"
    // gives 100000000000000000000. For 1.234e-05 the exponent is -5, so 19 decimals keep about
    // fifteen significant digits.
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = exponent >= 14 ? 0 : 14 - exponent;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    text = buffer;
    // Trailing zeros are trimmed only after a point, so the zeros of a whole number such as
    // 100000000000000000000 stay.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// The title's first word depends only on the direction, and the period's name from its rules ends
// it.
std::string packageTitle(PackageDirection direction, PackagePeriod period) {
    return std::string(direction == PackageDirection::Forward ? "VivovodEdi" : "Kalvino") +
           " Salary Package Calculation : " + packagePeriodRules(period).name;
}

using PackageColumn = ReportColumn<PackageReportSource>;

bool forward(const PackageReportSource& s) {
    return s.direction == PackageDirection::Forward;
}
bool anyOtherExpense(const PackageReportSource& s) {
    // Tests the total, not the rows: if the amounts sum to 0 or less, no row and no heading
    // prints, even where one row is positive.
    return s.record.otherExpensesTotal() > 0;
}
// An other-expense row prints only with an amount: a description alone is left off.
bool shownExpense(const PackageReportSource& s, std::size_t row) {
    // Both tests must pass: a positive row prints only while the total is positive, and a negative
    // row never prints.
    return anyOtherExpense(s) && s.record.otherExpenses[row].amount > 0;
}

// A figure of the package as the calculation left it, or of the calculation.
template <auto Member> PackageColumn packageInput(const char* field) {
    // The row index is ignored, so a column of this kind gives the same value in every row of its
    // group.
    return {field, FieldType::Double,
            [](const PackageReportSource& s, std::size_t) { return FieldValue{s.record.*Member}; }};
}
template <auto Member> PackageColumn packageFigure(const char* field) {
    return {field, FieldType::Double,
            [](const PackageReportSource& s, std::size_t) { return FieldValue{s.result.*Member}; }};
}
// Text is a template argument, so it must name a character array with linkage, such as the
// year2012 notes below.
template <const char* Text> PackageColumn packageText(const char* field) {
    return {field, FieldType::Text,
            [](const PackageReportSource&, std::size_t) { return FieldValue{std::string(Text)}; }};
}

// A bar as the report draws it: its caption with its total, then each part's width in whole
// per cent (a part below half a per cent, or below nothing, is left out of the bar) and its
// legend (left out for a part of 0).
template <PackageBar PackageSplit::*Bar> ReportGroup<PackageReportSource> barCaption(const char* field) {
    return {0, {{field, FieldType::Text, [](const PackageReportSource& s, std::size_t) {
                     const PackageBar& bar = s.split.*Bar;
                     // The bar keeps whole cents, and the caption shows rands, so 1234567 cents
                     // reads as R 12345.67 through formatAmount.
                     const double total = static_cast<double>(bar.totalCents()) / 100.0;
                     return FieldValue{std::string(bar.caption) + " R " + formatAmount(total)};
                 }}}};
}
template <PackageBar PackageSplit::*Bar>
ReportGroup<PackageReportSource> barParts(const char* width, const char* legend) {
    // Six parts a bar: each lambda gets the part's index k, which reads segments[k] and share(k).
    return {6,
            {{width, FieldType::Int16,
              [](const PackageReportSource& s, std::size_t k) {
                  const double share = (s.split.*Bar).share(k);
                  // lround rounds halves away from zero: a share of 0.4 gives 0, 0.5 gives 1 and
                  // 33.6 gives 34. A negative share is held at 0 before rounding.
                  return FieldValue{static_cast<std::int16_t>(share > 0 ? std::lround(share) : 0)};
              }},
             {legend, FieldType::Text, [](const PackageReportSource& s, std::size_t k) {
                  const PackageBar& bar = s.split.*Bar;
                  const PackageSegment& part = bar.segments[k];
                  char percent[32];
                  // The legend keeps one decimal of the share, so a part whose width rounds to 0
                  // can still read, for example, 0.3 %.
                  std::snprintf(percent, sizeof percent, "%.1f", bar.share(k));
                  // Only a part of exactly 0 cents loses its legend, so a negative part still gets
                  // one although its width is 0.
                  return FieldValue{part.cents == 0
                                        ? std::string()
                                        : std::string(part.label) + " R " +
                                              formatAmount(static_cast<double>(part.cents) / 100.0) + " (" +
                                              percent + " %)"};
              }}}};
}

} // namespace

const ReportDeclaration<PackageReportSource>& packageReport() {
    using P = SalaryPackage;
    using R = PackageResult;
    // A function-local static: it is built on the first call and shared by every record written
    // after it.
    static const ReportDeclaration<PackageReportSource> report{
        {0,
         {{"MonAnn", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) {
               return FieldValue{packageTitle(s.direction, s.period)};
           }},
          {"TPName", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) { return FieldValue{s.taxpayer}; }},
          {"TPAge", FieldType::Double,
           [](const PackageReportSource& s, std::size_t) {
               return FieldValue{static_cast<double>(s.record.age)};
           }},
          {"MonAnnSal", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) {
               // The caption comes from the period's rules, the same one the back windows use as
               // the main amount's label.
               return FieldValue{std::string(packagePeriodRules(s.period).salaryRequiredCaption)};
           }},
          packageInput<&P::amount>("NetMonSal"),
          // The back windows have no cost-to-company package amount.
          {"CostToComp", FieldType::Double,
           [](const PackageReportSource& s, std::size_t) { return FieldValue{s.record.amount}; }, forward},
          packageInput<&P::carValue>("CompCar"),
          packageInput<&P::carCost>("CompCarCC"),
          packageInput<&P::travelAllowance>("TravAll"),
          packageInput<&P::travelAllowance>("TravAllCC"),
          packageInput<&P::medicalAid>("MedAidCont"),
          packageInput<&P::medicalAidEmployer>("MedAidContCC"),
          packageInput<&P::principalMembers>("PMems"),
          packageInput<&P::additionalBeneficiaries>("AddBens"),
          packageFigure<&R::taxFreeMedical>("TaxFreeMedPrint"),
          packageInput<&P::otherFringeBenefits>("OtherTaxFB"),
          packageInput<&P::otherFringeBenefits>("OtherTaxFBCC"),
          packageFigure<&R::employeePension>("PenDeduct"),
          packageFigure<&R::employerPension>("PenDeductCC"),
          packageFigure<&R::employeeProvident>("ProvDeduct"),
          packageFigure<&R::employerProvident>("ProvDeductCC"),
          {"RADirective", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) {
               // RADeduct beside it is the package's RA as the calculation left it, so it can
               // differ from what the clerk typed.
               return FieldValue{std::string(s.record.raDirective ? "Yes" : "No")};
           }},
          packageInput<&P::ra>("RADeduct"),
          packageInput<&P::medicalDeductions>("MedDeduct"),
          packageFigure<&R::uifEmployee>("UIFCont"),
          packageFigure<&R::uifEmployer>("UIFContCC"),
          packageFigure<&R::sdl>("SkillLevy"),
          packageFigure<&R::tax>("TaxDeduct"),
          packageText<year2012::kMedicalSchemeFeesCapMemberReportNote>("PrinMembers"),
          packageText<year2012::kMedicalSchemeFeesCapDependantReportNote>("BenMembers"),
          {"OEXPTXT", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) {
               // The heading follows the same total test as the rows, so it never stands over an
               // empty list.
               return FieldValue{std::string(anyOtherExpense(s) ? "Other Expenses :" : "")};
           }}}},
        {4,
         {{"ODedTxt", FieldType::Text,
           [](const PackageReportSource& s, std::size_t row) {
               // The group of 4 is written row by row. A hidden row gives empty text, an empty "R"
               // and 0 amounts, not nothing at all.
               return FieldValue{shownExpense(s, row) ? s.record.otherExpenses[row].description
                                                      : std::string()};
           }},
          {"ODedR", FieldType::Text,
           [](const PackageReportSource& s, std::size_t row) {
               return FieldValue{std::string(shownExpense(s, row) ? "R" : "")};
           }},
          {"ODedNum", FieldType::Double,
           [](const PackageReportSource& s, std::size_t row) {
               return FieldValue{shownExpense(s, row) ? s.record.otherExpenses[row].amount : 0.0};
           }},
          {"ODedNumCC", FieldType::Double,
           [](const PackageReportSource& s, std::size_t row) {
               return FieldValue{shownExpense(s, row) ? s.record.otherExpenses[row].costToCompany : 0.0};
           }}}},
        {0,
         {{"GSal", FieldType::Double,
           [](const PackageReportSource& s, std::size_t) {
               // GSal is the closing salary figure: the take-home forward and the gross found by
               // the back search.
               return FieldValue{forward(s) ? s.result.takeHome : s.result.grossSalary};
           }},
          packageFigure<&R::totalCost>("TotCostComp"),
          {"PlusCompCar1", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) {
               // The once-off sentence is split across two fields, and both stay empty unless the
               // once-off cost is positive. plainNumber writes the amount without grouping.
               return FieldValue{s.result.onceOff > 0
                                     ? "(plus a 'once-off' cost of R " + plainNumber(s.result.onceOff)
                                     : std::string()};
           }},
          {"PlusCompCar2", FieldType::Text,
           [](const PackageReportSource& s, std::size_t) {
               return FieldValue{
                   std::string(s.result.onceOff > 0
                                   ? "for the company car and this does not include fuel, maintenance etc)."
                                   : "")};
           }}}},
        barCaption<&PackageSplit::package>("PkgBarCap"),
        barParts<&PackageSplit::package>("PkgBarW", "PkgBarT"),
        barCaption<&PackageSplit::cost>("CtcBarCap"),
        barParts<&PackageSplit::cost>("CtcBarW", "CtcBarT"),
    };
    return report;
}

ReportRecord salPackageReportRecord(PackageDirection direction, PackagePeriod period,
                                    const SalaryPackage& record, const PackageResult& result,
                                    const std::string& taxpayer) {
    // The split is worked out from the same direction, record and result that the columns read, so
    // the bars agree with the figures beside them.
    ReportRecord written =
        declaredReport(packageReport(), PackageReportSource{direction, period, record, result, taxpayer,
                                                            splitPackage(direction, record, result)});
    // packageModel picks the window of this direction and period, so the inputs handed on are the
    // ones that window declares.
    detail::writeAddedInputs(written, packageModel(direction, period).inputs, record);
    return written;
}

} // namespace kalvino
