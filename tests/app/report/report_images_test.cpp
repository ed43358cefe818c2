// A report template may show an image from the templates folders, and nothing else: no other
// path, no device or pipe, no link out of the folder, nothing too large. A report is laid out
// whole on its pages or refused.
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

// A report is laid out whole or refused with its reason, never written blank: a list just over
// the page limit is refused, one at it is written with every page.
TEST(ReportPages, AReportOverThePageLimitIsRefusedNeverWrittenBlank) {
    const auto pages = [](int count) {
        QString html;
        for (int k = 1; k <= count; ++k)
            html += QStringLiteral("<p style=\"page-break-before:%1\">Vehicle %2</p>")
                        .arg(k > 1 ? QStringLiteral("always") : QStringLiteral("auto"))
                        .arg(k);
        return html;
    };
    const QByteArray five = render::pdfBytes(pages(5), QStringLiteral("Fleet"), 5);
    EXPECT_EQ(five.count("/Type /Page\n"), 5);
    EXPECT_TRUE(five.contains("/Font"));
    try {
        render::pdfBytes(pages(6), QStringLiteral("Fleet"), 5);
        ADD_FAILURE() << "six pages written";
    } catch (const render::ReportLayoutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "too many pages for one report (at most 5): it takes 6 pages; it was not written");
    }
    // The desktop program asks the same before it previews or prints.
    EXPECT_NO_THROW(render::checkReportFits(pages(5), 5));
    EXPECT_THROW(render::checkReportFits(pages(6), 5), render::ReportLayoutError);
    EXPECT_THROW(render::checkReportFits(QString(render::kMaxReportHtmlChars + 1, QLatin1Char('x'))),
                 render::ReportLayoutError);
    // Text too long to be laid out within the limit is refused before it is laid out.
    EXPECT_THROW(render::pdfBytes(QString(render::kMaxReportHtmlChars + 1, QLatin1Char('x')), {}),
                 render::ReportLayoutError);
    // An export of such a report says why and leaves no file.
    TempDir dir;
    QString reason;
    EXPECT_FALSE(render::writePdf(QString(render::kMaxReportHtmlChars + 1, QLatin1Char('x')),
                                  QString::fromStdString((dir / "r.pdf").string()), {}, &reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("too many pages for one report"))) << reason.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "r.pdf"));
}

} // namespace
} // namespace kalvino::test
