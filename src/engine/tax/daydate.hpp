#pragma once

#include "engine/tax/year_2012.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kalvino {

// A calendar date as whole days counted from 30/12/1899; a period's length is the difference
// of its two dates plus one.
using DayDate = int;

struct TaxYear {
    static constexpr DayDate first = year2012::kFirstDay;
    static constexpr DayDate last = year2012::kLastDay;
    static constexpr int days = last - first + 1;
};

struct CalendarDate {
    int year;
    int month;
    int day;
};

std::optional<DayDate> dayDateFromCalendar(int year, int month, int day);
CalendarDate calendarFromDayDate(DayDate date);

// "dd/mm/yyyy"
std::string formatDayDate(DayDate date);

// Reads "d/m/yyyy" or "dd/mm/yyyy"; a date that does not exist (31/04, 29/02 of a common year)
// or text of any other shape gives nothing.
std::optional<DayDate> parseDayDate(std::string_view text);

} // namespace kalvino

namespace kalvino {

// The messages of a date field that rejects an entry (title "Incorrect Date").
constexpr const char* kIncorrectDateTitle = "Incorrect Date";
std::string startDateRangeMessage();
// An end date may not lie before the start date shown in the start-date field.
std::string endDateRangeMessage(const std::string& startShown);

} // namespace kalvino
