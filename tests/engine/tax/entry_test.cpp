// Typed figures as every field reads them: the window's fields, the setup panel and a
// spreadsheet's cells share one reading, so a clerk's "250,000" is the same figure wherever it is
// typed, and what could be read two ways is refused rather than re-scaled.
#include "engine/tax/entry.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

TEST(ReadEntryTest, ThousandsAndCentsAsAClerkMeansThem) {
    const EntryFormat amount{};                     // rand and cents
    const EntryFormat whole{false};                 // whole rand
    const EntryFormat percent{true, 0, 100, 3};     // a percentage of three decimals
    const EntryFormat smallAmount{true, 0, 100, 2}; // an amount field of a narrow range
    const EntryFormat age{true, -32768, 32767, 2};  // whole years, a fraction rounded
    struct Case {
        const char* typed;
        const EntryFormat& format;
        double value;
        const char* problem; // empty when read whole
    } cases[] = {
        // Digit groups in place: blanks, commas or points, one kind throughout.
        {"100 000", amount, 100000, ""},
        {"R 100 000", amount, 100000, ""},
        {"R12 000", amount, 12000, ""},
        {"100\xC2\xA0"
         "000",
         amount, 100000, ""},
        {"1,250,000", amount, 1250000, ""},
        {"1.250.000", amount, 1250000, ""},
        {"1,250,000.00", amount, 1250000, ""},
        {"-1,500", amount, -1500, ""},
        {"+45", amount, 45, ""},
        // A lone separator and three digits groups thousands in an amount: never R 250.00.
        {"250,000", amount, 250000, ""},
        {"250.000", amount, 250000, ""},
        {"12,478", amount, 12478, ""},
        {"12,500", whole, 12500, ""},
        // Cents: one or two digits after the mark, or both marks present.
        {"1,25", amount, 1.25, ""},
        {"1,5", amount, 1.5, ""},
        {"1234,56", amount, 1234.56, ""},
        {"12 000,50", amount, 12000.5, ""},
        {"12,500.50", amount, 12500.5, ""},
        {"12.500,50", amount, 12500.5, ""},
        {"R 1 234,56", amount, 1234.56, ""},
        {"0,5", amount, 0.5, ""},
        // A percentage keeps its third decimal.
        {"1,125", percent, 1.125, ""},
        {"7.500", percent, 7.5, ""},
        {"0.125", percent, 0.125, ""},
        {"64.6", age, 64.6, ""},
        {"", amount, 0, ""},
        // Groups out of place, or two readings: refused, never re-scaled.
        {"1,500,00", amount, 0, "digits are grouped in threes after the first one to three"},
        {"1,2,3", amount, 0, "digits are grouped in threes after the first one to three"},
        {"10,00,000", amount, 0, "digits are grouped in threes after the first one to three"},
        {"1234,567", amount, 0, "at most 2 decimals"},
        {"1.2.5", amount, 0, "digits are grouped in threes after the first one to three"},
        {"0,500", amount, 0, "at most 2 decimals"},
        {"0.125", amount, 0, "at most 2 decimals"},
        {"0 500", amount, 0, "a leading 0 groups no digits"},
        {"12 345.678", amount, 0, "at most 2 decimals"},
        {"1,2345", amount, 0, "at most 2 decimals"},
        {"1 250,000.00", amount, 0, "digits grouped with more than one kind of separator"},
        {"1,234 567", amount, 0, "digits grouped with more than one kind of separator"},
        // Outside the field's range or a fraction in a whole field: the words kalvino-calc gives.
        {"1,500", smallAmount, 0, "expected a number from 0 to 100, got 1 500"},
        {"-0,01", smallAmount, 0, "expected a number from 0 to 100, got -0.01"},
        {"12,500.50", whole, 0, "expected a whole number from -999 999 999 to 999 999 999, got 12 500.5"},
        {"1234567890", whole, 0,
         "expected a whole number from -999 999 999 to 999 999 999, got 1 234 567 890"},
        // Letters: the number at the start, said so.
        {"12abc3", amount, 12, "not a number after \"12\""},
        {"1e6", amount, 1, "not a number after \"1\""},
        {"12,", amount, 12, "not a number after \"12\""},
        {"abc", amount, 0, "not a number"},
        {"-", amount, 0, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const EntryReading r = readEntry(c.typed, c.format);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.complete, std::string(c.problem).empty());
    }
}

TEST(ReadEntryTest, OneRuleForRangesAndWholeNumbers) {
    const EntryFormat rooms{false, 0, 9999};
    EXPECT_EQ(refusedValue(rooms, 9999), "");
    EXPECT_EQ(refusedValue(rooms, 0), "");
    EXPECT_EQ(refusedValue(rooms, 100000), "expected a whole number from 0 to 9 999, got 100 000");
    EXPECT_EQ(refusedValue(rooms, -5), "expected a whole number from 0 to 9 999, got -5");
    EXPECT_EQ(refusedValue(rooms, 2.5), "expected a whole number from 0 to 9 999, got 2.5");
    EXPECT_EQ(refusedValue(EntryFormat{}, 3e20),
              "expected a number from -999 999 999 to 999 999 999, got 3e+20");
    EXPECT_FALSE(takesValue(rooms, std::nan("")));
}

} // namespace
} // namespace kalvino
