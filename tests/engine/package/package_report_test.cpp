/*
 * Tests the SalPackage report record that printing builds from a package calculation. The checks
 * cover four things: the record's fields must match the stored feed table's columns in order and
 * type; the record carries each window's title and salary caption; it carries the once-off company
 * car note and the other-expense rows; and a back print leaves the last forward cost to company in
 * the stored row. Most records come from packagePrinted, which runs the calculation with the
 * worked setup and passes the inputs as Calculate left them, with its result, to
 * salPackageReportRecord. The store test then writes two records in turn into the single-row table
 * and reads the row back.
 */
#include "common/temp_dir.hpp"
#include "engine/package/package_cases.hpp"
#include "engine/package/package_report.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/feed_tables.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

constexpr auto Forward = PackageDirection::Forward;
constexpr auto Back = PackageDirection::Back;
using test::Annual;
using test::Monthly;

// An absent field gives "<missing>", so it fails against any expected text, even the empty text of
// a blank field; std::get throws if the field holds a number.
std::string packageText(const ReportRecord& r, const char* name) {
    const FieldValue* v = r.find(name);
    return v ? std::get<std::string>(*v) : "<missing>";
}

// An absent field gives -1e300, a value no expected figure equals, so a dropped column fails the
// check rather than reading as 0.
double number(const ReportRecord& r, const char* name) {
    const FieldValue* v = r.find(name);
    return v ? std::get<double>(*v) : -1e300;
}

// Prints as the window does: Calculate first, then the record of what it left.
ReportRecord packagePrinted(PackageDirection direction, PackagePeriod period, const SalaryPackage& in,
                            const std::string& taxpayer = "Thandi Nkosi") {
    // The record takes out.next, not `in`: what Calculate changed in the inputs, such as the
    // members it cut, is what prints.
    const PackageOutcome out = CalculatePackage(direction, in, period, test::workedSetup());
    return salPackageReportRecord(direction, period, out.next, out.result, taxpayer);
}

TEST(SalPackageRecord, FieldsInTheTableOrderWithTheirValues) {
    const SalaryPackage in{.age = 40,
                           .amount = 20000,
                           .carValue = 180000,
                           .carCost = 2500,
                           .travelAllowance = 1000,
                           .medicalAid = 300,
                           .medicalAidEmployer = 1500,
                           .principalMembers = 3,
                           .additionalBeneficiaries = 1,
                           .otherFringeBenefits = 400,
                           .ra = 5000,
                           .medicalDeductions = 700};
    const PackageOutcome out = ComputePackage(in, Monthly, test::workedSetup());
    const ReportRecord r = salPackageReportRecord(Forward, Monthly, out.next, out.result, "Thandi Nkosi");

    // Every column of SalPackage, in its order, with its type: the store takes nothing else.
    const FeedTable& table = *findFeedTable("SalPackage");
    // Sizes are compared first and asserted, so the loop below can index both lists at once
    // without running past either.
    ASSERT_EQ(r.fields.size(), table.columns.size());
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        EXPECT_EQ(r.fields[i].name, table.columns[i].name);
        EXPECT_EQ(typeOf(r.fields[i].value), table.columns[i].type) << r.fields[i].name;
    }
    EXPECT_EQ(packageText(r, "MonAnn"), "VivovodEdi Salary Package Calculation : Monthly");
    EXPECT_EQ(packageText(r, "TPName"), "Thandi Nkosi");
    EXPECT_EQ(number(r, "TPAge"), 40);
    EXPECT_EQ(packageText(r, "MonAnnSal"), "Net monthly salary required");
    EXPECT_EQ(number(r, "NetMonSal"), 20000);
    EXPECT_EQ(number(r, "CostToComp"), 20000);
    EXPECT_EQ(number(r, "CompCar"), 180000);
    EXPECT_EQ(number(r, "CompCarCC"), 2500);
    EXPECT_EQ(number(r, "TravAll"), 1000);
    EXPECT_EQ(number(r, "TravAllCC"), 1000);
    EXPECT_EQ(number(r, "MedAidCont"), 300);
    EXPECT_EQ(number(r, "MedAidContCC"), 1500);
    EXPECT_EQ(number(r, "PMems"), 2); // cut to two by the Calculate that printing runs
    EXPECT_EQ(number(r, "AddBens"), 1);
    // 1 800 is the employee's 300 plus the employer's 1 500 of medical aid.
    EXPECT_EQ(number(r, "TaxFreeMedPrint"), 1800);
    EXPECT_EQ(number(r, "OtherTaxFB"), 400);
    EXPECT_EQ(number(r, "OtherTaxFBCC"), 400);
    EXPECT_EQ(number(r, "PenDeduct"), out.result.employeePension);
    EXPECT_EQ(number(r, "PenDeductCC"), out.result.employerPension);
    EXPECT_EQ(number(r, "ProvDeduct"), 0);
    EXPECT_EQ(number(r, "ProvDeductCC"), 0);
    EXPECT_EQ(packageText(r, "RADirective"), "No");
    EXPECT_EQ(number(r, "RADeduct"), out.result.raLimits.limit); // the RA allowed, not the 5 000 entered
    EXPECT_EQ(number(r, "MedDeduct"), 0);                        // cleared below 65
    // 1 % of the R 20 000 package would be 200; the worked setup's UIF limit of R 12 000 caps it
    // at 120 for both sides.
    EXPECT_EQ(number(r, "UIFCont"), 120);
    EXPECT_EQ(number(r, "UIFContCC"), 120);
    EXPECT_EQ(number(r, "SkillLevy"), out.result.sdl);
    EXPECT_EQ(number(r, "TaxDeduct"), out.result.tax);
    EXPECT_EQ(packageText(r, "PrinMembers"), "(R 720pm each)");
    EXPECT_EQ(packageText(r, "BenMembers"), "(R 440pm each)");
    // Forward, GSal holds the take-home; the back windows put the gross salary there, as checked
    // at the end of TitlesByWindow.
    EXPECT_EQ(number(r, "GSal"), out.result.takeHome);
    EXPECT_EQ(number(r, "TotCostComp"), out.result.totalCost);
    EXPECT_EQ(packageText(r, "PlusCompCar1"), ""); // the company pays for the car
    EXPECT_EQ(packageText(r, "PlusCompCar2"), "");
}

// The title names the direction and the period; the salary caption follows only the period.
TEST(SalPackageRecord, TitlesByWindow) {
    struct Case {
        PackageDirection direction;
        PackagePeriod period;
        const char* title;
        const char* salaryCaption;
    } cases[] = {
        {Forward, Monthly, "VivovodEdi Salary Package Calculation : Monthly", "Net monthly salary required"},
        {Forward, Annual, "VivovodEdi Salary Package Calculation : Annual", "Net annual salary required"},
        {Back, Monthly, "Kalvino Salary Package Calculation : Monthly", "Net monthly salary required"},
        {Back, Annual, "Kalvino Salary Package Calculation : Annual", "Net annual salary required"},
    };
    for (const Case& c : cases) {
        const ReportRecord r =
            packagePrinted(c.direction, c.period, {.age = 30, .amount = 9000, .raDirective = true});
        EXPECT_EQ(packageText(r, "MonAnn"), c.title);
        EXPECT_EQ(packageText(r, "MonAnnSal"), c.salaryCaption);
        EXPECT_EQ(packageText(r, "RADirective"), "Yes");
        // The back windows have no package amount in the cost-to-company column.
        EXPECT_EQ(r.find("CostToComp") != nullptr, c.direction == Forward) << c.title;
    }
    // SearchGross is run by hand so the test can compare GSal against the gross it found, with an
    // empty taxpayer name.
    const PackageOutcome back = SearchGross({.age = 30, .amount = 9000}, Monthly, test::workedSetup());
    EXPECT_EQ(number(salPackageReportRecord(Back, Monthly, back.next, back.result, ""), "GSal"),
              back.result.grossSalary);
}

// The note shows only when the car has a value and its cost to the company is 0; one cent of cost
// removes it. The value prints without trailing zeros: 150000, 123456.5, 99999.99.
TEST(SalPackageRecord, OnceOffCostOfTheCompanyCar) {
    struct Case {
        Money carValue, carCost;
        const char* line1;
        const char* line2;
    } cases[] = {
        {150000, 0, "(plus a 'once-off' cost of R 150000",
         "for the company car and this does not include fuel, maintenance etc)."},
        {123456.5, 0, "(plus a 'once-off' cost of R 123456.5",
         "for the company car and this does not include fuel, maintenance etc)."},
        {99999.99, 0, "(plus a 'once-off' cost of R 99999.99",
         "for the company car and this does not include fuel, maintenance etc)."},
        {150000, 0.01, "", ""},
        {0, 0, "", ""},
    };
    for (const PackageDirection direction : {Forward, Back})
        for (const Case& c : cases) {
            const ReportRecord r =
                packagePrinted(direction, Monthly,
                               {.age = 30, .amount = 30000, .carValue = c.carValue, .carCost = c.carCost});
            EXPECT_EQ(packageText(r, "PlusCompCar1"), c.line1) << c.carValue;
            EXPECT_EQ(packageText(r, "PlusCompCar2"), c.line2) << c.carValue;
        }
    // Nothing computed, no once-off note.
    EXPECT_EQ(
        packageText(packagePrinted(Forward, Monthly, {.amount = 0, .carValue = 150000}), "PlusCompCar1"), "");
}

TEST(SalPackageRecord, OtherExpenseRows) {
    SalaryPackage in{.age = 30, .amount = 30000};
    // Rows 0 and 2 have no amount, though row 2 has a company column of 45; rows 1 and 3 print in
    // full.
    in.otherExpenses = {{{"Gym", 0, 0}, {"Union", 350, 90}, {"", 0, 45}, {"Club", 150, 150}}};
    for (const PackageDirection direction : {Forward, Back}) {
        const ReportRecord r = packagePrinted(direction, Annual, in);
        EXPECT_EQ(packageText(r, "OEXPTXT"), "Other Expenses :");
        // Rows without an amount print blank, whatever their description or other column hold.
        for (const char* row : {"0", "2"}) {
            EXPECT_EQ(packageText(r, ("ODedTxt" + std::string(row)).c_str()), "");
            EXPECT_EQ(packageText(r, ("ODedR" + std::string(row)).c_str()), "");
            EXPECT_EQ(number(r, ("ODedNum" + std::string(row)).c_str()), 0);
            EXPECT_EQ(number(r, ("ODedNumCC" + std::string(row)).c_str()), 0);
        }
        EXPECT_EQ(packageText(r, "ODedTxt1"), "Union");
        EXPECT_EQ(packageText(r, "ODedR1"), "R");
        EXPECT_EQ(number(r, "ODedNum1"), 350);
        EXPECT_EQ(number(r, "ODedNumCC1"), 90);
        EXPECT_EQ(packageText(r, "ODedTxt3"), "Club");
        EXPECT_EQ(packageText(r, "ODedR3"), "R");
        EXPECT_EQ(number(r, "ODedNum3"), 150);
        EXPECT_EQ(number(r, "ODedNumCC3"), 150);
    }

    // Descriptions typed, every amount 0: the heading and all four rows are blank.
    SalaryPackage none{.age = 30, .amount = 30000};
    // The company column of 10 on the first row does not bring the heading back: only the amounts
    // count.
    none.otherExpenses = {{{"Gym", 0, 10}, {"Union", 0, 0}, {"Club", 0, 0}, {"Tools", 0, 0}}};
    const ReportRecord r = packagePrinted(Forward, Monthly, none);
    EXPECT_EQ(packageText(r, "OEXPTXT"), "");
    for (const char* field :
         {"ODedTxt0", "ODedR0", "ODedTxt1", "ODedR1", "ODedTxt2", "ODedR2", "ODedTxt3", "ODedR3"})
        EXPECT_EQ(packageText(r, field), "") << field;
    // One company column is checked for 0, the one typed as 10, to show it is cleared along with
    // the text.
    EXPECT_EQ(number(r, "ODedNumCC0"), 0);

    // A negative row brings the total to 0: nothing prints, not even the positive row.
    SalaryPackage cancelled{.age = 30, .amount = 30000};
    // The total of -200 and 200 is 0, so the whole block is blank, as in the case above with every
    // amount 0.
    cancelled.otherExpenses = {{{"Refund", -200, -200}, {"Union", 200, 200}, {"", 0, 0}, {"", 0, 0}}};
    EXPECT_EQ(packageText(packagePrinted(Forward, Monthly, cancelled), "ODedTxt1"), "");
}

// A back record has no CostToComp field, so writing it over the stored row leaves that column as
// the earlier forward print stored it. Every field the back record does carry replaces the stored
// value.
TEST(SalPackageRecord, BackPrintKeepsTheLastForwardCostToCompany) {
    test::TempDir dir;
    const ReportFeedStore store(dir / "Rivuvire.db");
    store.ensure();
    store.editSingleRow("SalPackage",
                        packagePrinted(Forward, Monthly, {.age = 40, .amount = 20000}, "First"));
    store.editSingleRow("SalPackage", packagePrinted(Back, Annual, {.age = 50, .amount = 150000}, "Second"));
    // The table holds one row, so the second write replaced the first rather than adding to it.
    const ReportRecord row = store.readRows("SalPackage").at(0);
    EXPECT_EQ(packageText(row, "TPName"), "Second");
    EXPECT_EQ(number(row, "NetMonSal"), 150000);
    // 20 000 is the first, forward print's package amount; the back print's 150 000 went into
    // NetMonSal instead.
    EXPECT_EQ(number(row, "CostToComp"), 20000);
    EXPECT_EQ(packageText(row, "MonAnn"), "Kalvino Salary Package Calculation : Annual");
}

} // namespace
} // namespace kalvino
