// Where a program finds the templates and the help it came with: beside its bin folder when
// installed under any prefix, the build's own files when run from the build tree, and nowhere
// else (an installed copy must not quietly read a source tree).
#include "common/temp_dir.hpp"
#include "engine/report/templates.hpp"
#include "engine/settings/program_files.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

TEST(ProgramFiles, AnInstalledProgramUsesTheShareFolderBesideItsBinFolder) {
    test::TempDir prefix;
    std::filesystem::create_directories(prefix / "usr/bin");
    const std::filesystem::path bin = prefix / "usr/bin";
    const std::filesystem::path share = prefix / "usr/share/kalvino";

    // Nothing installed yet: the help is looked for beside the program, the templates where
    // they should have been installed, so that a failed lookup names that folder.
    EXPECT_EQ(installedShareDirectory(bin), std::filesystem::path());
    EXPECT_EQ(helpCollectionFile(bin), bin / "help/kalv2012.qhc");
    EXPECT_EQ(programTemplateDirectory(bin), share / "templates");

    std::filesystem::create_directories(share / "templates");
    EXPECT_EQ(installedShareDirectory(bin), share);
    EXPECT_EQ(helpCollectionFile(bin), share / "help/kalv2012.qhc");
    EXPECT_EQ(programTemplateDirectory(bin), share / "templates");
    EXPECT_EQ(programTemplateDirectory(bin / "." / ""), share / "templates")
        << "the folder as a path may give it";
}

TEST(ProgramFiles, AProgramOfTheBuildTreeUsesTheSourceTemplatesAndTheBuiltHelp) {
    const std::filesystem::path self = programDirectory();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(std::filesystem::exists(self)) << self;
    // This test runs from the build tree, which has no share/kalvino beside it.
    EXPECT_EQ(programTemplateDirectory(self), std::filesystem::path(KALVINO_SOURCE_TEMPLATES_DIR));
    EXPECT_EQ(helpCollectionFile(self), self / "help/kalv2012.qhc");

    test::TempDir data;
    const std::vector<std::filesystem::path> dirs = templateDirectories(data.path());
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0], data / "templates");
    EXPECT_EQ(dirs[1], std::filesystem::path(KALVINO_SOURCE_TEMPLATES_DIR));
}

} // namespace
} // namespace kalvino
