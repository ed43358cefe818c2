// The four period windows print through the shared print panel: what they write into the
// report-feed file and what they ask of the report engine.
#include "app/app_fixture.hpp"
#include "app/period/frmAnnual.hpp"
#include "app/period/frmDaily.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/period/frmWeekly.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/templates.hpp"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kalvino::test {
namespace {

// Each case gives one period window's factory, the report-feed table and template it prints to,
// the name label it should show, the object names of its age, salary, medical and tax-result
// controls, and the report heading expected in English and in Afrikaans.
struct PeriodCase {
    const char* window;
    std::function<std::unique_ptr<app::CalculatorWindow>(app::AppContext&)> make;
    const char* table;
    const char* reportFile;
    const char* nameLabel;
    const char* age;
    const char* salary;
    const char* medical;
    const char* tax; // the result the record's TotalNum shows
    const char* english;
    const char* afrikaans;
};

// Names the case in test listings.
void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.window;
}

// Wraps each window class in a factory of one shared type, so that the four different classes fit
// in one array of cases.
template <typename W> std::function<std::unique_ptr<app::CalculatorWindow>(app::AppContext&)> maker() {
    return [](app::AppContext& c) { return std::make_unique<W>(c); };
}

// Control names differ per window, for example the salary is silgEdit10 on frmMonthly but
// sidbEdit2 on frmWeekly, so tests look controls up through the case. The monthly name label keeps
// a trailing space that the others lack.
const PeriodCase kCases[] = {
    {"frmAnnual", maker<app::frmAnnual>(), "IRP5Ann", "Annual.rpt", "Employee name :", "silgEdit1",
     "silgEdit2", "silgEdit5", "numAns(2)", "Annual Check", "Jaarlikse Inkomste"},
    {"frmMonthly", maker<app::frmMonthly>(), "IRP5Mon", "Monthly.rpt", "Employee name : ", "silgEdit9",
     "silgEdit10", "silgEdit15", "numMAns", "Monthly Check", "Maandelikse Inkomste"},
    {"frmWeekly", maker<app::frmWeekly>(), "IRP5Week", "Weekly.rpt", "Employee name :", "silgEdit14",
     "sidbEdit2", "silgEdit18", "sidbEdit1", "Weekly Check", "Weeklikse Inkomste"},
    {"frmDaily", maker<app::frmDaily>(), "IRP5Day", "Daily.rpt", "Employee name :", "silgEdit23", "sidbEdit1",
     "silgEdit24", "sidbEdit2", "Daily Check", "Daaglikse Inkomste"},
};

// open() must run before the helpers that use the window. row() takes the first row of the case's
// table and throws if there is none. text() and number() throw if a field holds the other variant
// type.
struct PeriodPrint : AppFixture, ::testing::WithParamInterface<PeriodCase> {
    std::unique_ptr<app::CalculatorWindow> window;

    void open() {
        window = GetParam().make(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    void type(const char* name, const QString& text) { typeIn(window.get(), name, text); }
    void click(const char* name) { clickOn(window.get(), name); }
    ReportRecord row() {
        return ReportFeedStore(reportFeedFile(dir.path())).readRows(GetParam().table).at(0);
    }
    static std::string text(const ReportRecord& r, const char* field) {
        return std::get<std::string>(*r.find(field));
    }
    static double number(const ReportRecord& r, const char* field) {
        return std::get<double>(*r.find(field));
    }
    // mid(3) drops the first three characters of the window name, so "frmAnnual" gives "Annual"
    // and the title matches what the engine is told.
    static QString title() {
        return QString(GetParam().window).mid(3) +
               " - To export printout click on the suitcase button or goto Help";
    }
};

// Each window is printed twice. The first print uses Option2 and View/Export, which gives
// Afrikaans, language 1, and destination 0. The second uses Option1 and print directly, which
// gives English, language 0, and destination 1.
TEST_P(PeriodPrint, PrintsToThePreviewAndThePrinterInEitherLanguage) {
    const PeriodCase& c = GetParam();
    open();
    type(c.age, "30");
    type(c.salary, "20000");
    click("cmdCalculate");
    const QString tax = control<QLineEdit>(window.get(), c.tax)->text();

    auto* panel = control<QWidget>(window.get(), "fraPrint");
    EXPECT_FALSE(panel->isVisible());
    click("cmdPrint");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(control<QRadioButton>(window.get(), "Option1")->isChecked());
    EXPECT_EQ(window->fraPrint->nameLabel->text(), c.nameLabel);
    EXPECT_EQ(control<QPushButton>(window.get(), "cmdPD")->text(), "P&rint directly to printer");
    EXPECT_EQ(control<QPushButton>(window.get(), "cmdVR")->text(), "&View/Export report");
    type("Text1", "Nomvula <b>&\"x\" Mokoena");
    click("Option2");
    click("cmdVR");

    // A preview run sets the template, the title and the destination, in that order, before run.
    // The direct print below sets no title.
    EXPECT_EQ(reports.calls(), (std::vector<QString>{QString("template ") + c.reportFile, "title " + title(),
                                                     "destination 0", "run"}));
    EXPECT_EQ(state.ReportDestination, 0);
    EXPECT_EQ(state.PrintLanguage, 1);
    EXPECT_FALSE(panel->isVisible());
    ReportRecord written = row();
    EXPECT_EQ(text(written, "TypeAM"), c.afrikaans);
    EXPECT_EQ(text(written, "Employee"), "Vir : Nomvula <b>&\"x\" Mokoena");
    EXPECT_EQ(number(written, "SalNum"), 20000);
    EXPECT_EQ(QString::fromStdString(formatAmount(number(written, "TotalNum"))), tax);

    // A changed input printed without Calculate is calculated first: the report is of the new
    // input and its own figures, which the window now shows too.
    type(c.salary, "300000");
    // Clearing the recorded calls lets the next check see only the second print.
    reports.clear();
    click("cmdPrint");
    click("Option1");
    click("cmdPD");
    EXPECT_EQ(reports.calls(),
              (std::vector<QString>{QString("template ") + c.reportFile, "destination 1", "run"}));
    EXPECT_EQ(state.ReportDestination, 1);
    EXPECT_EQ(state.PrintLanguage, 0);
    written = row();
    EXPECT_EQ(text(written, "TypeAM"), c.english);
    EXPECT_EQ(text(written, "Employee"), " For : Nomvula <b>&\"x\" Mokoena");
    EXPECT_EQ(number(written, "SalNum"), 300000);
    const QString taxNow = control<QLineEdit>(window.get(), c.tax)->text();
    EXPECT_NE(taxNow, tax);
    EXPECT_EQ(QString::fromStdString(formatAmount(number(written, "TotalNum"))), taxNow);
    EXPECT_TRUE(messages.shown().empty());
}

// The name field stops at 50 characters. Cancelling hides the panel and never creates the
// report-feed file.
TEST_P(PeriodPrint, CancelPrintsNothingAndTheNameTakesFiftyCharacters) {
    open();
    click("cmdPrint");
    type("Text1", QString(60, 'N'));
    EXPECT_EQ(control<QLineEdit>(window.get(), "Text1")->text().size(), 50);
    click("cmdCancel");
    EXPECT_FALSE(control<QWidget>(window.get(), "fraPrint")->isVisible());
    EXPECT_TRUE(reports.calls().empty());
    EXPECT_FALSE(std::filesystem::exists(reportFeedFile(dir.path())));
}

// The medical amount printed is the one the calculation held: nothing below 65, also when typed
// after the last Calculate (the print calculates first), the amount typed from 65.
TEST_P(PeriodPrint, PrintsTheMedicalAmountTheCalculationHeld) {
    // Each call to printed() opens the panel, asks for View/Export, and reads MedExpNum back from
    // the feed. At age 40 both 500 and a later, uncalculated 600 print as 0. At age 70 the typed
    // 600 is printed.
    const PeriodCase& c = GetParam();
    open();
    auto printed = [&] {
        click("cmdPrint");
        click("cmdVR");
        return number(row(), "MedExpNum");
    };
    type(c.age, "40");
    type(c.medical, "500");
    click("cmdCalculate");
    EXPECT_EQ(printed(), 0);
    type(c.medical, "600");
    EXPECT_EQ(printed(), 0);
    type(c.age, "70");
    type(c.medical, "600");
    EXPECT_EQ(printed(), 600);
}

// Writing plain text over the feed file makes it unreadable. The print then shows one error naming
// that path, calls no run, and still closes the panel.
TEST_P(PeriodPrint, AnUnusableReportFileIsToldAndNothingRuns) {
    open();
    std::ofstream(reportFeedFile(dir.path())) << "not a database";
    click("cmdPrint");
    click("cmdVR");
    EXPECT_TRUE(reports.runs().empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QString::fromStdString(reportFeedFile(dir.path()).string())));
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
    EXPECT_FALSE(control<QWidget>(window.get(), "fraPrint")->isVisible());
}

// Each instantiation is named after its window, so a test shows up as, for example,
// PeriodWindows/PeriodPrint.CancelPrintsNothingAndTheNameTakesFiftyCharacters/frmDaily.
INSTANTIATE_TEST_SUITE_P(PeriodWindows, PeriodPrint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

} // namespace
} // namespace kalvino::test
