// kalvino-calc loads its PDF reports from a module only when a run asks for them: a module that
// is missing, broken or of another install is refused with a message, never run.
#include "cli/report_module.hpp"
#include "common/temp_dir.hpp"
#include "records/batch.hpp"

#include <cmath>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>

namespace kalvino::records {
namespace {

std::string refusal(const std::filesystem::path& module) {
    try {
        ReportModuleRequest request;
        request.report = &calculatorRegistry().front().report;
        loadReportModule(module, std::move(request));
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(loaded)";
}

// A shared library that is no report module: the maths library this test already has loaded.
std::filesystem::path mathsLibrary() {
    Dl_info info{};
    double (*cosine)(double) = std::cos;
    return dladdr(reinterpret_cast<void*>(cosine), &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(ReportModule, AModuleThatCannotServeIsRefusedByNameWithTheRemedy) {
    test::TempDir dir;
    std::ofstream(dir / "kalvino-calc-reports.so") << "not a library";
    ASSERT_FALSE(mathsLibrary().empty());
    const std::string version = reportModuleVersion();
    const struct {
        std::filesystem::path module;
        std::string fault;
    } cases[] = {
        {dir / "lib" / "kalvino-calc-reports.so", "which is missing"},
        {dir / "kalvino-calc-reports.so", "which cannot be loaded ("},
        {mathsLibrary(), "which is not a report module of kalvino-calc"},
        {KALVINO_STALE_REPORT_MODULE,
         "which belongs to another version of kalvino-calc (the module's is 0/0.9.0, "
         "this program's " +
             version + ")"},
    };
    for (const auto& c : cases) {
        const std::string message = refusal(c.module);
        EXPECT_NE(
            message.find("--report-dir needs the PDF report module " + c.module.string() + ", " + c.fault),
            std::string::npos)
            << message;
        EXPECT_NE(message.find("reinstall kalvino"), std::string::npos) << message;
        EXPECT_NE(message.find("KALVINO_BUILD_RENDER=ON"), std::string::npos) << message;
    }
    // Never a name for the library path to resolve.
    EXPECT_NE(refusal("kalvino-calc-reports.so").find("cannot be found"), std::string::npos);
}

#ifdef KALVINO_CALC_REPORT_MODULE
// The module built with this kalvino-calc: found beside it, and its entry answers a caller of another
// version with its own version, reading nothing of the request.
TEST(ReportModule, TheBuiltModuleIsBesideTheProgramAndChecksItsCaller) {
    EXPECT_EQ(std::filesystem::path(KALVINO_CALC_REPORT_MODULE).filename(), kReportModuleName);
    void* handle = dlopen(KALVINO_CALC_REPORT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const auto entry = reinterpret_cast<ReportModuleEntry>(dlsym(handle, kReportModuleEntry));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry("0/0.9.0", nullptr)), reportModuleVersion());
    // Its own engine stays inside it: nothing but the entry is seen from outside.
    EXPECT_EQ(dlsym(handle, "_ZN7kalvino19templateDirectoriesERKNSt10filesystem7__cxx114pathE"), nullptr);
}
#endif

} // namespace
} // namespace kalvino::records
