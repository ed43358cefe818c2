/*
 * Checks the tax rules: the bracketed income tax table, the age rebates and the age for medical
 * costs, rounding that does not depend on the floating-point mode, the conversion of an entered
 * age to int16 without wraparound, and the lenient reading of a number from the start of text.
 */
#include "engine/tax/rules.hpp"

#include <cfenv>
#include <gtest/gtest.h>
#include <limits>

namespace kalvino {
namespace {

TEST(IncomeTaxTable, EveryBracketBound) {
    struct Case {
        double income, tax;
    } cases[] = {
        {-1000, -180},   {0, 0},          {59750, 10755},   {150000, 27000},  {150000.04, 27000.01},
        {235000, 48250}, {325000, 75250}, {455000, 120750}, {580000, 168250}, {600000, 176250},
    };
    // The first bracket charges 18 %, so 59750 × 18 / 100 = 10755, and negative income gives
    // negative tax. From 150000 the excess is taxed at 25 %, so 0.04 more adds 0.01. Then come 30
    // % from 235000, 35 % from 325000, 38 % from 455000 and 40 % from 580000, each added to the
    // tax at its bound, for example 48250 + 90000 × 30 / 100 = 75250.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(IncomeTaxTable(c.income), c.tax) << c.income;
    // Just above a bound the next bracket's rate applies to the excess: 30 % of 0.01.
    EXPECT_NEAR(IncomeTaxTable(235000.01), 48250.003, 1e-9);
    // Multiply by the rate first, divide by 100 after: exactly the prescribed arithmetic.
    EXPECT_EQ(IncomeTaxTable(300000.33), 48250.0 + ((300000.33 - 235000.0) * 30.0 / 100.0));
}

TEST(AgeRebate, SecondaryFrom65TertiaryFrom75) {
    struct Case {
        std::int16_t age;
        double rebate;
    } cases[] = {{-3, 10755}, {0, 10755}, {64, 10755}, {65, 16767}, {74, 16767}, {75, 18767}, {120, 18767}};
    for (const Case& c : cases)
        EXPECT_EQ(AgeRebate(c.age), c.rebate) << c.age;
    EXPECT_FALSE(medicalCounts(64));
    EXPECT_TRUE(medicalCounts(65));
}

// Int rounds toward minus infinity, so -2.1 gives -3. Round sends a tie to the even neighbour:
// 8018.5 gives 8018, 8019.5 gives 8020, and -2.5 gives -2. 1.25 is exactly representable in
// binary, so it is a true tie and rounds to 1.2.
TEST(Rounding, IntIsFloorAndRoundTiesToEven) {
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.1), -3);
    EXPECT_EQ(Round(8018.5), 8018);
    EXPECT_EQ(Round(8019.5), 8020);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_DOUBLE_EQ(Round(28.7953846, 2), 28.80);
    EXPECT_DOUBLE_EQ(Round(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(Round(1.35, 1), 1.4);
}

// A caller's rounding mode is its own: Round neither depends on it nor changes it.
TEST(Rounding, RoundLeavesTheRoundingModeAlone) {
    // Under upward rounding, a mode-dependent Round would give 8019 for 8018.5. The mode is read
    // back before the checks, and round-to-nearest is restored before them, so a failed check does
    // not leave the other tests running in upward mode.
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const double down = Round(8018.5);
    const double up = Round(8019.5);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(mode, FE_UPWARD);
    EXPECT_EQ(down, 8018);
    EXPECT_EQ(up, 8020);
}

// Ages round half to even into an int16. 32767.6 would round to 32768, and NaN has no age, so both
// give no value instead of a wrapped number.
TEST(Age, TiesToEvenAndNoWrap) {
    EXPECT_EQ(ageFromValue(24.5), 24);
    EXPECT_EQ(ageFromValue(25.5), 26);
    EXPECT_EQ(ageFromValue(64.4), 64);
    EXPECT_EQ(ageFromValue(-1.5), -2);
    EXPECT_EQ(ageFromValue(32767.4), 32767);
    EXPECT_EQ(ageFromValue(-32768), -32768);
    EXPECT_FALSE(ageFromValue(32767.6));
    EXPECT_FALSE(ageFromValue(40000));
    EXPECT_FALSE(ageFromValue(-32769));
    EXPECT_FALSE(ageFromValue(std::numeric_limits<double>::quiet_NaN()));
}

// A number is read only when it stands at the start: "R100" gives 0. A blank inside the digits is
// skipped, so "100 000" gives 100000. An exponent without digits is ignored, so "2e" gives 2. A
// value too large for a double, like 1e999, gives 0.
TEST(ReadNumber, NumberAtTheStartOrZero) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},       {"abc", 0},     {"12", 12},          {"  12.5", 12.5}, {"-7", -7}, {"+3", 3},
        {"12abc", 12}, {"1.2.3", 1.2}, {"100 000", 100000}, {".5", 0.5},      {"-", 0},   {"1e3", 1000},
        {"2e", 2},     {"3e+x", 3},    {"R100", 0},         {"1e999", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace kalvino
