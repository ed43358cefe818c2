// kalvino-calc's car comparison: the tax now, with the company car and with a travel allowance,
// unrounded; no result without a present taxable income; the single-payment refusal; and the
// printed record, whose taxes are cut to whole rand.
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <variant>

namespace kalvino::records {
namespace {

// Keeps the reports of good records, as --report-dir would print them.
struct KeptComparisons : ReportSink {
    std::vector<PrintedReport> reports;
    void write(int, const PrintedReport& report) override { reports.push_back(report); }
};

struct Comparison {
    Json result;
    std::optional<PrintedReport> report;
};

Comparison oneComparison(const std::string& record) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    KeptComparisons kept;
    runBatch(*findCalculator("car-comparison"), in, out, Format::Jsonl, kalvino::Setup{}, &kept);
    Comparison r{Json::parse(out.str()), std::nullopt};
    if (!kept.reports.empty())
        r.report = kept.reports.front();
    return r;
}

double printedFigure(const PrintedReport& report, const char* field,
                     ReportLanguage language = ReportLanguage::English) {
    const ReportRecord record = report.record(language);
    const FieldValue* value = record.find(field);
    return value ? std::get<double>(*value) : -1;
}

std::string printedText(const PrintedReport& report, const char* field, ReportLanguage language) {
    const ReportRecord record = report.record(language);
    return std::get<std::string>(*record.find(field));
}

// The worked comparison: 100 000 now, a company car taxed on 24 000, and an own car of 150 000
// without records, 20 000 of 30 000 km on business, an allowance of 60 000. The cost table's
// 52 594 a year over 30 000 km is 175.3133 c/km, plus 71.3 fuel and 31.9 maintenance: a claim of
// 55 702.66 and a tax of 8 018.46, each as the cost-per-km and tax arithmetic gives it in doubles.
TEST(CarComparisonCalculator, TheWorkedComparison) {
    const Comparison r =
        oneComparison(R"({"present_taxable_income":100000,"company_car_taxable":24000,"car_value":180000,)"
                      R"("original_value":150000,"close_km":30000,"business_km":20000,"allowance":60000,)"
                      R"("employee":"T Mokoena"})");
    ASSERT_EQ(r.result["ok"], true) << r.result.dump();
    const Json expected = Json::parse(R"({"ok":true,"present_tax":7245.0,"tax_with_company_car":11565.0,
        "deduction":55702.65999999999,"taxable_with_travel_allowance":104297.0,"tax_with_travel_allowance":8018.459999999999,
        "no_result":false})");
    EXPECT_EQ(r.result, expected);
    ASSERT_TRUE(r.report);
    EXPECT_EQ(r.report->employee, "T Mokoena");
    EXPECT_EQ(printedFigure(*r.report, "PTComit"), 7245);
    EXPECT_EQ(printedFigure(*r.report, "CarVal"), 180000);
    EXPECT_EQ(printedFigure(*r.report, "TaxAmount"), 24000);
    EXPECT_EQ(printedFigure(*r.report, "TaxComit1"), 11565);
    EXPECT_EQ(printedFigure(*r.report, "TaxComit3"), 8018);
    EXPECT_EQ(printedText(*r.report, "YesNo", ReportLanguage::Afrikaans), "Nee");
    EXPECT_EQ(printedText(*r.report, "FCDet", ReportLanguage::English), "Fuel costs included");
}

// The tax with the travel allowance is given unrounded and printed cut to whole rand: a tax of
// 8 023.5 prints 8 023 and one of 8 041.5 prints 8 041 (the window shows them rounded to even).
// At or below 59 750 the primary rebate leaves no tax.
TEST(CarComparisonCalculator, TaxesAreUnroundedAndPrintedCut) {
    struct Case {
        const char* income; // present taxable income: no allowance, so the same income throughout
        double tax;
        double prints;
    };
    for (const Case& c : {Case{"104325", 8023.5, 8023}, Case{"104425", 8041.5, 8041}, Case{"59750", 0, 0},
                          Case{"59000", 0, 0}}) {
        const Comparison r = oneComparison(std::string(R"({"present_taxable_income":)") + c.income + "}");
        ASSERT_EQ(r.result["ok"], true) << r.result.dump();
        EXPECT_EQ(r.result["present_tax"], c.tax) << c.income;
        EXPECT_EQ(r.result["tax_with_travel_allowance"], c.tax) << c.income;
        ASSERT_TRUE(r.report);
        EXPECT_EQ(printedFigure(*r.report, "PTComit"), c.prints) << c.income;
        EXPECT_EQ(printedFigure(*r.report, "TaxComit3"), c.prints) << c.income;
    }
}

// With accurate records and no distance, the vehicle's value is set to 0 first, so no private
// use comes off: the claim is the costs (15 000), capped by an allowance when one is entered.
TEST(CarComparisonCalculator, AccurateRecordsClaimTheCostsUpToTheAllowance) {
    const std::string costs =
        R"({"present_taxable_income":100000,"accurate_records":1,"original_value":150000,)"
        R"("fuel":10000,"insurance":5000)";
    const Comparison uncapped = oneComparison(costs + "}");
    ASSERT_EQ(uncapped.result["ok"], true) << uncapped.result.dump();
    EXPECT_EQ(uncapped.result["deduction"], 15000.0);
    EXPECT_EQ(uncapped.result["taxable_with_travel_allowance"], 85000.0);
    EXPECT_EQ(uncapped.result["tax_with_travel_allowance"], 4545.0);
    EXPECT_EQ(printedFigure(*uncapped.report, "OrigVal"), 0);
    EXPECT_EQ(printedText(*uncapped.report, "YesNo", ReportLanguage::English), "Yes");

    const Comparison capped = oneComparison(costs + R"(,"allowance":12000})");
    EXPECT_EQ(capped.result["deduction"], 12000.0);
    EXPECT_EQ(capped.result["taxable_with_travel_allowance"], 100000.0);
    EXPECT_EQ(capped.result["tax_with_travel_allowance"], 7245.0);
}

TEST(CarComparisonCalculator, NoPresentTaxableIncomeGivesNoResult) {
    const Comparison r = oneComparison(
        R"({"company_car_taxable":24000,"allowance":60000,"business_km":1000,"close_km":2000})");
    const Json expected =
        Json::parse(R"({"ok":true,"present_tax":0.0,"tax_with_company_car":0.0,"deduction":0.0,
        "taxable_with_travel_allowance":0.0,"tax_with_travel_allowance":0.0,"no_result":true})");
    EXPECT_EQ(r.result, expected);
}

TEST(CarComparisonCalculator, RefusesBothWearAndTearAndLeasePayments) {
    const Comparison both =
        oneComparison(R"({"present_taxable_income":100000,"wear_and_tear":1000,"lease":2000})");
    EXPECT_EQ(both.result["ok"], false);
    EXPECT_EQ(
        both.result["error"],
        "line 1: wear_and_tear: Only one amount for either Wear & Tear or Lease payments will be accepted");
    EXPECT_FALSE(both.report);

    const Comparison negative = oneComparison(R"({"present_taxable_income":100000,"wear_and_tear":-5})");
    EXPECT_EQ(negative.result["ok"], false);
    EXPECT_NE(negative.result["error"].get<std::string>().find("wear_and_tear"), std::string::npos);

    const Comparison typo = oneComparison(R"({"present_taxable_income":100000,"leese":2000})");
    EXPECT_EQ(typo.result["ok"], false);
}

} // namespace
} // namespace kalvino::records
