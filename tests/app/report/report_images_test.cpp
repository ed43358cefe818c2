// A report template may show an image from the templates folders, and nothing else: no other
// path, no device or pipe, no link out of the folder, nothing too large.
#include "common/temp_dir.hpp"
#include "render/ReportDocument.hpp"

#include <QUrl>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kalvino::test {
namespace {

// The document as the report's pages load it.
struct Loaded : render::ReportTextDocument {
    QByteArray image(const QString& source) {
        return loadResource(QTextDocument::ImageResource, QUrl(source)).toByteArray();
    }
    bool styleSheetLoaded(const QString& source) {
        return loadResource(QTextDocument::StyleSheetResource, QUrl(source)).isValid();
    }
};

TEST(ReportImages, OnlyAnImageFileOfTheTemplatesFoldersIsLoaded) {
    TempDir templates;
    TempDir elsewhere;
    std::ofstream(templates / "logo.png") << "PNG bytes";
    std::ofstream(elsewhere / "private.png") << "the user's own file";
    std::ofstream(templates / "huge.png") << std::string((2u << 20) + 1, 'x');
    std::filesystem::create_symlink(elsewhere / "private.png", templates / "link.png");
    std::filesystem::create_symlink("/dev/zero", templates / "zero.png");
    ASSERT_EQ(::mkfifo((templates / "pipe.png").c_str(), 0600), 0);
    render::setImageFolders({templates.path()});

    Loaded document;
    EXPECT_EQ(document.image("logo.png"), QByteArray("PNG bytes"));
    for (const QString& refused :
         {QString::fromStdString((elsewhere / "private.png").string()), QStringLiteral("/dev/zero"),
          QStringLiteral("file:///dev/zero"), QStringLiteral("../logo.png"), QStringLiteral("link.png"),
          QStringLiteral("zero.png"), QStringLiteral("pipe.png"), QStringLiteral("huge.png"),
          QStringLiteral("missing.png")})
        EXPECT_TRUE(document.image(refused).isEmpty()) << refused.toStdString();
    // A style sheet is never loaded, even from the folder.
    EXPECT_FALSE(document.styleSheetLoaded("logo.png"));
    render::setImageFolders({});
    EXPECT_TRUE(document.image("logo.png").isEmpty());
}

} // namespace
} // namespace kalvino::test
