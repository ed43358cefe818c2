/*
 * Checks the day serials that dates are kept in: serial 0 is 30/12/1899. It also checks the tax
 * year's bounds, the dd/mm/yyyy text, the refusal of impossible dates or other layouts, and the
 * range messages.
 */
#include "engine/tax/daydate.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

TEST(DayDate, SerialsOfTheTaxYear) {
    EXPECT_EQ(dayDateFromCalendar(2011, 3, 1), 40603);
    EXPECT_EQ(dayDateFromCalendar(2012, 2, 29), 40968);
    EXPECT_EQ(dayDateFromCalendar(1899, 12, 30), 0);
    // 40968 - 40603 + 1 = 366, because the tax year runs through 29/02/2012.
    EXPECT_EQ(TaxYear::days, 366);
    EXPECT_EQ(formatDayDate(40603), "01/03/2011");
    EXPECT_EQ(formatDayDate(40968), "29/02/2012");
    // 40786 is 40603 + 183 days after 01/03/2011.
    const CalendarDate c = calendarFromDayDate(40786); // 31/08/2011
    EXPECT_EQ(c.year, 2011);
    EXPECT_EQ(c.month, 8);
    EXPECT_EQ(c.day, 31);
}

TEST(DayDate, ParsesRealDatesOnly) {
    EXPECT_EQ(parseDayDate("01/03/2011"), 40603);
    EXPECT_EQ(parseDayDate("1/3/2011"), 40603);
    EXPECT_EQ(parseDayDate("29/02/2012"), 40968);
    for (const char* bad : {"29/02/2011", "31/04/2011", "00/03/2011", "01/13/2011", "32/01/2012", "01/03/11",
                            "01-03-2011", "01/03/2011x", "", "//", "aa/bb/cccc", "1/3/20111"})
        EXPECT_FALSE(parseDayDate(bad)) << bad;
}

TEST(DayDate, RangeMessages) {
    EXPECT_EQ(startDateRangeMessage(),
              "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012");
    EXPECT_EQ(endDateRangeMessage("15/06/2011"),
              "The date entered is not correct please enter a date between 15/06/2011 and 29/02/2012");
}

} // namespace
} // namespace kalvino
