#pragma once

#include <filesystem>
#include <string>

namespace kalvino {

// Where the files that come with the program (report templates, the help collection) are found.
// An installed program finds them in share/kalvino beside its bin folder, whatever the prefix it was
// installed under (a package, /usr/local, a DESTDIR staging tree); a program run from the build
// tree uses the source tree's templates and the help collection the build put beside it.

// The folder of the running program; empty when the system does not say.
std::filesystem::path programDirectory();

// <program folder>/../share/kalvino when that folder exists, else empty.
std::filesystem::path installedShareDirectory(const std::filesystem::path& programDir);

// The templates that came with the program: the installed ones, or, for a program inside the
// build tree, the source tree's; else where the installed ones should be (a broken install,
// reported by the lookup that fails).
std::filesystem::path programTemplateDirectory(const std::filesystem::path& programDir);

// The help collection: share/kalvino/help/kalv2012.qhc of an installed program, else
// help/kalv2012.qhc beside the program (where the build puts it). The file need not exist.
std::filesystem::path helpCollectionFile(const std::filesystem::path& programDir);

// A module the program loads only when a run asks for it (kalvino-calc's PDF reports): installed in
// lib/kalvino beside its bin folder; for a program inside the build tree, beside the program; else
// where the installed one should be (reported by the load that fails); empty when the system does not
// say where the program is. Never the current folder
// nor a path from the environment: what is loaded runs as the clerk's own code.
std::filesystem::path programModuleFile(const std::filesystem::path& programDir, const std::string& fileName);

} // namespace kalvino
