/*
 * Pushes arbitrary bytes through the batch calculators and the report template renderer and
 * returns a description of any disagreement it sees. run drives one batch over in-memory streams
 * with a chosen reading mode, chunk size and job count, and captures the written text, the
 * rejected count and any usage message. differs compares two such captures field by field. The
 * JSONL and CSV entries pair runs that must agree, while the template entry splits its input on
 * NUL bytes and renders the pieces, counting only an unnamed included part, an escaping exception
 * or a sanitizer finding as a fault.
 */
#include "fuzz/entries.hpp"

#include "engine/period/period_model.hpp"
#include "engine/report/templates.hpp"
#include "records/batch.hpp"

#include <map>
#include <sstream>
#include <vector>

namespace kalvino::fuzz {

namespace {

// All three fields take part in the comparison, so two runs that refuse the input with different
// messages also differ.
struct Output {
    std::string text;
    int rejected = 0;
    std::string usage; // the whole input refused
};

// A UsageError is caught and its message kept, so an input refused as a whole still gives two
// comparable captures; any other exception leaves the entry function.
Output run(const char* calculator, records::Format format, const std::string& input, bool direct,
           std::size_t chunkBytes = 0, unsigned jobs = 1) {
    std::istringstream in(input);
    std::ostringstream out;
    records::BatchControl control;
    control.directReading = direct;
    control.chunkBytes = chunkBytes;
    control.jobs = jobs;
    Output o;
    try {
        o.rejected = records::runBatch(*records::findCalculator(calculator), in, out, format, Setup{},
                                       nullptr, control);
    } catch (const records::UsageError& e) {
        o.usage = e.what();
    }
    // Taken after the catch as well, so text written before a refusal is compared too.
    o.text = out.str();
    return o;
}

// Empty means the captures agree; otherwise both texts and messages follow, split by a "---" line.
std::string differs(const char* what, const Output& a, const Output& b) {
    if (a.text == b.text && a.rejected == b.rejected && a.usage == b.usage)
        return {};
    return std::string(what) + " differ:\n" + a.text + a.usage + "\n---\n" + b.text + b.usage;
}

} // namespace

std::string jsonlRecords(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Every calculator with a direct reading: the same bytes as its full reading.
    for (const char* calculator : {"annual", "monthly", "weekly", "daily", "company-house", "package",
                                   "company-car", "travel", "car-comparison"}) {
        // Direct reading in 64-byte chunks against full reading with default control; the first
        // calculator that disagrees is named in the returned fault.
        const Output direct = run(calculator, records::Format::Jsonl, input, true, 64);
        const Output full = run(calculator, records::Format::Jsonl, input, false);
        if (std::string fault = differs("direct and full reading", direct, full); !fault.empty())
            return std::string(calculator) + ": " + fault;
    }
    return {};
}

std::string csvRows(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Two checks: direct against full reading, then direct in one piece against the same reading
    // cut into 5-byte chunks.
    const Output whole = run("monthly", records::Format::Csv, input, true);
    const Output full = run("monthly", records::Format::Csv, input, false);
    if (std::string fault = differs("direct and full reading", whole, full); !fault.empty())
        return fault;
    const Output cut = run("monthly", records::Format::Csv, input, true, 5);
    if (std::string fault = differs("one piece and chunks", whole, cut); !fault.empty())
        return fault;
    // Its output is not compared: only a crash or a sanitizer finding counts here.
    run("travel", records::Format::Csv, input, true);
    return {};
}

std::string templateRendering(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    // Splits on NUL: "a\0b" gives "a" and "b", input without a NUL gives one piece, and a trailing
    // NUL gives an empty last piece, so pieces[0] always exists.
    for (std::size_t at = 0;;) {
        const std::size_t end = input.find('\0', at);
        pieces.push_back(input.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // The parts a template file includes are found by the same scan a report uses.
    for (const std::string& name : includedParts(pieces[0]))
        if (name.empty())
            return "an included part without a name";
    std::map<std::string, std::string> partials;
    if (pieces.size() > 1)
        partials["p"] = pieces[1];
    if (pieces.size() > 2)
        partials["q"] = pieces[2];
    // A monthly record for age 40 and a salary of 12 000 under default setup, with an employee
    // name holding markup characters, so escaping is exercised.
    MonthlyInputs in;
    in.amounts.age = 40;
    in.amounts.salary = 12000;
    const MonthlyResult result = monthlyModel().compute(in, Setup{});
    const std::vector<ReportRecord> rows{
        declaredReportRecord(monthlyModel(), in, result, "Zo\xC3\xAB <b>&", ReportLanguage::English)};
    const FeedTable* table = findFeedTable("IRP5Mon");
    // Renders once over the single row and once over no rows at all.
    for (const auto& records : {rows, std::vector<ReportRecord>{}}) {
        try {
            renderTemplate(pieces[0], "Monthly.rpt", *table, records, "15/12/2026", partials);
        } catch (const TemplateError&) {
            // A template the report refuses, with a message: handled.
        }
    }
    return {};
}

} // namespace kalvino::fuzz
