// The batch window's "Year end…": months read from the files' names, the certificates and the
// reconciliation as kalvino-calc year-end makes them, what does not balance marked, the prints
// and the import file.
#include "app/app_fixture.hpp"
#include "app/batch/BatchWindow.hpp"
#include "app/batch/YearEndWindow.hpp"
#include "engine/payroll/year_end_report.hpp"

#include <fstream>

namespace kalvino::test {
namespace {

using app::YearEndWindow;

// Each test runs against what SetUp writes to the temporary directory: a staff list of two
// employees, where E2 has an empty tax number, and a folder of three month files plus one file
// that names no month.
struct YearEndWindowTest : AppFixture {
    std::unique_ptr<YearEndWindow> window;

    void SetUp() override {
        window = std::make_unique<YearEndWindow>(context);
        // std::ofstream does not create folders, so without this line the month files below would
        // never be written.
        std::filesystem::create_directories(dir.path() / "months");
        std::ofstream(dir.path() / "staff.csv")
            << "employee_number,surname,first_names,initials,id_number,birth_date,tax_number\n"
               "E1,Botha,Anna,A,8001015009087,01/01/1980,0001339050\n"
               "E2,Naidoo,Priya,P,9003035009088,03/03/1990,\n";
        // Three months by name in two languages and by number; a file that gives no month.
        const char* const files[][2] = {
            {"March.csv", "03/2011"}, {"payroll 2011-04.csv", "04/2011"}, {"Mei.csv", "05/2011"}};
        // Each month file pays E1 20000 and E2 3000, from the 1st to the 28th of its month. Over
        // three months E1 comes to 3 × 20000 = 60000, the figure the first test checks.
        for (const auto& [name, month] : files)
            std::ofstream(dir.path() / "months" / name)
                << "employee_number,age,salary,start_date,end_date\nE1,40,20000,01/" << month << ",28/"
                << month << "\nE2,30,3000,01/" << month << ",28/" << month << "\n";
        // notes.csv names no month, and the tests expect it to add no row: the months table holds
        // 3.
        std::ofstream(dir.path() / "months" / "notes.csv") << "nothing\n";
    }
    // Returns the last message shown, or "" when none was shown, so a failed assertion can print
    // why the window refused a step.
    std::string told() const { return messages.shown().empty() ? "" : messages.last().text.toStdString(); }
    QString path(const char* name) { return QString::fromStdString((dir.path() / name).string()); }
    // Loading the employer file must succeed, because the first test reads the PAYE reference and
    // address back from the window's fields.
    void fillEmployer() {
        std::ofstream(dir.path() / "employer.json")
            << R"({"trading_name":"Kalvino Traders","paye_reference":"7000000002","contact_name":"A Clerk",)"
            << R"("contact_phone":"012","address":["1 Main Road"],"postal_code":"0001"})";
        ASSERT_TRUE(window->loadEmployer(path("employer.json")));
    }
};

// The rows come in month order whichever way each file names its month. Column 0 holds the month
// and column 1 the file name.
TEST_F(YearEndWindowTest, MonthsFromTheNamesThenCertificatesAndABalancedReconciliation) {
    fillEmployer();
    EXPECT_EQ(window->txtPayeReference->text(), "7000000002");
    EXPECT_EQ(window->txtAddress->toPlainText(), "1 Main Road");
    window->txtEmployees->setText(path("staff.csv"));
    window->chooseFolder(path("months"));
    ASSERT_EQ(window->tblMonths->rowCount(), 3);
    EXPECT_EQ(window->tblMonths->item(0, 0)->text(), "2011-03");
    EXPECT_EQ(window->tblMonths->item(1, 1)->text(), "payroll 2011-04.csv");
    EXPECT_EQ(window->tblMonths->item(2, 0)->text(), "2011-05");
    // If compute fails, the last message shown is printed with the failure.
    ASSERT_TRUE(window->compute()) << told();
    ASSERT_EQ(window->tblCertificates->rowCount(), 2);
    EXPECT_EQ(window->tblCertificates->item(0, 2)->text(), "IRP5");
    EXPECT_EQ(window->tblCertificates->item(1, 2)->text(), "IT3(a)");
    EXPECT_EQ(window->tblCertificates->item(0, 4)->text(), "60000.00"); // 3601: three months
    EXPECT_TRUE(window->yearEnd()->balances());
    EXPECT_FALSE(window->lblReconciliation->text().contains("does not balance"));

    // Row 1 is E2's IT3(a), so the certificate report's first row must carry that kind.
    window->tblCertificates->selectRow(1);
    ASSERT_TRUE(window->printCertificate());
    ASSERT_TRUE(window->printReconciliation());
    // The two prints are expected as two report runs: the certificate first, then the
    // reconciliation.
    ASSERT_EQ(reports.runs().size(), 2u);
    EXPECT_EQ(reports.runs()[0].templatePath, kCertificateReportFile);
    EXPECT_EQ(std::get<std::string>(*reports.runs()[0].rows.at(0).find("Kind")), "IT3(a)");
    EXPECT_EQ(reports.runs()[1].templatePath, kReconciliationReportFile);

    ASSERT_TRUE(window->saveImportFile(path("import.txt"))) << told();
    const std::string import = fileText(dir.path() / "import.txt");
    // The 22 characters are the code 2010, a comma and the quoted trading name.
    EXPECT_EQ(import.substr(0, 22), "2010,\"Kalvino Traders\"");
    EXPECT_NE(import.find("\n6010,3,6020,"), std::string::npos) << import;
}

TEST_F(YearEndWindowTest, WhatDoesNotBalanceIsMarkedAndAnIncompleteImportIsNotSaved) {
    fillEmployer();
    // The phone is cleared after loading, so the later save must find it missing.
    window->txtContactPhone->clear();
    std::ofstream(dir.path() / "months" / "March.csv", std::ios::app) << ",40,9000,01/03/2011,31/03/2011\n";
    window->txtEmployees->setText(path("staff.csv"));
    window->chkInterim->setChecked(true);
    window->chooseFolder(path("months"));
    ASSERT_TRUE(window->compute());
    EXPECT_FALSE(window->yearEnd()->balances());
    EXPECT_TRUE(window->lblReconciliation->text().contains("does not balance"));
    EXPECT_TRUE(window->lblReconciliation->text().contains("March.csv line 4: no employee number"));
    // Clearing the messages makes messages.last() the one raised by the refused save.
    messages.clear();
    EXPECT_FALSE(window->saveImportFile(path("import.txt")));
    EXPECT_TRUE(messages.last().text.contains("employer: contact_phone is missing")) << told();
    // A save refused for missing employer data leaves no import file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "import.txt"));
}

TEST_F(YearEndWindowTest, TheBatchWindowOpensIt) {
    app::BatchWindow batch(context);
    ASSERT_TRUE(batch.open());
    auto* button = batch.findChild<QPushButton*>(QStringLiteral("cmdYearEnd"));
    ASSERT_NE(button, nullptr);
    button->click();
    // The year-end window is expected as a child of the batch window, found under
    // YearEndWindow::kName.
    EXPECT_NE(batch.findChild<YearEndWindow*>(QLatin1String(YearEndWindow::kName)), nullptr);
}

// Not a check: the picture of the window for the README and docs/, from the worked example in
// KALVINO_YEAR_END_EXAMPLE (employer.json, staff.csv and the month files in months/).
TEST_F(YearEndWindowTest, PictureForTheDocs) {
    // With the variable unset, the test is skipped and nothing is written.
    const char* example = std::getenv("KALVINO_YEAR_END_EXAMPLE");
    if (!example)
        GTEST_SKIP() << "KALVINO_YEAR_END_EXAMPLE names no example";
    const std::filesystem::path from(example);
    ASSERT_TRUE(window->loadEmployer(QString::fromStdString((from / "employer.json").string())));
    window->txtEmployees->setText(QString::fromStdString((from / "staff.csv").string()));
    window->chooseFolder(QString::fromStdString((from / "months").string()));
    ASSERT_TRUE(window->compute());
    // The fixed size gives the same picture on every run; the window is shown and activated before
    // grab() so that it is laid out.
    window->resize(1100, 760);
    showActive(window.get());
    ASSERT_TRUE(window->grab().save(QString::fromStdString((from / "year-end-window.png").string())));
}

} // namespace
} // namespace kalvino::test
