/*
 * Checks the company house calculation, the months check and the report record it writes. Each
 * test builds a CompanyHouseState with the helper below, runs RACCCALC on it where figures are
 * needed, and compares the rate, the stored taxable amount, the amount shown and the record fields
 * against fixed expectations.
 */
#include "engine/house/company_house.hpp"
#include "engine/report/fills_table.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace kalvino {
namespace {

// Sets only the six inputs the calculation reads; the rate and taxable amount stay as default
// until RACCCALC fills them.
CompanyHouseState house(Money salary, std::int16_t accommodation, std::int16_t fuelPower, double rooms,
                        Money rent, double months) {
    CompanyHouseState h;
    h.salary = salary;
    h.accommodation = accommodation;
    h.fuelPower = fuelPower;
    h.rooms = rooms;
    h.rent = rent;
    h.months = months;
    return h;
}

// Both flags share the values 1 and 2; 0 stands for a choice not yet made.
constexpr std::int16_t unfurnished = 1, furnished = 2, self = 1, employer = 2, notChosen = 0;

TEST(RACCCALC, RateByRoomsFurnitureAndPowerOverTheMonthsLessRent) {
    // Amounts are compared exactly, so a product such as 180000 × 0.17 keeps its floating-point
    // tail (30600.000000000004). The cases fit (salary − 20000) × rate × months / 12 − rent: for
    // seven months with rent, 103456 × 0.17 × 7 / 12 − 1000 = 9259.3866…, so rent is taken off
    // whole, not by months.
    const struct {
        const char* name;
        CompanyHouseState in;
        double rate;
        Money amount, shown;
    } cases[] = {
        {"unfurnished, self, 4 rooms", house(200000, unfurnished, self, 4, 0, 12), 0.15, 27000, 27000},
        {"furnished, self, 4 rooms", house(200000, furnished, self, 4, 0, 12), 0.17, 30600.000000000004,
         30600.000000000004},
        {"furnished, self, 3 rooms", house(200000, furnished, self, 3, 0, 12), 0.15, 27000, 27000},
        {"unfurnished, employer, 4 rooms", house(200000, unfurnished, employer, 4, 0, 12), 0.17,
         30600.000000000004, 30600.000000000004},
        {"unfurnished, employer, 3 rooms", house(200000, unfurnished, employer, 3, 0, 12), 0.15, 27000,
         27000},
        {"furnished and employer, 2 rooms", house(200000, furnished, employer, 2, 0, 12), 0.18, 32400, 32400},
        {"rent above the value: shown as 0", house(200000, furnished, employer, 2, 40000, 12), 0.18, -7600,
         0},
        {"six months", house(200000, unfurnished, self, 4, 0, 6), 0.15, 13500, 13500},
        {"nothing chosen yet", house(200000, notChosen, notChosen, 4, 0, 12), 0.15, 27000, 27000},
        {"salary below R 20 000", house(15000, unfurnished, self, 2, 0, 12), 0.15, -750, 0},
        {"seven months with rent", house(123456, furnished, self, 5, 1000, 7), 0.17, 9259.386666666667,
         9259.386666666667},
    };
    // Works on a copy, so each case starts from its own unchanged inputs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompanyHouseState h = c.in;
        RACCCALC(h);
        EXPECT_EQ(h.rate, c.rate);
        EXPECT_EQ(h.taxableAmount, c.amount);
        // Negative stored amounts, such as −7600 or −750, show as 0 while the stored figure keeps
        // its sign.
        EXPECT_EQ(shownTaxableAmount(h), c.shown);
    }
}

TEST(CompanyHouse, MonthsOccupiedOneToTwelve) {
    // The same refusal is expected for 0, 13, −1 and NaN, so only 1 to 12 inclusive pass.
    const Refusal refused{"months", "The period of use may only be between 1 and 12 months",
                          "Incorrect period of use!"};
    const struct {
        double months;
        Check expected;
    } cases[] = {
        {1, std::nullopt}, {12, std::nullopt}, {6, std::nullopt}, {0, refused},
        {13, refused},     {-1, refused},      {NAN, refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_EQ(checkHouseMonths(c.months), c.expected);
    }
}

TEST(CompHouseRecord, WritesTheInputsTheStoredAmountAndTheTexts) {
    // 200000 furnished with employer power at 2 rooms rates 0.18: 180000 × 0.18 × 11 / 12 = 29700,
    // less 40000 rent gives −10300.
    CompanyHouseState h = house(200000, furnished, employer, 2, 40000, 11);
    RACCCALC(h);
    const ReportRecord r = companyHouseReportRecord(h, "Thandi Nkosi");
    const ReportRecord expected{{
        {"TPName", std::string("Thandi Nkosi")},
        {"Salary", 200000.0},
        {"Rooms", 2.0},
        {"Rent", 40000.0},
        {"Period", 11.0},
        {"Amount", -10300.0}, // printed negative, though the window shows 0
        {"Furniture", std::string("Furnished accomodation")},
        {"Power", std::string("Power supplied")},
    }};
    EXPECT_EQ(r, expected);
    // Also checks the record against the CompHouse table's columns.
    test::expectFillsTable(r, "CompHouse");
}

TEST(CompHouseRecord, TextsByTheFlagsAndTheLanguage) {
    const struct {
        std::int16_t accommodation, fuelPower;
        ReportLanguage language;
        const char* furniture;
        const char* power;
    } cases[] = {
        {unfurnished, self, ReportLanguage::English, "Unfurnished accomodation", "Power not supplied"},
        {notChosen, notChosen, ReportLanguage::English, "Furnished accomodation", "Power supplied"},
        {unfurnished, self, ReportLanguage::Afrikaans, "Huisvesting - nie verstrek nie",
         "Brandstof/krag nie voorsien nie"},
        {furnished, employer, ReportLanguage::Afrikaans, "Huisvesting - verstrek", "Brandstof/krag voorsien"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.furniture);
        // Zero figures suffice, since only the two flags and the language choose the texts.
        const ReportRecord r =
            companyHouseReportRecord(house(0, c.accommodation, c.fuelPower, 0, 0, 0), "", c.language);
        EXPECT_EQ(*r.find("Furniture"), FieldValue(std::string(c.furniture)));
        EXPECT_EQ(*r.find("Power"), FieldValue(std::string(c.power)));
    }
    // The report file is English unless Afrikaans is asked for.
    EXPECT_STREQ(companyHouseReportFile(), "comphosE.rpt");
    EXPECT_STREQ(companyHouseReportFile(ReportLanguage::Afrikaans), "comphosA.rpt");
}

} // namespace
} // namespace kalvino
