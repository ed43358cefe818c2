// Typed figures as every field reads them: the window's fields and the setup panel share one
// reading, so a clerk's "250,000" is the same figure wherever it is typed.
#include "engine/tax/entry.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

TEST(ReadEntryTest, ThousandsAndCentsAsAClerkMeansThem) {
    const EntryFormat amount{};                     // rand and cents
    const EntryFormat whole{false};                 // whole rand
    const EntryFormat percent{true, 0, 100, 3};     // a percentage of three decimals
    const EntryFormat smallAmount{true, 0, 100, 2}; // an amount field of a narrow range
    struct Case {
        const char* typed;
        const EntryFormat& format;
        double value;
        bool complete;
    } cases[] = {
        // A lone separator and three digits groups thousands in an amount: never R 250.00.
        {"250,000", amount, 250000, true},
        {"250.000", amount, 250000, true},
        {"1,500", amount, 1500, true},
        {"12,478", amount, 12478, true},
        {"R 1,500", amount, 1500, true},
        {"-1,500", amount, -1500, true},
        // Cents as before: one or two digits after the mark, or both marks present.
        {"1,25", amount, 1.25, true},
        {"1,5", amount, 1.5, true},
        {"12 500,50", amount, 12500.5, true},
        {"12,500.50", amount, 12500.5, true},
        {"12.500,50", amount, 12500.5, true},
        {"R 1 234,56", amount, 1234.56, true},
        {"1,250,000", amount, 1250000, true},
        {"1,2345", amount, 1.2345, true},
        // A figure out of the field's range is refused, not re-scaled into it.
        {"1,500", smallAmount, 0, false},
        // Whole rand as before.
        {"12,500", whole, 12500, true},
        {"12,500.50", whole, 12500, false},
        // A percentage keeps its third decimal.
        {"1,125", percent, 1.125, true},
        {"7.500", percent, 7.5, true},
        {"abc", amount, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const EntryReading r = readEntry(c.typed, c.format);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.complete, c.complete);
        EXPECT_EQ(r.problem.empty(), c.complete);
    }
}

} // namespace
} // namespace kalvino
