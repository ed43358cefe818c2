/*
 * Tests the car comparison, which weighs the present tax against the tax with a company car and
 * with a travel allowance on the slot3 vehicle. CalculateCarComparison writes the present tax and
 * the company car amount back into the inputs and the period days into travel.working. It returns
 * nullopt, changing nothing, when there is no present taxable income. carComparisonShown gives the
 * window's rounded figures. carComparisonReportRecord writes the print fields with the taxes cut
 * to whole rand. importCompanyCarValues brings the current company car's price and the latest true
 * inclusion.
 */
#include "engine/car/car_comparison.hpp"
#include "engine/report/fills_table.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

// The comparison of the worked example: R 100 000 taxable now, a company car taxed on
// R 24 000, or a R 150 000 car of its own on the cost table with a R 60 000 allowance.
struct Comparison {
    CarComparisonInputs figures;
    TravelState travel;
    // Passed to the calculation as the company car's taxable amount, which it copies into figures.
    Money lastTrueInclusion = 24000;

    Comparison() {
        figures.presentTaxableIncome = 100000;
        TravelVehicle& v = travel.slot3;
        v.originalValue = 150000;
        v.allowanceReceived = 60000;
        v.closeKm = 30000;
        v.businessKm = 20000;
        v.periodDays = 100; // the comparison has no period: a full year applies
    }
    std::optional<CarComparisonResult> calculate() {
        return CalculateCarComparison(figures, travel, lastTrueInclusion);
    }
};

TEST(CarComparison, PresentTaxAgainstCompanyCarAndTravelAllowance) {
    Comparison c;
    const std::optional<CarComparisonResult> r = c.calculate();
    ASSERT_TRUE(r);
    EXPECT_EQ(c.figures.presentTaxCommitment, 7245);
    EXPECT_EQ(c.figures.companyCarTaxableAmount, 24000);
    // In these cases each extra rand of taxable income adds 18 c: 24 000 × 0.18 = 4 320 = 11 565 −
    // 7 245.
    EXPECT_EQ(r->taxWithCompanyCar, 11565);
    EXPECT_EQ(r->deduction, 55702.65999999999); // below the allowance: not capped
    // 100 000 + 60 000 allowance − 55 702.66 deduction = 104 297.34, cut to whole rand.
    EXPECT_EQ(r->taxableWithTravelAllowance, 104297);
    // 7 245 + 4 297 × 0.18 = 8 018.46.
    EXPECT_EQ(r->taxWithTravelAllowance, 8018.459999999999);
    EXPECT_EQ(r->secondCarTaxCommitment, 0);
    // travel.working takes a full year's 366 days, whatever slot3's periodDays holds.
    EXPECT_EQ(c.travel.working.periodDays, 366);
    EXPECT_EQ(carComparisonShown(c.figures, *r), (CarComparisonShown{7245, 24000, 11565, 8018}));
}

TEST(CarComparison, NoPresentTaxableIncomeChangesNothing) {
    Comparison c;
    c.figures.presentTaxableIncome = 0;
    c.figures.presentTaxCommitment = 1234;
    c.figures.companyCarTaxableAmount = 5678; // imported, and kept
    const CarComparisonInputs figures = c.figures;
    const TravelState travel = c.travel;
    // Inputs and travel are compared whole afterwards, so any write before the early return would
    // fail the test.
    EXPECT_FALSE(c.calculate());
    EXPECT_EQ(c.figures, figures);
    EXPECT_EQ(c.travel, travel);
}

TEST(CarComparison, AccurateRecordsClaimTheCostsWithoutValueBasedPrivateUse) {
    const struct {
        Money allowance, deduction, taxable, tax;
    } cases[] = {
        {9000, 9000, 100000, 7245}, // capped by the allowance
        {0, 12000, 88000, 5085},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.allowance);
        Comparison c;
        TravelVehicle& v = c.travel.slot3;
        v.accurateRecord = 1;
        v.allowanceReceived = k.allowance;
        v.closeKm = 0;
        v.businessKm = 0;
        v.fuelOil = 10000;
        v.repairsMaintenance = 2000;
        const std::optional<CarComparisonResult> r = c.calculate();
        ASSERT_TRUE(r);
        // With accurate records the calculation writes 0 over the 150 000 value Comparison set, so
        // no value-based private use is taken.
        EXPECT_EQ(v.originalValue, 0);
        EXPECT_EQ(r->deduction, k.deduction);
        EXPECT_EQ(r->taxableWithTravelAllowance, k.taxable);
        EXPECT_EQ(r->taxWithTravelAllowance, k.tax);
    }
}

TEST(CarComparison, NoTaxAtOrBelowThePrimaryRebateThreshold) {
    Comparison c;
    c.figures.presentTaxableIncome = 59750;
    // Without an inclusion the company car adds nothing, so both taxes sit at the threshold's 0.
    c.lastTrueInclusion = 0;
    const std::optional<CarComparisonResult> r = c.calculate();
    ASSERT_TRUE(r);
    EXPECT_EQ(c.figures.presentTaxCommitment, 0);
    EXPECT_EQ(r->taxWithCompanyCar, 0);
}

// The window rounds the tax with the travel allowance to whole rand, ties to even; the print
// cuts it to whole rand.
TEST(CarComparison, TaxWithTravelAllowanceShowsRoundedAndPrintsCut) {
    const struct {
        Money income, tax, shown, printed;
    } cases[] = {
        {104297.22222222222, 8018.5, 8018, 8018},
        {104302.77777777778, 8019.5, 8020, 8019},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tax);
        Comparison c;
        c.figures.presentTaxableIncome = k.income;
        c.travel.slot3 = TravelVehicle{}; // no allowance and no claim
        const std::optional<CarComparisonResult> r = c.calculate();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->taxWithTravelAllowance, k.tax);
        EXPECT_EQ(carComparisonShown(c.figures, *r).taxWithTravelAllowance, k.shown);
        const ReportRecord record =
            carComparisonReportRecord(c.figures, c.travel, *r, "", ReportLanguage::English);
        EXPECT_EQ(*record.find("TaxComit3"), FieldValue(k.printed));
    }
}

TEST(CarComparison, ImportsTheCurrentCompanyCarsPriceAndLatestTrueInclusion) {
    CompanyCarList cars;
    CompanyCarRecord car;
    car.CCPrice = 250000;
    cars.records = {CompanyCarRecord{}, CompanyCarRecord{}, car};
    cars.currentIndex = 2;
    cars.LastTrueInclusion = 31234.5;
    CarComparisonInputs figures;
    importCompanyCarValues(figures, cars);
    EXPECT_EQ(figures.carValue, 250000);
    EXPECT_EQ(figures.companyCarTaxableAmount, 31234.5);

    // The second import overwrites the earlier 250 000 with 0; it does not leave it in place.
    cars.currentIndex = 3; // past the list: no price to bring
    importCompanyCarValues(figures, cars);
    EXPECT_EQ(figures.carValue, 0);
}

// Figures with cents, so the cut to whole rand shows.
struct RecordFixture {
    CarComparisonInputs figures{.presentTaxableIncome = 100000.75,
                                .carValue = 180000,
                                .companyCarTaxableAmount = 24000.5,
                                .presentTaxCommitment = 7245.99,
                                .secondCarTaxableAmount = 300.9};
    TravelState travel;
    // Figures carry cents, so the print's cut to whole rand shows against the unrounded values.
    CarComparisonResult result{11565.7, 55702.66, 104297, 8018.46, 0};

    RecordFixture() {
        TravelVehicle& v = travel.slot3;
        v.originalValue = 150000;
        v.allowanceReceived = 60000;
        v.closeKm = 31000;
        v.openKm = 1000;
        v.businessKm = 20000;
        v.fuelOil = 1100;
        v.repairsMaintenance = 1200;
        v.insuranceLicence = 1300;
        v.otherExpenses = 1400;
        v.wearAndTear = 1500;
        v.leasePayments = 1600;
    }
};

TEST(CarComparisonRecord, WritesEveryFieldWithTheTaxesCutToWholeRand) {
    RecordFixture f;
    const ReportRecord r =
        carComparisonReportRecord(f.figures, f.travel, f.result, "Sipho Dlamini", ReportLanguage::English);
    const ReportRecord expected{{
        {"Employee", std::string("Sipho Dlamini")},
        {"PTInc", 100000.75},
        {"PTComit", 7245.0},
        {"CarVal", 180000.0},
        {"TaxAmount", 24000.0},
        {"TaxAmount2", 300.0},
        {"TaxComit1", 11565.0},
        {"TaxComit2", 0.0},
        {"YesNo", std::string("No")},
        {"OrigVal", 150000.0},
        {"AllRec", 60000.0},
        {"CloseKM", 31000.0},
        {"OpenKM", 1000.0},
        {"BussKM", 20000.0},
        {"FuelOil", 1100.0},
        {"RepMain", 1200.0},
        {"InsLic", 1300.0},
        {"OtherExp", 1400.0},
        {"WearTear", 1500.0},
        {"LeasePay", 1600.0},
        {"TaxComit3", 8018.0},
        {"FCDet", std::string("Fuel costs included")},
        {"MCDet", std::string("Maintenance costs included")},
    }};
    EXPECT_EQ(r, expected);
    test::expectFillsTable(r, "CarComparison");
}

TEST(CarComparisonRecord, TextsByTheChoicesAndTheLanguage) {
    const struct {
        std::int16_t accurateRecord;
        CostInclusion costs;
        ReportLanguage language;
        const char* yesNo;
        const char* fuel;
        const char* maintenance;
    } cases[] = {
        {1,
         {0, 0},
         ReportLanguage::English,
         "Yes",
         "Fuel costs not included",
         "Maintenance costs not included"},
        {0,
         {1, 1},
         ReportLanguage::Afrikaans,
         "Nee",
         "Brandstofkoste ingesluit",
         "Instandhouding koste ingesluit"},
        {1,
         {0, 0},
         ReportLanguage::Afrikaans,
         "Ja",
         "Brandstofkoste uitgesluit",
         "Instandhouding koste uitgesluit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fuel);
        RecordFixture f;
        f.travel.slot3.accurateRecord = c.accurateRecord;
        f.travel.slot3Costs = c.costs;
        const ReportRecord r = carComparisonReportRecord(f.figures, f.travel, f.result, "", c.language);
        // Unlike the allowance print's bare "Fuel costs", the comparison adds "included" or
        // "ingesluit" when a box is ticked.
        EXPECT_EQ(*r.find("YesNo"), FieldValue(std::string(c.yesNo)));
        EXPECT_EQ(*r.find("FCDet"), FieldValue(std::string(c.fuel)));
        EXPECT_EQ(*r.find("MCDet"), FieldValue(std::string(c.maintenance)));
    }
    // The report file depends only on the language.
    EXPECT_STREQ(carComparisonReportFile(ReportLanguage::English), "CarComp.rpt");
    EXPECT_STREQ(carComparisonReportFile(ReportLanguage::Afrikaans), "CarCompA.rpt");
}

} // namespace
} // namespace kalvino
