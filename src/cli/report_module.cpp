#include "cli/report_module.hpp"

#include "engine/settings/program_files.hpp"
#include "records/batch.hpp"

#include <dlfcn.h>

namespace kalvino::records {

namespace {

// What a clerk with a broken install can do about it.
constexpr const char* kRemedy =
    "reinstall kalvino, whose package brings it, or, for a build of your own, build "
    "with the render library (KALVINO_BUILD_RENDER=ON)";

UsageError moduleFault(const std::filesystem::path& module, const std::string& what) {
    return UsageError("--report-dir needs the PDF report module " + module.string() + ", which " + what +
                      ": " + kRemedy);
}

} // namespace

std::string reportModuleVersion() {
    return std::to_string(kReportModuleInterface) + "/" + KALVINO_VERSION;
}

std::unique_ptr<ReportSink> loadReportModule(const std::filesystem::path& module,
                                             ReportModuleRequest request) {
    // A name without a folder would send dlopen searching the library path: never load from there.
    if (!module.is_absolute())
        throw UsageError(std::string("--report-dir needs the PDF report module ") + kReportModuleName +
                         ", which cannot be found: the system does not say where kalvino-calc runs from");
    std::error_code ec;
    if (!std::filesystem::exists(module, ec))
        throw moduleFault(module, "is missing");
    // Loaded with all its symbols bound now, so that a module that does not fit fails here with a
    // reason rather than part way through the payroll; and kept for the rest of the run.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        throw moduleFault(module,
                          std::string("cannot be loaded (") + (reason ? reason : "no reason given") + ")");
    }
    const auto entry = reinterpret_cast<ReportModuleEntry>(dlsym(handle, kReportModuleEntry));
    if (!entry) {
        dlclose(handle);
        throw moduleFault(module, "is not a report module of kalvino-calc");
    }
    const std::string version = reportModuleVersion();
    const char* reply = entry(version.c_str(), &request);
    if (const std::string theirs = reply ? reply : "not given"; theirs != version) {
        // Nothing of it is in use: a module of another version touched nothing.
        dlclose(handle);
        throw moduleFault(module, "belongs to another version of kalvino-calc (the module's is " + theirs +
                                      ", this program's " + version + ")");
    }
    if (!request.sink)
        throw UsageError(request.error.empty() ? "the PDF report module made no reports" : request.error);
    return std::move(request.sink);
}

std::filesystem::path reportModuleFile() {
    return programModuleFile(programDirectory(), kReportModuleName);
}

} // namespace kalvino::records
