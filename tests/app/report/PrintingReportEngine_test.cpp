// The program's report engine on real templates and a real report-feed file: the preview
// window, its exports, and what the user is told when a report cannot be made.
#include "app/app_fixture.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/report/PrintingReportEngine.hpp"
#include "app/report/ReportPreview.hpp"
#include "engine/period/period_model.hpp"
#include "engine/report/feed_store.hpp"
#include "render/PrinterChoice.hpp"

#include <QPrinterInfo>
#include <iterator>

namespace kalvino::test {
namespace {

const QString kMonthlyTitle = "Monthly - To export printout click on the suitcase button or goto Help";

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text a reader of the PDF sees.
std::string pdfText(const std::filesystem::path& pdf) {
    const std::filesystem::path text = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return slurp(text);
}

struct ReportEngine : AppFixture {
    app::PrintingReportEngine engine{dir.path(), messages, printer};

    void writeMonthly(ReportLanguage language) {
        MonthlyInputs in;
        in.amounts.age = 30;
        in.amounts.salary = 25000;
        in.amounts.travelAllowance = 3000;
        const MonthlyResult result = computeMonthly(in, PeriodSettings{});
        ReportFeedStore(reportFeedFile(dir.path()))
            .editSingleRow("IRP5Mon",
                           declaredReportRecord(monthlyModel(), in, result, "Thandi <b>&\"x\"", language));
    }
    void run(const QString& reportFile, std::int16_t destination) {
        engine.setTemplatePath(reportFile);
        engine.setPreviewTitle(kMonthlyTitle);
        engine.setDestination(destination);
        engine.run();
    }
    app::ReportPreview* onlyPreview() {
        EXPECT_EQ(engine.openPreviews().size(), 1u);
        return engine.openPreviews().empty() ? nullptr : engine.openPreviews().front();
    }
};

TEST_F(ReportEngine, PreviewShowsTheReportAndExportsItAsPdfHtmlAndOdt) {
    writeMonthly(ReportLanguage::Afrikaans);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->isWindow());
    EXPECT_EQ(preview->windowTitle(), kMonthlyTitle);
    EXPECT_EQ(preview->pages->pageCount(), 1);

    const double zoom = preview->pages->zoomFactor();
    preview->actZoomIn->trigger();
    EXPECT_GT(preview->pages->zoomFactor(), zoom);

    const struct {
        QString filter;
        const char* file;
        std::function<void(const std::filesystem::path&)> check;
    } exports[] = {
        {app::ReportPreview::pdfFilter(), "report.pdf",
         [](const std::filesystem::path& f) {
             const std::string text = pdfText(f);
             for (const char* shown :
                  {"Maandelikse Inkomste", "Vir : Thandi <b>&\"x\"", "Besoldiging", "25 000.00", "3 000.00",
                   "2 400.00", "Belasting Aftrekkings", "(B.& F.W.)"})
                 EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
         }},
        // A name typed without the extension gets that of the format chosen.
        {app::ReportPreview::htmlFilter(), "report",
         [](const std::filesystem::path& f) {
             const std::string html = slurp(f.string() + ".html");
             EXPECT_NE(html.find("Vir : Thandi &lt;b&gt;&amp;&quot;x&quot;"), std::string::npos) << html;
             EXPECT_NE(html.find("25 000.00"), std::string::npos);
         }},
        {app::ReportPreview::odtFilter(), "report.odt",
         [](const std::filesystem::path& f) { EXPECT_EQ(slurp(f).substr(0, 2), "PK"); }},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.filter.toStdString());
        const std::filesystem::path file = dir / e.file;
        preview->setFileChooser([&](QWidget*, QString* filter) {
            *filter = e.filter;
            return QString::fromStdString(file.string());
        });
        preview->actExport->trigger();
        e.check(file);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReportEngine, AnExportThatCannotBeWrittenIsToldWithItsPath) {
    writeMonthly(ReportLanguage::English);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    const QString file = QString::fromStdString((dir / "no such folder" / "report.pdf").string());
    EXPECT_FALSE(preview->exportTo(file, app::ReportPreview::pdfFilter()));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(file)) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
}

// The preview from a window's "View/Export report" stays open when the window closes.
TEST_F(ReportEngine, APreviewOutlivesTheWindowThatPrintedIt) {
    app::AppContext real{dir.path(), SettingsStore(settingsFile(dir.path())), messages, state, engine,
                         printer};
    auto window = std::make_unique<app::frmMonthly>(real);
    ASSERT_TRUE(window->open());
    showActive(window.get());
    typeIn(window.get(), "silgEdit10", "25000");
    for (const char* button : {"cmdCalculate", "cmdPrint", "Option2", "cmdVR"})
        clickOn(window.get(), button);
    window.reset();

    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), kMonthlyTitle);
    preview->setFileChooser([&](QWidget*, QString* filter) {
        *filter = app::ReportPreview::pdfFilter();
        return QString::fromStdString((dir / "monthly.pdf").string());
    });
    preview->actExport->trigger();
    EXPECT_NE(pdfText(dir / "monthly.pdf").find("Maandelikse Inkomste"), std::string::npos);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(engine.openPreviews().empty());
}

TEST_F(ReportEngine, WithNoPrinterInstalledThePrintIsRefusedWithAMessage) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    writeMonthly(ReportLanguage::English);
    run("Monthly.rpt", 1);
    EXPECT_TRUE(engine.openPreviews().empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, render::noPrinterMessage());
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Information);
}

TEST_F(ReportEngine, AMissingTemplateIsToldByName) {
    run("comphosA.rpt", 0); // a report no window asks for has no template
    EXPECT_TRUE(engine.openPreviews().empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains("comphosA.rpt")) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains("comphosA.html")) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
}

} // namespace
} // namespace kalvino::test
