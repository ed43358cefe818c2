#pragma once

#include "engine/model/list_field.hpp"
#include "engine/model/refusal.hpp"
#include "engine/model/report_columns.hpp"
#include "engine/model/setup_fields.hpp"
#include "engine/payroll/employer_return.hpp"
#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"
#include "engine/tax/daydate.hpp"
#include "engine/tax/entry.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kalvino {

struct SharedState;

// How an input is entered and read: an amount in whole rand or with cents, an age (whole years,
// ties to even), a count of days, a date ("dd/mm/yyyy"), a 0/1 flag, free text, or a choice of
// yes or no (true or false in a record; 1 or 0 as a value).
enum class FieldKind {
    Whole,
    Decimal,
    Age,
    Count,
    Date,
    Flag,
    Text,
    YesNo,
    // One question answered by a pair of check boxes (PairChoice): 1 the first box, 2 the
    // second, 0 not chosen yet; a record names the box by its word.
    Pair,
    // A distance in kilometres, entered whole as an amount is but without the "R".
    Distance,
    // A whole number within 32 bits: the company car's rand and kilometres, as its list keeps
    // them.
    Whole32,
};

// A caption a report prints beside a figure: the record's caption field and its two texts.
struct ReportCaption {
    const char* field = nullptr;
    const char* english = nullptr;
    const char* afrikaans = nullptr;
};

// The two check boxes of a Pair input, the words a record names them by, and what the report
// says: `whenFirst` when the first box is ticked, `otherwise` when the second is or neither is.
struct PairChoice {
    const char* firstWord;
    const char* secondWord;
    const char* firstBox;
    const char* firstLabel;
    const char* secondBox;
    const char* secondLabel;
    ReportCaption whenFirst;
    ReportCaption otherwise;
};

// A 0/1 flag answered by two options side by side, No and Yes (the own car's accurate records):
// the No option's control and both captions; the Yes option is the input's own control.
struct FlagChoice {
    const char* noControl;
    const char* noLabel;
    const char* yesLabel;
};

// The get and set of an input that is one member of the inputs struct (an amount, a flag).
template <auto Member, typename Inputs> double memberValue(const Inputs& in) {
    return static_cast<double>(in.*Member);
}
template <auto Member, typename Inputs> void setMember(Inputs& in, double value) {
    in.*Member = static_cast<std::remove_reference_t<decltype(in.*Member)>>(value);
}

// One input of a calculator, declared once: the window's row, kalvino-calc's key and CSV
// column, and the input side of the report record all come from it. Its opening default is the
// value of a fresh inputs struct.
template <typename Inputs> struct InputField {
    const char* key;        // kalvino-calc's key
    const char* objectName; // the window's control
    const char* label;
    FieldKind kind;
    double minimum;
    double maximum;
    double (*get)(const Inputs&);
    void (*set)(Inputs&, double);
    ReportCaption caption{};           // none for a figure the report does not print
    const char* reportValue = nullptr; // the report's field for the figure
    const PairChoice* pair = nullptr;  // the boxes of a Pair input
    const char* unit = nullptr;        // the words after the field ("p.a.", "months.")
    // A text input (the car's name): read and written as text of at most maxLength characters;
    // get and set are null.
    std::string (*getText)(const Inputs&) = nullptr;
    void (*setText)(Inputs&, const std::string&) = nullptr;
    std::size_t maxLength = 0;
    // The rule a value typed into the window's field is taken by, where it is not simply stored
    // (the own car's wear and tear against its lease payments): it stores what it takes, and
    // refuses the rest.
    Check (*enter)(Inputs&, double) = nullptr;
    // The heading above the row, which opens a group of rows (what the employee paid).
    const char* heading = nullptr;
    // The unit column before the field ("R" beside an amount), where the label does not hold it.
    const char* symbol = nullptr;
    // The two options of a flag asked as No or Yes; null: a flag is one check box.
    const FlagChoice* choice = nullptr;
    // The row stands in the window's right half, among the figures (the car comparison's own car).
    bool amongResults = false;
    // A flag's box stands beside the box of the flag declared before it, on one row.
    bool besidePrevious = false;
};

// A date within the tax year, as its day number.
template <typename Inputs>
InputField<Inputs> taxYearDate(const char* key, const char* control, const char* label,
                               double (*get)(const Inputs&), void (*set)(Inputs&, double)) {
    return {key,
            control,
            label,
            FieldKind::Date,
            static_cast<double>(TaxYear::first),
            static_cast<double>(TaxYear::last),
            get,
            set};
}

// How a field of this kind and range takes a figure, wherever it comes from: whole-number kinds
// take no fraction, an age or an amount with cents does. Null for a kind no range applies to (a
// date, a choice, yes or no, a text).
std::optional<EntryFormat> entryFormat(FieldKind kind, double minimum, double maximum);

// Why a declared input does not take a value (outside its range, or a fraction where whole
// numbers are due), in the words the window and kalvino-calc both give; empty when it does.
template <typename Inputs> std::string refusedInput(const InputField<Inputs>& f, double value) {
    const std::optional<EntryFormat> format = entryFormat(f.kind, f.minimum, f.maximum);
    return format ? refusedValue(*format, value) : std::string();
}

// One figure a calculator shows and kalvino-calc writes.
template <typename Result> struct ResultField {
    const char* key;
    const char* objectName;
    const char* label;
    int decimals;
    double (*get)(const Result&);
    ReportCaption caption{};
    const char* reportValue = nullptr;
    const char* besideInput = nullptr; // shown on that input's row rather than with the results
    const char* unit = "R";            // the words after the figure; "" where the label holds them
    // How kalvino-calc writes the figure: as it stands, as true or false (a comparison with no
    // result), as a whole number (a count of days), or not at all (a figure only the window
    // shows: the true inclusion again over the adjustment, the list's total beside a vehicle).
    enum class Written { Figure, YesNo, Whole, Unwritten } written = Written::Figure;
    // A figure the window shows on a row of its own among the inputs (the company car's): after
    // the row of that input, under a heading, with a note below.
    const char* afterInput = nullptr;
    const char* heading = nullptr;
    const char* note = nullptr;
    // Shown cut to whole rand, as the report prints it, rather than rounded (the comparison's
    // present tax and its tax with the company car).
    bool shownCut = false;
    // Shown in an entry field the clerk may type over; what is typed lasts until the next
    // calculation.
    bool typedOver = false;
    // The frame of figures the window shows this one in, where it shows one such frame at a
    // time (the car allowance's cost table or actual costs); null: among the other figures.
    const char* panel = nullptr;
};

// A key whose value picks one of the windows that share one batch calculator (the package's
// direction and period): required, and one of its values.
struct ChoiceKey {
    const char* key;
    std::vector<const char*> values;
};

template <typename Inputs, typename Result> struct RecordListField;

// What one calculation gives: its figures, the inputs as it leaves them (the report's), the
// messages of a calculation that went on regardless, or why it refused.
template <typename Inputs, typename Result> struct Calculation {
    Result result{};
    Inputs settled{};
    std::vector<std::string> warnings{};
    Check refusal{};
};

// An input a calculation does not take as it was given (the actual fuel expenses beside the
// SARS fuel table): its key and what is taken instead.
struct InputNote {
    const char* key;
    const char* message;
};

// A calculator as the window, kalvino-calc and the report see it: its fields, the settings it
// owns, its check, its calculation and its report.
template <typename Inputs, typename Result> struct CalculatorModel {
    std::vector<InputField<Inputs>> inputs;
    std::vector<ResultField<Result>> results;
    const std::vector<const SettingField*>* settings;
    // Refuses inputs the calculation cannot use; null when every input can be used.
    Check (*check)(const Inputs&);
    Result (*compute)(const Inputs&, const Setup&);
    // What the calculation changed in the inputs as the clerk sees them (the medical amount below
    // 65 reads 0 after a calculation); null when it changes nothing.
    void (*settle)(Inputs&, const Result&);
    // Whether the window then shows the settled inputs in its fields (else the fields keep what
    // was typed, and only the report holds the settled figure).
    bool showsSettledInputs;
    // The message of a date field that refuses an entry outside its range.
    Refusal (*dateRefusal)(const char* key, const Inputs&);
    // The report's first caption (the kind of calculation), the employee's name field with the
    // words before the name, and the closing caption.
    ReportCaption title;
    ReportCaption employee;
    ReportCaption closing;

    // What a record starts from where it leaves a key out (a fresh Inputs{} unless declared).
    Inputs opening{};
    // Where the window keeps the inputs across its openings, until "&Initialise All": the
    // window then fills its fields from there, and opening shows the figures of what is kept
    // without checking it. Null: each opening starts from the opening inputs.
    Inputs& (*sharedInputs)(SharedState&) = nullptr;
    // The window prints in English whatever language is asked for.
    bool englishOnly = false;
    // A report whose fields follow the method chosen (the car allowance prints the panel the
    // clerk is looking at): the record, and the report file where the inputs choose it (in the
    // one language such a window prints). Null: the declared record, and the calculator's own file.
    ReportRecord (*report)(const Inputs&, const Result&, const std::string& employee,
                           ReportLanguage language) = nullptr;
    const char* (*reportFile)(const Inputs&) = nullptr;
    // What one employee's calculation adds to a payroll's employer's return, and the lines of
    // the return it fills; null for a calculator whose figures no return adds up.
    ReturnFigures (*returnFigures)(const Inputs&, const Setup&, const Result&) = nullptr;
    ReturnColumns returnColumns{};

    // A list declared beside the single inputs (the package's other-expense rows), each of its
    // fields given as one array; a list without a key: none.
    ListField<Inputs> list{};
    // Where a record may give a list of such inputs under one key, computed together (the
    // company car's vehicles); null where a record gives one.
    const RecordListField<Inputs, Result>* records = nullptr;
    // The keys that pick one of the windows sharing one batch calculator (the package's
    // direction and period), and the window a record's choices pick: numbered by the places of
    // the values chosen, the first key's counting most.
    std::vector<ChoiceKey> choices{};
    const CalculatorModel& (*chosen)(std::size_t window) = nullptr;
    // A calculation that refuses or warns as it goes (the package's gross search); null: `check`,
    // then `compute` and `settle`.
    Calculation<Inputs, Result> (*outcome)(const Inputs&, const Setup&) = nullptr;
    // Takes an input the calculation does not use as given as it will use it, and says which;
    // null where every input is used as given.
    std::optional<InputNote> (*adjust)(Inputs&) = nullptr;

    Inputs openingInputs() const { return opening; }
};

// The calculation of a declaration: its own, or its check, then its figures and what they
// settle in the inputs.
template <typename Inputs, typename Result>
Calculation<Inputs, Result> calculation(const CalculatorModel<Inputs, Result>& model, const Inputs& in,
                                        const Setup& setup) {
    if (model.outcome)
        return model.outcome(in, setup);
    Calculation<Inputs, Result> c;
    c.settled = in;
    if (model.check && (c.refusal = model.check(in)))
        return c;
    c.result = model.compute(in, setup);
    if (model.settle)
        model.settle(c.settled, c.result);
    return c;
}

// A list of whole records of the calculator's own kind under its own key (the company car's
// "vehicles"): each element is read and written by the declaration, at most `maximum` of them.
// A record without the key is one element given by its own keys. The elements are computed
// together, one after the other as the window adds them: each one's figures, then the list's
// own (the total adjustment), and the report's rows of the whole list.
template <typename Inputs, typename Result> struct RecordListField {
    struct Figures {
        std::vector<Result> each;
        std::vector<double> totals; // under totalKeys
        std::function<std::vector<ReportRecord>(ReportLanguage)> rows;
    };
    const char* key;
    std::size_t maximum;
    std::vector<const char*> totalKeys;
    // The declaration given is the one the elements were read by: the report's rows print its
    // inputs.
    Figures (*compute)(const CalculatorModel<Inputs, Result>&, const std::vector<Inputs>&);
};

// The report record of a calculation: the title, the employee's name, every
// declared input and result that the report prints with its caption in the chosen language, and
// the closing caption. Dates print as "dd/mm/yyyy", ages as whole years, day counts as text.
template <typename Inputs, typename Result>
ReportRecord declaredReportRecord(const CalculatorModel<Inputs, Result>& model, const Inputs& in,
                                  const Result& result, const std::string& employee, ReportLanguage language);

// Refuses figures that are not all finite (amounts or settings so large that the arithmetic
// overflows), naming the first such figure, so that no "nan" or "inf" is ever shown or printed.
template <typename Inputs, typename Result>
Check finiteFigures(const CalculatorModel<Inputs, Result>& model, const Result& result) {
    for (const ResultField<Result>& f : model.results)
        if (!std::isfinite(f.get(result)))
            return tooLarge(f.key);
    return std::nullopt;
}

namespace detail {
void writeCaption(ReportRecord& record, const ReportCaption& caption, ReportLanguage language);
void writeFigure(ReportRecord& record, const char* field, FieldKind kind, double value);
void writeEmployee(ReportRecord& record, const ReportCaption& field, const std::string& employee,
                   ReportLanguage language);

// A report written by its own hook (the car allowance's, by method) or laid out by hand (the
// package's) names the fields its table was first made with. An input declared since with a
// report field of its own follows them: its caption where it has one, then its figure, or its
// text.
template <typename Inputs>
void writeAddedInputs(ReportRecord& record, const std::vector<InputField<Inputs>>& inputs, const Inputs& in,
                      ReportLanguage language = ReportLanguage::English) {
    for (const InputField<Inputs>& f : inputs) {
        if (!f.reportValue || record.find(f.reportValue))
            continue;
        if (f.caption.field && !record.find(f.caption.field))
            writeCaption(record, f.caption, language);
        if (f.getText)
            record.text(f.reportValue, f.getText(in));
        else
            writeFigure(record, f.reportValue, f.kind, f.get(in));
    }
}
} // namespace detail

// The columns of a table laid out by hand (`firstColumns`), then those of the inputs declared
// since with a report field of their own, which a report file made before has added.
template <typename Inputs>
std::vector<FeedColumn> withAddedInputs(std::vector<FeedColumn> firstColumns,
                                        const std::vector<InputField<Inputs>>& inputs,
                                        const Inputs& opening) {
    ReportRecord sample;
    for (const FeedColumn& c : firstColumns)
        sample.fields.push_back({c.name, std::string()});
    const std::size_t first = sample.fields.size();
    detail::writeAddedInputs(sample, inputs, opening);
    for (std::size_t k = first; k < sample.fields.size(); ++k)
        firstColumns.push_back({keptFieldName(sample.fields[k].name), typeOf(sample.fields[k].value)});
    return firstColumns;
}

template <typename Inputs, typename Result>
ReportRecord declaredReportRecord(const CalculatorModel<Inputs, Result>& model, const Inputs& in,
                                  const Result& result, const std::string& employee,
                                  ReportLanguage language) {
    if (model.report) {
        ReportRecord record = model.report(in, result, employee, language);
        detail::writeAddedInputs(record, model.inputs, in, language);
        return record;
    }
    ReportRecord record;
    detail::writeCaption(record, model.title, language);
    detail::writeEmployee(record, model.employee, employee, language);
    for (const InputField<Inputs>& f : model.inputs) {
        if (f.pair || f.getText)
            continue;
        detail::writeCaption(record, f.caption, language);
        if (f.reportValue)
            detail::writeFigure(record, f.reportValue, f.kind, f.get(in));
    }
    for (const ResultField<Result>& f : model.results) {
        detail::writeCaption(record, f.caption, language);
        if (f.reportValue)
            detail::writeFigure(record, f.reportValue, FieldKind::Decimal, f.get(result));
    }
    // The words of a choice follow the figures, as the tables that hold them list them.
    for (const InputField<Inputs>& f : model.inputs)
        if (f.pair)
            detail::writeCaption(record, f.get(in) == 1 ? f.pair->whenFirst : f.pair->otherwise, language);
    detail::writeCaption(record, model.closing, language);
    return record;
}

// The columns of a declared calculator's report table, in the order its record writes them.
template <typename Inputs, typename Result>
std::vector<FeedColumn> declaredFeedColumns(const CalculatorModel<Inputs, Result>& model) {
    std::vector<FeedColumn> columns;
    const ReportRecord sample =
        declaredReportRecord(model, model.openingInputs(), Result{}, std::string(), ReportLanguage::English);
    for (const ReportField& f : sample.fields)
        columns.push_back({keptFieldName(f.name), typeOf(f.value)});
    return columns;
}

} // namespace kalvino
