// A report module as an older install of kalvino-calc left it: the same entry, another version.
// It returns its own version and, like every module, reads nothing of a caller of another one;
// should it ever be asked to make reports, it says so through the request's error text.
#include "cli/report_module.hpp"

#include <string_view>

extern "C" __attribute__((visibility("default"))) const char* kalvino_calc_report_module(const char* version,
                                                                                         void* request) {
    static const char* const own = "0/0.9.0";
    if (std::string_view(version) == own)
        static_cast<kalvino::records::ReportModuleRequest*>(request)->error = "the stale module was used";
    return own;
}
