// The PDF report module's one exported function (see cli/report_module.hpp).
#include "cli/report_module.hpp"
#include "pdfreports/pdf_reports.hpp"

#include <exception>
#include <type_traits>

namespace {

// Made once: the text the entry returns must outlive the call.
const std::string& ownVersion() {
    static const std::string version = kalvino::records::reportModuleVersion();
    return version;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const char* kalvino_calc_report_module(const char* version,
                                                                                         void* request) {
    using namespace kalvino::records;
    // A null or different version makes the entry return its own version without touching the
    // request, so the caller can tell the module does not fit.
    if (!version || ownVersion() != version)
        return ownVersion().c_str();
    auto& r = *static_cast<ReportModuleRequest*>(request);
    // Any exception becomes text in r.error, so none crosses the C entry; the version is returned
    // either way.
    try {
        r.sink = std::make_unique<PdfReports>(*r.argc, r.argv, r.dir, r.dataDir, r.language, *r.report);
    } catch (const std::exception& e) {
        r.error = e.what();
    } catch (...) {
        r.error = "the PDF reports could not be set up";
    }
    return ownVersion().c_str();
}

static_assert(std::is_same_v<decltype(&kalvino_calc_report_module), kalvino::records::ReportModuleEntry>,
              "the module's entry keeps the form kalvino-calc calls");
