#include "engine/package/package_report.hpp"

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
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find('e') == std::string::npos)
        return text;
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = exponent >= 14 ? 0 : 14 - exponent;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string packageTitle(PackageDirection direction, PackagePeriod period) {
    return std::string(direction == PackageDirection::Forward ? "VivovodEdi" : "Kalvino") +
           " Salary Package Calculation : " + packagePeriodRules(period).name;
}

// A bar as the report draws it: its caption with its total, then each part's width in whole
// per cent (a part below half a per cent, or below nothing, is left out of the bar) and its
// legend (left out for a part of 0).
void writeBar(ReportRecord& r, const std::string& prefix, const PackageBar& bar) {
    const double total = static_cast<double>(bar.totalCents()) / 100.0;
    r.text(prefix + "Cap", std::string(bar.caption) + " R " + formatAmount(total));
    for (std::size_t k = 0; k < bar.segments.size(); ++k) {
        const PackageSegment& s = bar.segments[k];
        const double share = bar.share(k);
        char percent[32];
        std::snprintf(percent, sizeof percent, "%.1f", share);
        r.int16(prefix + "W" + std::to_string(k),
                static_cast<std::int16_t>(share > 0 ? std::lround(share) : 0));
        r.text(prefix + "T" + std::to_string(k),
               s.cents == 0
                   ? std::string()
                   : std::string(s.label) + " R " + formatAmount(static_cast<double>(s.cents) / 100.0) +
                         " (" + percent + " %)");
    }
}

} // namespace

ReportRecord salPackageReportRecord(PackageDirection direction, PackagePeriod period,
                                    const SalaryPackage& record, const PackageResult& result,
                                    const std::string& taxpayer) {
    const bool forward = direction == PackageDirection::Forward;
    ReportRecord r;
    r.text("MonAnn", packageTitle(direction, period));
    r.text("TPName", taxpayer);
    r.number("TPAge", record.age);
    r.text("MonAnnSal", packagePeriodRules(period).salaryRequiredCaption);
    r.number("NetMonSal", record.amount);
    if (forward)
        r.number("CostToComp", record.amount);
    r.number("CompCar", record.carValue);
    r.number("CompCarCC", record.carCost);
    r.number("TravAll", record.travelAllowance);
    r.number("TravAllCC", record.travelAllowance);
    r.number("MedAidCont", record.medicalAid);
    r.number("MedAidContCC", record.medicalAidEmployer);
    r.number("PMems", record.principalMembers);
    r.number("AddBens", record.additionalBeneficiaries);
    r.number("TaxFreeMedPrint", result.taxFreeMedical);
    r.number("OtherTaxFB", record.otherFringeBenefits);
    r.number("OtherTaxFBCC", record.otherFringeBenefits);
    r.number("PenDeduct", result.employeePension);
    r.number("PenDeductCC", result.employerPension);
    r.number("ProvDeduct", result.employeeProvident);
    r.number("ProvDeductCC", result.employerProvident);
    r.text("RADirective", record.raDirective ? "Yes" : "No");
    r.number("RADeduct", record.ra);
    r.number("MedDeduct", record.medicalDeductions);
    r.number("UIFCont", result.uifEmployee);
    r.number("UIFContCC", result.uifEmployer);
    r.number("SkillLevy", result.sdl);
    r.number("TaxDeduct", result.tax);
    r.text("PrinMembers", year2012::kMedicalSchemeFeesCapMemberReportNote);
    r.text("BenMembers", year2012::kMedicalSchemeFeesCapDependantReportNote);
    const bool anyOther = record.otherExpensesTotal() > 0;
    r.text("OEXPTXT", anyOther ? "Other Expenses :" : "");
    for (std::size_t i = 0; i < record.otherExpenses.size(); ++i) {
        const OtherExpense& e = record.otherExpenses[i];
        // A row prints only with an amount: a description alone is left off.
        const bool shown = anyOther && e.amount > 0;
        const std::string n = std::to_string(i);
        r.text("ODedTxt" + n, shown ? e.description : "");
        r.text("ODedR" + n, shown ? "R" : "");
        r.number("ODedNum" + n, shown ? e.amount : 0.0);
        r.number("ODedNumCC" + n, shown ? e.costToCompany : 0.0);
    }
    r.number("GSal", forward ? result.takeHome : result.grossSalary);
    r.number("TotCostComp", result.totalCost);
    const bool onceOff = result.onceOff > 0;
    r.text("PlusCompCar1", onceOff ? "(plus a 'once-off' cost of R " + plainNumber(result.onceOff) : "");
    r.text("PlusCompCar2",
           onceOff ? "for the company car and this does not include fuel, maintenance etc)." : "");
    const PackageSplit split = splitPackage(direction, record, result);
    writeBar(r, "PkgBar", split.package);
    writeBar(r, "CtcBar", split.cost);
    return r;
}

} // namespace kalvino
