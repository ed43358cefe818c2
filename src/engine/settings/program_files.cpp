#include "engine/settings/program_files.hpp"

#include <algorithm>
#include <system_error>

namespace kalvino {

namespace {

bool isDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

[[maybe_unused]] bool isWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code ec;
    const std::filesystem::path a = std::filesystem::weakly_canonical(inner, ec);
    if (ec)
        return false;
    const std::filesystem::path b = std::filesystem::weakly_canonical(outer, ec);
    if (ec || b.empty())
        return false;
    // A trailing separator leaves an empty last element; skip it so "build/" contains "build/x".
    auto last = b.end();
    if (last != b.begin() && std::prev(last)->empty())
        --last;
    return std::mismatch(b.begin(), last, a.begin(), a.end()).first == last;
}

} // namespace

std::filesystem::path programDirectory() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path installedShareDirectory(const std::filesystem::path& programDir) {
#ifdef KALVINO_SHARE_FROM_BIN
    if (programDir.empty())
        return {};
    const std::filesystem::path share = (programDir / KALVINO_SHARE_FROM_BIN).lexically_normal();
    if (isDirectory(share))
        return share;
#else
    (void)programDir;
#endif
    return {};
}

std::filesystem::path programTemplateDirectory(const std::filesystem::path& programDir) {
    if (const std::filesystem::path share = installedShareDirectory(programDir); !share.empty())
        return share / "templates";
#if defined(KALVINO_BUILD_TREE) && defined(KALVINO_SOURCE_TEMPLATES)
    // Only a program of this build tree falls back on the sources: an installed copy whose templates
    // are missing must say so, not quietly read a source tree that happens to be on the machine.
    if (isWithin(programDir, KALVINO_BUILD_TREE))
        return KALVINO_SOURCE_TEMPLATES;
#endif
#ifdef KALVINO_SHARE_FROM_BIN
    // Where they should have been, so that the error names it.
    if (!programDir.empty())
        return (programDir / KALVINO_SHARE_FROM_BIN / "templates").lexically_normal();
#endif
    return {};
}

std::filesystem::path helpCollectionFile(const std::filesystem::path& programDir) {
    if (const std::filesystem::path share = installedShareDirectory(programDir); !share.empty())
        return share / "help" / "kalv2012.qhc";
    return programDir / "help" / "kalv2012.qhc";
}

std::filesystem::path programModuleFile(const std::filesystem::path& programDir,
                                        const std::string& fileName) {
#ifdef KALVINO_MODULES_FROM_BIN
    const std::filesystem::path installed =
        programDir.empty() ? std::filesystem::path()
                           : (programDir / KALVINO_MODULES_FROM_BIN / fileName).lexically_normal();
    std::error_code ec;
    if (!installed.empty() && std::filesystem::exists(installed, ec))
        return installed;
#else
    const std::filesystem::path installed;
#endif
#ifdef KALVINO_BUILD_TREE
    if (!programDir.empty() && isWithin(programDir, KALVINO_BUILD_TREE))
        return programDir / fileName;
#endif
    return installed;
}

} // namespace kalvino
