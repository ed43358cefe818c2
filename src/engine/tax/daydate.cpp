/*
 * Converts between calendar dates and DayDate counts of days from 30/12/1899 with std::chrono,
 * writes them as dd/mm/yyyy, reads typed dates back, and builds the range messages of date fields.
 * parseDayDate checks only the shape of the text and hands its three numbers to
 * dayDateFromCalendar, so parsing and building share one rule of which dates exist.
 */
#include "engine/tax/daydate.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace kalvino {

namespace {
// Day 0 of every DayDate: 31/12/1899 is 1 and 01/01/1900 is 2.
constexpr std::chrono::sys_days kEpoch = std::chrono::year{1899} / std::chrono::December / 30;
}

std::optional<DayDate> dayDateFromCalendar(int year, int month, int day) {
    // Bounds each part before it is cast to unsigned for chrono; ok() below then refuses days the
    // month lacks, such as 31/04.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok())
        return std::nullopt;
    return static_cast<DayDate>((std::chrono::sys_days{ymd} - kEpoch).count());
}

CalendarDate calendarFromDayDate(DayDate date) {
    // Negative counts give dates before the epoch; the same epoch makes this the exact inverse of
    // dayDateFromCalendar.
    const std::chrono::year_month_day ymd{kEpoch + std::chrono::days{date}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string formatDayDate(DayDate date) {
    const CalendarDate c = calendarFromDayDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", c.day, c.month, c.year);
    return text;
}

std::optional<DayDate> parseDayDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    // Day and month take one or two digits, the year exactly four, so "1/2/12" is refused.
    const std::size_t maxDigits[3] = {2, 2, 4};
    const std::size_t minDigits[3] = {1, 1, 4};
    std::size_t pos = 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        const std::size_t length = pos - start;
        if (length < minDigits[k] || length > maxDigits[k])
            return std::nullopt;
        std::from_chars(text.data() + start, text.data() + pos, parts[k]);
        if (k < 2) {
            if (pos >= text.size() || text[pos] != '/')
                return std::nullopt;
            ++pos;
        }
    }
    if (pos != text.size())
        return std::nullopt;
    // The parts were read day, month, year, the reverse of dayDateFromCalendar's order.
    return dayDateFromCalendar(parts[2], parts[1], parts[0]);
}

} // namespace kalvino

namespace kalvino {

std::string startDateRangeMessage() {
    // The lower bound of a start date is the tax year's first day.
    return endDateRangeMessage(year2012::kFirstDayText);
}

std::string endDateRangeMessage(const std::string& startShown) {
    return "The date entered is not correct please enter a date between " + startShown + " and " +
           year2012::kLastDayText;
}

} // namespace kalvino
