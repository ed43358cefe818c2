#include "app/app_fixture.hpp"
#include "app/batch/BatchWindow.hpp"
#include "app/shell/MDIForm1.hpp"
#include "app/shell/shell_fixture.hpp"
#include "engine/report/templates.hpp"
#include "records/batch.hpp"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <fstream>
#include <sstream>

namespace kalvino::test {
namespace {

using app::BatchWindow;

struct BatchWindowTest : AppFixture {
    std::unique_ptr<BatchWindow> window;

    void SetUp() override {
        window = std::make_unique<BatchWindow>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string file = (dir.path() / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // Runs the window's work to its end, the window's event loop going on meanwhile.
    void waitForWork(bool started) {
        ASSERT_TRUE(started);
        QSignalSpy ended(window.get(), &BatchWindow::workEnded);
        ASSERT_TRUE(ended.wait(120000));
        EXPECT_FALSE(window->running());
    }
    void computeFile(const char* calculator, const std::string& file) {
        window->choose(QString::fromLatin1(calculator), QString::fromStdString(file));
        waitForWork(window->compute());
    }
    // kalvino-calc on the same file and data folder: its exit status and standard output.
    std::pair<int, std::string> kalvinoCalc(const QStringList& arguments) {
        QProcess calc;
        calc.start(QStringLiteral(KALVINO_CALC),
                   arguments + QStringList{QStringLiteral("--data-dir"),
                                           QString::fromStdString(dir.path().string())});
        EXPECT_TRUE(calc.waitForFinished(120000));
        return {calc.exitCode(), calc.readAllStandardOutput().toStdString()};
    }
    QString cell(int row, const char* column) {
        const auto& columns = window->model()->table().columns;
        const auto at = std::find(columns.begin(), columns.end(), column) - columns.begin();
        return window->model()->index(row, static_cast<int>(at)).data().toString();
    }
};

const char* const kPayroll = "employee,age,salary,pension_contributions\n"
                             "Thandi Nkosi,34,25000,1500\n"
                             "Johan Botha,41,abc,0\n"
                             "Pieter de Wet,58,100000,6000\n"
                             ",29,9000,0\n";

// A small payroll through the window: the table beside the inputs with the rejected row marked,
// the saved results byte for byte what kalvino-calc writes, sorting by number, and one report
// per good record under kalvino-calc's file names.
TEST_F(BatchWindowTest, AComputedPayrollIsKalvinoCalcsToTheByte) {
    const std::string file = write("payroll.csv", kPayroll);
    computeFile("monthly", file);

    ASSERT_EQ(window->model()->rowCount(), 4);
    EXPECT_EQ(cell(1, "line"), "3");
    EXPECT_EQ(cell(1, "ok"), "false");
    EXPECT_FALSE(window->model()->index(1, 0).data(Qt::BackgroundRole).isNull());
    EXPECT_TRUE(window->model()->index(0, 0).data(Qt::BackgroundRole).isNull());
    EXPECT_TRUE(
        window->model()->index(1, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("salary")));
    EXPECT_EQ(cell(0, "salary"), "25000");
    // The figures as the windows show them; the status counts the good records and the rejected.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{1,3}( \\d{3})*\\.\\d{2}$")).match(cell(0, "tax")).hasMatch())
        << cell(0, "tax").toStdString();
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("3 records computed, 1 rejected."));

    const std::string saved = (dir.path() / "results.csv").string();
    ASSERT_TRUE(window->saveResults(QString::fromStdString(saved)));
    std::istringstream in(fileText(file));
    std::ostringstream out;
    EXPECT_EQ(records::runBatch(*records::findCalculator("monthly"), in, out, records::Format::Csv,
                                context.settings.load()),
              1);
    EXPECT_EQ(fileText(saved), out.str());
    const auto [status, calcOut] =
        kalvinoCalc({QStringLiteral("monthly"), QStringLiteral("--format"), QStringLiteral("csv"),
                     QStringLiteral("--in"), QString::fromStdString(file)});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fileText(saved), calcOut);

    // By salary, as numbers: 9 000 before 25 000 before 100 000; the rejected text last.
    const int salary = static_cast<int>(std::find(window->model()->table().columns.begin(),
                                                  window->model()->table().columns.end(), "salary") -
                                        window->model()->table().columns.begin());
    window->tblResults->sortByColumn(salary, Qt::AscendingOrder);
    EXPECT_EQ((QStringList{cell(0, "line"), cell(1, "line"), cell(2, "line"), cell(3, "line")}),
              (QStringList{"5", "2", "4", "3"}));
    window->tblResults->sortByColumn(salary, Qt::DescendingOrder);
    EXPECT_EQ(cell(0, "line"), "3");
    EXPECT_EQ(cell(1, "line"), "4");

    const QString printed = QString::fromStdString((dir.path() / "printed").string());
    QDir().mkpath(printed);
    waitForWork(window->printAll(printed));
    const QStringList files = QDir(printed).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"0002-Thandi_Nkosi.pdf", "0004-Pieter_de_Wet.pdf", "0005.pdf"}));
    for (const QString& f : files)
        EXPECT_TRUE(fileText((printed + QLatin1Char('/') + f).toStdString()).starts_with("%PDF"));
    const QString byCalc = QString::fromStdString((dir.path() / "by-calc").string());
    kalvinoCalc({QStringLiteral("monthly"), QStringLiteral("--format"), QStringLiteral("csv"),
                 QStringLiteral("--in"), QString::fromStdString(file), QStringLiteral("--report-dir"),
                 byCalc});
    EXPECT_EQ(QDir(byCalc).entryList(QDir::Files, QDir::Name), files);
}

// The employer's return stands under the table with kalvino-calc's totals, and prints for the
// employer, period and language chosen in its panel.
TEST_F(BatchWindowTest, TheReturnStandsUnderTheTableAndPrintsForThePeriodChosen) {
    const std::string file = write("payroll.csv", kPayroll);
    computeFile("monthly", file);
    ASSERT_TRUE(window->employerReturn().has_value());
    EXPECT_EQ(window->employerReturn()->employees(), 3);
    EXPECT_EQ(window->employerReturn()->rejectedLines(), std::vector<int>{3});
    const std::string summary = (dir.path() / "return.json").string();
    kalvinoCalc({QStringLiteral("monthly"), QStringLiteral("--format"), QStringLiteral("jsonl"),
                 QStringLiteral("--summary"), QString::fromStdString(summary), QStringLiteral("--in"),
                 QString::fromStdString(write("payroll.jsonl", "\n{\"age\":34,\"salary\":25000,"
                                                               "\"pension_contributions\":1500}\n"
                                                               "{\"salary\":\"abc\"}\n"
                                                               "{\"age\":58,\"salary\":100000,"
                                                               "\"pension_contributions\":6000}\n"
                                                               "{\"age\":29,\"salary\":9000}\n"))});
    // The same records a line lower, as the CSV header puts them: the same return to the byte.
    EXPECT_EQ(returnJson(*window->employerReturn(), "monthly"), fileText(summary));
    const double total = static_cast<double>(window->employerReturn()->totalPayable()) / 100.0;
    const QString shown =
        QString::fromStdString(formatAmount(total)).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    EXPECT_TRUE(window->lblReturn->isVisible());
    EXPECT_TRUE(window->lblReturn->text().contains(shown)) << window->lblReturn->text().toStdString();
    EXPECT_TRUE(window->lblReturn->text().contains(QStringLiteral("Line 3 rejected")))
        << window->lblReturn->text().toStdString();

    ASSERT_TRUE(window->cmdPrintReturn->isEnabled());
    window->cmdPrintReturn->click();
    ASSERT_TRUE(window->fraReturn->isVisible());
    window->fraReturn->nameEntry->setText(QStringLiteral("Ubuntu Traders"));
    window->cboPeriod->setCurrentIndex(5);
    window->fraReturn->Option2->setChecked(true);
    reports.clear();
    window->fraReturn->cmdVR->click();
    EXPECT_FALSE(window->fraReturn->isVisible());
    ASSERT_EQ(reports.runs().size(), 1U);
    const auto& run = reports.runs().front();
    EXPECT_EQ(run.templatePath, QStringLiteral("EmpReturn.rpt"));
    EXPECT_EQ(run.previewTitle, QStringLiteral("Maandelikse opgawe"));
    EXPECT_EQ(run.destination, 0);
    ASSERT_EQ(run.rows.size(), 1U);
    EXPECT_EQ(std::get<std::string>(*run.rows[0].find("Employer")), "Ubuntu Traders");
    EXPECT_EQ(std::get<std::string>(*run.rows[0].find("Period")), "Augustus 2011");
    EXPECT_EQ(std::get<double>(*run.rows[0].find("TotalNum")), total);
    // The printed page renders from the program's own template.
    const std::string html =
        renderReport("EmpReturn.rpt", templateDirectories(dir.path()), run.rows, "31/08/2011");
    EXPECT_NE(html.find("Ubuntu Traders"), std::string::npos);
    EXPECT_NE(html.find(formatAmount(total)), std::string::npos);
}

// JSONL: blank lines are skipped as kalvino-calc skips them, each row keeps its line, and the
// saved results are kalvino-calc's.
TEST_F(BatchWindowTest, JsonLinesKeepTheirLineNumbers) {
    const std::string file =
        write("houses.jsonl", "{\"salary\": 300000, \"rooms\": 4}\n"
                              "\n"
                              "{\"salary\": 200000, \"months\": 13}\n"
                              "{\"salary\": 150000, \"accommodation\": \"furnished\"}\n");
    computeFile("company-house", file);
    ASSERT_EQ(window->model()->rowCount(), 3);
    EXPECT_EQ((QStringList{cell(0, "line"), cell(1, "line"), cell(2, "line")}), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(cell(1, "ok"), "false");
    EXPECT_EQ(cell(0, "record"), "{\"salary\": 300000, \"rooms\": 4}");
    // A company house adds nothing to an employer's return.
    EXPECT_TRUE(window->lblReturn->isHidden());
    EXPECT_FALSE(window->cmdPrintReturn->isEnabled());
    EXPECT_FALSE(window->printReturn());
    const std::string saved = (dir.path() / "results.jsonl").string();
    ASSERT_TRUE(window->saveResults(QString::fromStdString(saved)));
    EXPECT_EQ(fileText(saved), kalvinoCalc({QStringLiteral("company-house"), QStringLiteral("--in"),
                                            QString::fromStdString(file)})
                                   .second);
    // Never over the records they were computed from, however the name is spelt.
    const std::string records = fileText(file);
    EXPECT_FALSE(window->saveResults(QString::fromStdString((dir.path() / "." / "houses.jsonl").string())));
    EXPECT_EQ(fileText(file), records);
}

// Cancel stops a long payroll: what was computed shows, and results that are not the whole
// payroll are not saved as if they were.
TEST_F(BatchWindowTest, CancelStopsTheRunAndKeepsPartialResultsFromBeingSaved) {
    std::string records;
    const int total = 40000;
    for (int k = 0; k < total; ++k)
        records += "{\"salary\": " + std::to_string(10000 + k) + "}\n";
    window->choose(QStringLiteral("monthly"), QString::fromStdString(write("long.jsonl", records)));
    const bool started = window->compute();
    EXPECT_TRUE(window->running());
    EXPECT_FALSE(window->cmdCompute->isEnabled());
    EXPECT_TRUE(window->cmdCancel->isEnabled());
    window->cmdCancel->click();
    waitForWork(started);
    EXPECT_LT(window->model()->rowCount(), total);
    EXPECT_TRUE(window->lblStatus->text().startsWith(QStringLiteral("Stopped")));
    EXPECT_FALSE(window->cmdSaveResults->isEnabled());
    EXPECT_FALSE(window->saveResults(QString::fromStdString((dir.path() / "partial.jsonl").string())));
    EXPECT_FALSE(window->employerReturn().has_value());
    EXPECT_FALSE(window->cmdPrintReturn->isEnabled());
    EXPECT_TRUE(window->cmdCompute->isEnabled());
}

// A file that cannot be read as a whole is told, and nothing is computed.
TEST_F(BatchWindowTest, ABrokenCsvHeaderIsToldAndNothingComputed) {
    computeFile("monthly", write("broken.csv", "sal\"ary,age\n1,2\n"));
    EXPECT_EQ(window->model()->rowCount(), 0);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("CSV")));
    EXPECT_FALSE(window->cmdSaveResults->isEnabled());
}

// The PDF without the moment it was made: two prints of one report compare equal.
std::string withoutDate(std::string pdf) {
    for (std::size_t at = pdf.find("/CreationDate"); at != std::string::npos;
         at = pdf.find("/CreationDate", at)) {
        const std::size_t end = pdf.find(')', at);
        pdf.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return pdf;
}

// The table, Save results and Print all are of one run: a Setup saved afterwards marks the table
// as computed with the settings before and offers Compute, and Print all still prints each record
// with the settings its figures were computed with.
TEST_F(BatchWindowTest, PrintAllKeepsTheSettingsOfTheRunAfterASetupIsSaved) {
    const std::string file = write("payroll.csv", kPayroll);
    computeFile("monthly", file);
    const kalvino::Setup computed = context.settings.load();
    const QString before = QString::fromStdString((dir.path() / "before").string());
    QDir().mkpath(before);
    waitForWork(window->printAll(before));

    kalvino::Setup changed = computed;
    changed.SkillLevy = 2;
    context.settings.saveAll(changed);
    EXPECT_TRUE(window->settingsChangedSince());
    EXPECT_EQ(window->computedSettings(), computed);
    EXPECT_TRUE(window->lblStatus->text().contains(QStringLiteral("Compute again")))
        << window->lblStatus->text().toStdString();
    EXPECT_TRUE(window->cmdCompute->hasFocus());

    const QString after = QString::fromStdString((dir.path() / "after").string());
    QDir().mkpath(after);
    waitForWork(window->printAll(after));
    const QStringList files = QDir(before).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(QDir(after).entryList(QDir::Files, QDir::Name), files);
    for (const QString& f : files)
        EXPECT_EQ(withoutDate(fileText((before + '/' + f).toStdString())),
                  withoutDate(fileText((after + '/' + f).toStdString())))
            << f.toStdString();

    // Computed again, the table takes the new settings.
    computeFile("monthly", file);
    EXPECT_FALSE(window->settingsChangedSince());
    EXPECT_EQ(window->computedSettings(), changed);
}

// The columns carry the window's captions (the record's key in the tip); choosing another
// calculator puts the table of the last one away; the return's periods are named in the language
// it prints in.
TEST_F(BatchWindowTest, ColumnsAreCaptionedAndTheTableGoesWithItsCalculator) {
    computeFile("monthly", write("payroll.csv", kPayroll));
    const auto header = [this](const char* key, int role) {
        const auto& columns = window->model()->table().columns;
        const int at = static_cast<int>(std::find(columns.begin(), columns.end(), key) - columns.begin());
        return window->model()->headerData(at, Qt::Horizontal, role).toString();
    };
    EXPECT_EQ(header("salary", Qt::DisplayRole), "Remuneration/salary");
    EXPECT_EQ(header("salary", Qt::ToolTipRole), "salary");
    EXPECT_EQ(header("employee", Qt::DisplayRole), "Employee name");
    EXPECT_EQ(header("uif_employee", Qt::DisplayRole), "UIF contribution Employee");

    // An ampersand a caption shows stays; its tab becomes a blank.
    computeFile("company-car", write("cars.csv", "employee,price,fuel_reimbursed\nA Person,200000,0\n"));
    EXPECT_EQ(header("fuel_expenses", Qt::DisplayRole), "Less fuel & expenses");
    EXPECT_EQ(header("fuel_reimbursed", Qt::DisplayRole), "Fuel expenses reimbursement by employer");

    // Two figures sharing the window's caption are told apart by their keys.
    computeFile("car-comparison", write("compare.csv", "present_taxable_income\n100000\n"));
    EXPECT_EQ(header("tax_with_company_car", Qt::DisplayRole), "Tax commitment (tax_with_company_car)");
    EXPECT_EQ(header("tax_with_travel_allowance", Qt::DisplayRole),
              "Tax commitment (tax_with_travel_allowance)");
    EXPECT_EQ(header("present_tax", Qt::DisplayRole), "Present tax commitment");
    computeFile("monthly", write("payroll.csv", kPayroll));

    window->fraReturn->Option2->setChecked(true);
    EXPECT_EQ(window->cboPeriod->itemText(5), "Augustus 2011");
    window->fraReturn->Option1->setChecked(true);
    EXPECT_EQ(window->cboPeriod->itemText(5), "August 2011");

    window->cboCalculator->setCurrentIndex(window->cboCalculator->findData(QStringLiteral("annual")));
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_FALSE(window->cmdSaveResults->isEnabled());
    EXPECT_FALSE(window->cmdPrintAll->isEnabled());
    EXPECT_FALSE(window->cmdPrintReturn->isEnabled());
}

// File → "Batch from spreadsheet…" opens the window inside the main window, once.
struct BatchMenu : ShellFixture {};

TEST_F(BatchMenu, TheFileMenuOpensTheBatchWindowOnce) {
    app::MDIForm1 main(context, platform());
    QAction* item = main.findChild<QAction*>(QStringLiteral("mnuBatch"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(main.mnuFile->actions().contains(item));
    item->trigger();
    auto* batch = qobject_cast<BatchWindow*>(main.child(QLatin1String(BatchWindow::kName)));
    ASSERT_NE(batch, nullptr);
    EXPECT_GT(batch->cboCalculator->count(), 0);
    EXPECT_GE(batch->cboCalculator->findData(QStringLiteral("package")), 0);
    item->trigger();
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);
}

} // namespace
} // namespace kalvino::test
