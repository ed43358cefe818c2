#include "records/batch.hpp"

#include "records/batch_chunk.hpp"
#include "records/input_chunks.hpp"
#include "records/writer.hpp"

#include <string>
#include <vector>

// A batch run in its pieces: input_chunks cuts the input into chunks where records end,
// chunk_reader computes a chunk's records (batch_workers on threads), ordered_output writes the
// chunks' results in input order.

namespace kalvino::records {

namespace {

// ,"tax": before each result of a JSON line.
std::vector<std::string> jsonKeys(const Calculator& calculator) {
    std::vector<std::string> keys;
    for (const std::string& key : calculator.resultKeys) {
        std::string text = ",";
        appendJsonString(text, key);
        keys.push_back(text + ':');
    }
    return keys;
}

} // namespace

std::string formatNumber(double value) {
    std::string text;
    appendCsvNumber(text, value);
    return text;
}

int runBatch(const Calculator& calculator, std::istream& in, std::ostream& out, Format format,
             const Setup& setup, ReportSink* reports, const BatchControl& control) {
    if (control.summary && !calculator.employerReturn)
        throw UsageError("the " + calculator.name +
                         " calculator adds up no employer's return; use annual, monthly, weekly or daily");
    batch::RunContext context{calculator,
                              setup,
                              format,
                              reports != nullptr,
                              control.summary != nullptr,
                              control.maxRecordBytes,
                              nullptr,
                              jsonKeys(calculator),
                              {},
                              {},
                              {}};
    // A good record's report needs its whole outcome: such a run reads every record in full.
    if (control.directReading && !reports)
        context.direct = calculator.direct.get();
    return format == Format::Csv ? batch::runCsv(context, in, out, reports, control)
                                 : batch::runJsonl(context, in, out, reports, control);
}

} // namespace kalvino::records
