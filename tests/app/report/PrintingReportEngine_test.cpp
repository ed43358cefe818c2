// The program's report engine on real templates and a real report-feed file: the preview
// window, its exports, and what the user is told when a report cannot be made.
#include "app/app_fixture.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/report/PrintingReportEngine.hpp"
#include "app/report/ReportPreview.hpp"
#include "app/ui/Placement.hpp"
#include "engine/period/period_model.hpp"
#include "engine/report/feed_store.hpp"
#include "render/PrinterChoice.hpp"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <iterator>

namespace kalvino::test {
namespace {

const QString kMonthlyTitle = "Monthly - To export printout click on the suitcase button or goto Help";

// The text a reader of the PDF sees.
std::string pdfText(const std::filesystem::path& pdf) {
    const std::filesystem::path text = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return fileText(text);
}

// The report record of a monthly calculation: R 25 000 and a travel allowance of R 3 000.
ReportRecord monthlyRecord(const std::string& employee, ReportLanguage language) {
    MonthlyInputs in;
    in.amounts.age = 30;
    in.amounts.salary = 25000;
    in.amounts.travelAllowance = 3000;
    return declaredReportRecord(monthlyModel(), in, computeMonthly(in, PeriodSettings{}), employee, language);
}

// The page a preview shows, exported as HTML to `file`; empty when it cannot be exported.
std::string exportedHtml(app::ReportPreview& preview, const std::filesystem::path& file) {
    if (!preview.exportTo(QString::fromStdString(file.string()), app::ReportPreview::htmlFilter()))
        return {};
    return fileText(file);
}

struct ReportEngine : AppFixture {
    app::PrintingReportEngine engine{dir.path(), messages, printer};

    std::vector<ReportRecord> writeMonthly(ReportLanguage language,
                                           const std::string& employee = "Thandi <b>&\"x\"") {
        return ReportFeedStore(reportFeedFile(dir.path()))
            .editSingleRow("IRP5Mon", monthlyRecord(employee, language));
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

// Two clerks print from one data folder at once: each preview shows the record its own print
// wrote, though the other program wrote the file in between.
TEST_F(ReportEngine, ARunLaysOutWhatItsPrintWroteNotWhatAnotherProgramWroteSince) {
    const std::vector<ReportRecord> mine = writeMonthly(ReportLanguage::English, "Anele Mine");
    writeMonthly(ReportLanguage::English, "Other Clerk");
    engine.setRows(mine);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    const std::string html = exportedHtml(*preview, dir / "mine.html");
    EXPECT_NE(html.find("Anele Mine"), std::string::npos) << html;
    EXPECT_EQ(html.find("Other Clerk"), std::string::npos);
}

// Prints `rounds` times as `employee` on the data folder `data` as a print does (the record
// written to the report feed, the report laid out from what was written, the preview exported);
// the rounds whose page did not hold that employee alone, or whose print failed.
int printRounds(const std::filesystem::path& data, const std::string& employee, const std::string& other,
                int rounds) {
    app::RecordingMessages messages;
    render::PrinterChoice printer;
    app::PrintingReportEngine engine{data, messages, printer};
    engine.setTemplatePath("Monthly.rpt");
    engine.setPreviewTitle(kMonthlyTitle);
    engine.setDestination(0);
    const ReportRecord record = monthlyRecord(employee, ReportLanguage::English);
    int wrong = 0;
    for (int round = 0; round < rounds; ++round) {
        try {
            engine.setRows(ReportFeedStore(reportFeedFile(data)).editSingleRow("IRP5Mon", record));
        } catch (const std::exception& e) {
            ADD_FAILURE() << employee << ", round " << round << ": " << e.what();
            ++wrong;
            continue;
        }
        engine.run();
        const std::vector<app::ReportPreview*> previews = engine.openPreviews();
        if (previews.size() != 1) {
            ADD_FAILURE() << employee << ", round " << round << ": " << previews.size() << " previews";
            ++wrong;
            continue;
        }
        const std::string html = exportedHtml(*previews.front(), data / (employee + ".html"));
        if (html.find(employee) == std::string::npos || html.find(other) != std::string::npos) {
            ADD_FAILURE() << employee << ", round " << round << " shows another page";
            ++wrong;
        }
        previews.front()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return wrong;
}

// Two clerks print from one data folder at the same moment, each in a program of their own:
// every preview shows the clerk's own employee and no print fails on the other's. The test
// starts its second program as this test in a child process; KALVINO_PRINT_ROUNDS sets the
// rounds (tests/stress runs 100).
TEST_F(ReportEngine, TwoProgramsPrintingAtOnceEachShowTheirOwnEmployee) {
    const int rounds = qEnvironmentVariableIsSet("KALVINO_PRINT_ROUNDS")
                           ? qEnvironmentVariableIntValue("KALVINO_PRINT_ROUNDS")
                           : 15;
    const auto meet = [](const std::filesystem::path& data, const char* mine, const char* theirs) {
        std::ofstream(data / mine) << "ready";
        QElapsedTimer waited;
        waited.start();
        while (!std::filesystem::exists(data / theirs) && waited.elapsed() < 120000)
            QThread::msleep(10);
        return std::filesystem::exists(data / theirs);
    };
    if (const QByteArray peer = qgetenv("KALVINO_PRINT_PEER"); !peer.isEmpty()) {
        const std::filesystem::path data = peer.toStdString();
        ASSERT_TRUE(meet(data, "second.ready", "first.ready"));
        EXPECT_EQ(printRounds(data, "Other Clerk", "Anele Mine", rounds), 0);
        return;
    }
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KALVINO_PRINT_PEER", QString::fromStdString(dir.path().string()));
    environment.insert("KALVINO_PRINT_ROUNDS", QString::number(rounds));
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=%1.%2").arg(self->test_suite_name(), self->name())});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(meet(dir.path(), "first.ready", "second.ready")) << second.readAll().toStdString();
    EXPECT_EQ(printRounds(dir.path(), "Anele Mine", "Other Clerk", rounds), 0);
    ASSERT_TRUE(second.waitForFinished(300000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
}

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
             const std::string html = fileText(f.string() + ".html");
             EXPECT_NE(html.find("Vir : Thandi &lt;b&gt;&amp;&quot;x&quot;"), std::string::npos) << html;
             EXPECT_NE(html.find("25 000.00"), std::string::npos);
         }},
        {app::ReportPreview::odtFilter(), "report.odt",
         [](const std::filesystem::path& f) { EXPECT_EQ(fileText(f).substr(0, 2), "PK"); }},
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

// The preview fits the screen it opens on, however tall its page; Escape and Ctrl+W close it.
TEST_F(ReportEngine, ThePreviewFitsTheScreenAndClosesWithEscapeOrCtrlW) {
    writeMonthly(ReportLanguage::English);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        run("Monthly.rpt", 0);
        app::ReportPreview* preview = onlyPreview();
        ASSERT_NE(preview, nullptr);
        showActive(preview);
        const QRect area = app::usableScreenArea(preview);
        const QRect g = preview->frameGeometry();
        EXPECT_TRUE(area.contains(g))
            << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in " << area.width() << "x"
            << area.height() << " min " << preview->minimumSizeHint().width() << "x"
            << preview->minimumSizeHint().height();
        QTest::keySequence(preview, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(engine.openPreviews().empty()) << key.toString().toStdString();
    }
}

TEST_F(ReportEngine, CtrlPInThePreviewPrints) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here: the print dialog would open";
    writeMonthly(ReportLanguage::English);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    showActive(preview);
    QTest::keySequence(preview, QKeySequence(Qt::CTRL | Qt::Key_P));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, render::noPrinterMessage());
}

// The extension typed decides the format, whatever the type list shows; a name without one
// takes the list's.
TEST_F(ReportEngine, ANameTypedWithAnExtensionIsExportedInThatFormat) {
    writeMonthly(ReportLanguage::English);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    using P = app::ReportPreview;
    const struct {
        const char* typed;
        QString filter;
        const char* written;
        const char* opening; // the first bytes of the format
    } cases[] = {
        {"annual.html", P::pdfFilter(), "annual.html", "<!DOCTYPE html>"},
        {"annual.htm", P::odtFilter(), "annual.htm", "<!DOCTYPE html>"},
        {"annual.odt", P::htmlFilter(), "annual.odt", "PK"},
        {"annual.pdf", P::htmlFilter(), "annual.pdf", "%PDF"},
        {"ANNUAL.HTML", P::pdfFilter(), "ANNUAL.HTML", "<!DOCTYPE html>"},
        {"plain", P::htmlFilter(), "plain.html", "<!DOCTYPE html>"},
        {"plain", P::odtFilter(), "plain.odt", "PK"},
        {"plain", P::pdfFilter(), "plain.pdf", "%PDF"},
        {"plain.txt", QString(), "plain.txt.pdf", "%PDF"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path folder = dir / c.typed / "";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(preview->exportTo(QString::fromStdString((folder / c.typed).string()), c.filter))
            << c.typed;
        EXPECT_LT(fileText(folder / c.written).find(c.opening), 8u) << c.typed << " as " << c.written;
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The save dialog asks only of the name as typed: one that takes its extension here and then
// names a file already there is replaced only when the clerk says so.
TEST_F(ReportEngine, ANameWithoutExtensionAsksBeforeReplacingAFile) {
    writeMonthly(ReportLanguage::English);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    const std::filesystem::path kept = dir / "payslip.pdf";
    std::ofstream(kept) << "last month's";
    std::vector<QString> asked;
    bool answer = false;
    preview->setReplaceQuestion([&](QWidget*, const QString& file) {
        asked.push_back(file);
        return answer;
    });
    const QString typed = QString::fromStdString((dir / "payslip").string());
    EXPECT_FALSE(preview->exportTo(typed, app::ReportPreview::pdfFilter()));
    EXPECT_EQ(fileText(kept), "last month's");
    answer = true;
    EXPECT_TRUE(preview->exportTo(typed, app::ReportPreview::pdfFilter()));
    EXPECT_LT(fileText(kept).find("%PDF"), 8u);
    EXPECT_EQ(asked, (std::vector<QString>(2, typed + ".pdf")));
    // A name typed whole was asked about by the dialog itself.
    EXPECT_TRUE(preview->exportTo(typed + ".pdf", app::ReportPreview::pdfFilter()));
    EXPECT_EQ(asked.size(), 2u);
}

// An exported PDF's title names the report and the employee, not the preview window's caption.
TEST_F(ReportEngine, AnExportedPdfIsTitledWithTheReportAndTheEmployee) {
    writeMonthly(ReportLanguage::English);
    engine.setEmployee("Thandi Nkosi");
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->exportTo(QString::fromStdString((dir / "titled.pdf").string()), QString()));
    const std::string info = (dir / "titled.txt").string();
    const std::string command = "pdfinfo '" + (dir / "titled.pdf").string() + "' > '" + info + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = fileText(info);
    const std::size_t title = text.find("Title:");
    ASSERT_NE(title, std::string::npos) << text;
    EXPECT_EQ(QString::fromStdString(text.substr(title + 6, text.find('\n', title) - title - 6)).trimmed(),
              QString::fromUtf8("Monthly Check \u2013 Thandi Nkosi"));
}

// The OpenDocument text's tables are as wide as the page's text (A4 less 15 mm a side: 180 mm,
// 510.2 points), their columns in points rather than per cent.
TEST_F(ReportEngine, TheOdtExportsTablesTakeThePageWidth) {
    writeMonthly(ReportLanguage::English);
    run("Monthly.rpt", 0);
    app::ReportPreview* preview = onlyPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->exportTo(QString::fromStdString((dir / "wide.odt").string()), QString()));
    const std::string content = (dir / "content.xml").string();
    const std::string command =
        "unzip -p '" + (dir / "wide.odt").string() + "' content.xml > '" + content + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QString xml = QString::fromStdString(fileText(content));
    const QRegularExpression tableWidth(R"(<style:table-properties[^>]*style:width="([0-9.]+)pt")");
    int tables = 0;
    for (const QRegularExpressionMatch& m : tableWidth.globalMatch(xml)) {
        ++tables;
        EXPECT_NEAR(m.captured(1).toDouble(), 180 / 25.4 * 72, 0.5);
    }
    EXPECT_GE(tables, 1);
    EXPECT_FALSE(xml.contains(QRegularExpression(R"(column-width="[0-9.]+%")")));
}

// Printer Setup and the preview's print dialog offer printers only: no "print to file" that the
// program would not honour.
TEST(PrintDialogTest, OffersNoPrintToFile) {
    QPrinter printer;
    auto fileChoice = [&](bool printersOnly) {
        QPrintDialog dialog(&printer);
        if (printersOnly)
            app::offerPrintersOnly(dialog);
        dialog.show();
        bool offered = false;
        for (const QComboBox* list : dialog.findChildren<QComboBox*>())
            for (int i = 0; i < list->count(); ++i)
                offered = offered || list->itemText(i).contains("File", Qt::CaseInsensitive);
        dialog.reject();
        return offered;
    };
    EXPECT_TRUE(fileChoice(false)) << "the plain dialog offers it, so the check can see it";
    EXPECT_FALSE(fileChoice(true));
}

} // namespace
} // namespace kalvino::test
