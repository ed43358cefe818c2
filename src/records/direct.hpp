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
// ("dd/mm/yyyy"), true or false, a text of limited length (the employee's name), one of the
// texts of a choice (its value the text's place among them, counted from the key's first value:
// a pair of check boxes reads 1 and 2), a whole number in 32 bits (the company car's whole
// rand and kilometres), a list of up to `rows` numbers (the package's other expenses: its value
// how many the record gave, each held by one of the `rows` Row places after the key, which no
// record names), or a list of records (the company car's vehicles), each element read under
// the plan's element keys.
enum class DirectKind : std::uint8_t {
    Number,
    Age,
    Count,
    Flag,
    Date,
    YesNo,
    Text,
    Choice,
    Whole32,
    Numbers,
    Row,
    Records
};

// The keys of one record as the batch path reads them straight from its line: a value per key
// (a date as its day number, true as 1), which keys the record gave, and the elements of its
// list of records where it gave one (the first `count`; the rest are kept for the next record).
constexpr std::size_t kMaxDirectKeys = 64;
struct DirectValues {
    std::uint64_t given = 0;
    std::array<double, kMaxDirectKeys> value{};
    std::vector<DirectValues> elements{};
    std::size_t count = 0;

    bool has(std::size_t k) const { return (given >> k) & 1U; }
};

// One run's calculation straight from the values of a record's keys. It is made once the run
// knows its settings, so that each record starts from the settings and opening inputs settled
// once. `compute` returns false for a record it cannot settle alone (any refusal or a figure
// that overflows): the general path then reads that record and gives it the very message the
// calculator's own reading gives. A result the record does not give (a figure of the other
// direction of a package) is set to NaN: the line leaves it out. A record that gives its list of
// records has each element's figures in turn, `elementResults` of them each, then the list's
// totals.
class DirectRun {
public:
    virtual ~DirectRun() = default;
    virtual bool compute(const DirectValues& values, double* results) = 0;

    // The warnings of the record computed last, in the full reader's order: an input the
    // calculation takes otherwise than given, of the element of the list of records at
    // `element` (-1: of the record's own keys).
    struct Warning {
        int element;
        const char* key;
        const char* message;
    };
    std::vector<Warning> warnings;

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
        std::size_t rows = 0;               // the most numbers of a list, or elements of a list of records
    };
    std::vector<Key> keys;
    // The keys an element of the list of records reads (the vehicle's own), and the results each
    // element writes: the first `elementResults`, the others (the list's totals) once after the list.
    std::uint64_t elementKeys = 0;
    std::size_t elementResults = 0;
    std::size_t resultCount = 0;
    std::uint64_t booleanResults = 0; // the results written as true (1) or false (0)
    std::uint64_t wholeResults = 0;   // the results written as whole numbers (a count of days)
    std::function<std::unique_ptr<DirectRun>(const Setup& settings)> start;

    // Builds the lookup table once the keys are known (a list's Row places are no keys).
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
// A CSV cell of numbers separated by ";" (the package's other expenses), each read as
// readCsvNumber reads one, into `out` (room for `most`): whole, or stopped at the first piece
// that is no number or at a number beyond `most`. `count` takes how many were read.
enum class CsvNumbers : std::uint8_t { Read, Unreadable, TooMany };
CsvNumbers readCsvNumbers(std::string_view text, double* out, std::size_t most, std::size_t& count);
// A CSV cell read as true or false.
bool readCsvBoolean(std::string_view text, bool& out);

} // namespace kalvino::records
