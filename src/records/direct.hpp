#pragma once

#include "engine/payroll/employer_return.hpp"
#include "engine/settings/setup.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino::records {

// How a declared key's value is read: a number, an age, a count of days, a 0/1 flag, a date
// How a declared key's value is read: a number, an age, a count of days, a 0/1 flag, a date
// ("dd/mm/yyyy"), true or false, a text of limited length (the employee's name), one of the
// texts of a choice (its value the text's place among them, counted from the key's first value:
// a pair of check boxes reads 1 and 2), or a whole number in 32 bits (the company car's whole
// rand and kilometres).
enum class DirectKind : std::uint8_t { Number, Age, Count, Flag, Date, YesNo, Text, Choice, Whole32 };

// The keys of one record as the batch path reads them straight from its line: a value per key
// (a date as its day number, true as 1), and which keys the record gave.
constexpr std::size_t kMaxDirectKeys = 64;
struct DirectValues {
    std::uint64_t given = 0;
    std::array<double, kMaxDirectKeys> value{};

    bool has(std::size_t k) const { return (given >> k) & 1U; }
};

// One run's calculation straight from the values of a record's keys. It is made once the run
// knows its settings, so that each record starts from the settings and opening inputs settled
// once. `compute` returns false for a record it cannot settle alone (any refusal or a figure
// that overflows): the general path then reads that record and gives it the very message the
// calculator's own reading gives. A result the record does not give (a figure of the other
// direction of a package) is set to NaN: the line leaves it out.
class DirectRun {
public:
    virtual ~DirectRun() = default;
    virtual bool compute(const DirectValues& values, double* results) = 0;

    // Where a run that adds up an employer's return wants each good record's lines; null when
    // it adds up none.
    ReturnFigures* figures = nullptr;
};

// A declared calculator as the batch path runs it: its keys in the order it reads them, and
// how a run computes from their values.
struct DirectPlan {
    struct Key {
        std::string name;
        DirectKind kind;
        std::size_t maxLength = 0;          // a text's limit in characters
        std::vector<std::string> choices{}; // a choice's texts, in order
        int firstChoice = 0;                // the value of the first text
    };
    std::vector<Key> keys;
    std::size_t resultCount = 0;
    std::uint64_t booleanResults = 0; // the results written as true (1) or false (0)
    std::uint64_t wholeResults = 0;   // the results written as whole numbers (a count of days)
    std::function<std::unique_ptr<DirectRun>(const Setup& settings)> start;

    // Builds the lookup table once the keys are known.
    void index();
    // The index of a key, or -1 for a key the calculator does not read.
    int find(std::string_view name) const;

private:
    static constexpr std::size_t kSlots = 256;
    static std::size_t hash(std::string_view name);
    std::array<std::int8_t, kSlots> slots_{};
};

// A value of a declared kind, as the reader of a record would settle it (an age in whole years,
// yes as 1); false when the reader would refuse it. The declared range is held apart.
bool settleDirect(DirectKind kind, double& value);
// A choice's text as its value (its place counted from the key's first value); false for any
// other text.
bool readChoice(const DirectPlan::Key& key, std::string_view text, double& out);
// The characters of a UTF-8 text (names may carry accents).
std::size_t characterCount(std::string_view text);
// A JSON number token (blanks after it allowed) as the general reader converts it: a whole
// number as a 64-bit integer, any other as the nearest double. False for what is not a JSON
// number, or one the general reader must judge (a whole number beyond 64 bits, a figure beyond
// a double or too small for one). The reader's own number conversion is not used: the version
// packaged with the system misreads figures of more than 19 digits.
bool readJsonNumber(std::string_view token, double& out);
// A CSV cell read as the window reads a figure typed into a field of `places` decimals, whatever
// its range ("R12 000", "12 000,50", "1,250,000.00"): empty when read whole, else why not, in the
// window's words.
std::string readCsvCell(std::string_view text, double& out, int places = 2);
bool readCsvNumber(std::string_view text, double& out);
// A CSV cell read as true or false.
bool readCsvBoolean(std::string_view text, bool& out);

} // namespace kalvino::records
