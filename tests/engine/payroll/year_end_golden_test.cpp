// The printed tax certificate and reconciliation against reviewed HTML in tests/golden, from
// figures whose every code differs. English shows an IRP5 and a reconciliation that balances;
// Afrikaans an IT3(a) and an interim reconciliation with pay on no certificate, marked.
// KALVINO_UPDATE_GOLDEN=1 writes the files anew for review.
#include "common/golden.hpp"
#include "common/temp_dir.hpp"
#include "engine/payroll/year_end_report.hpp"
#include "engine/report/templates.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

// One month's pay with each paid item a different amount, so each certificate code in the golden
// files can be traced to its source. Remuneration is the salary plus bonus and commission: 101 000
// + 20 200 = 121 200.
ReturnFigures paidMonth(const char* number, std::int64_t salary, std::int64_t tax) {
    ReturnFigures f;
    f.paid.employeeNumber = number;
    f.paid.age = 40;
    f.paid.salary = salary;
    f.paid.bonus = 101000;
    f.paid.commission = 20200;
    f.paid.travelAllowance = 303000;
    f.paid.pension = 40400;
    f.paid.medical = 50500;
    f.paid.ra = 60600;
    f.remuneration = salary + 121200;
    f.employeesTax = tax;
    f.uifEmployee = 7070;
    f.uifEmployer = 7171;
    f.sdl = 8080;
    return f;
}

TEST(GoldenReports, TaxCertificateAndReconciliation) {
    test::TempDir scratch;
    const auto dirs = templateDirectories(scratch.path());
    EmployerDetails employer;
    // The markup characters in the trading name reach the rendered HTML, so the golden files pin
    // how they are printed.
    employer.tradingName = "Ubuntu <Traders> & Sons";
    employer.payeReference = "7000000002";
    EmployeeIdentity irp5;
    irp5.number = "E1";
    irp5.surname = "Botha";
    irp5.firstNames = "Anna Maria";
    irp5.initials = "AM";
    irp5.idNumber = "8001015009087";
    irp5.birthDate = parseDayDate("01/01/1980");
    irp5.taxNumber = "0001339050";
    // The second employee shares the identity except for number, surname and a first day of
    // 01/05/2011.
    EmployeeIdentity it3a = irp5;
    it3a.number = "E2";
    it3a.surname = "Naidoo";
    it3a.firstDay = parseDayDate("01/05/2011");
    std::vector<MonthPay> months;
    // Six months from March: E1 is paid every month, E2 from the third month on, and the fifth
    // month has a record with no employee number.
    for (int m = 0; m < 6; ++m) {
        MonthPay p{m, "m.csv", EmployerReturn{}};
        p.pay.keepRecords();
        p.pay.add(paidMonth("E1", 1234567, 212345), 2);
        if (m >= 2)
            p.pay.add(paidMonth("E2", 300000, 0), 3);
        if (m == 4)
            p.pay.add(paidMonth("", 300000, 10000), 4);
        months.push_back(std::move(p));
    }
    // The annual run takes only the first two months; the interim run, flagged true, takes all
    // six.
    const YearEnd annual = computeYearEnd(employer, {irp5, it3a}, {months[0], months[1]}, false, 0.8);
    const YearEnd interim = computeYearEnd(employer, {irp5, it3a}, months, true, 0.8);
    // Guards the index used below for the Afrikaans certificate.
    ASSERT_EQ(interim.certificates.size(), 2u);
    const struct {
        const char* file;
        ReportRecord record;
        const char* golden;
    } cases[] = {
        {kCertificateReportFile, certificateRecord(employer, annual.certificates[0], ReportLanguage::English),
         "TaxCert.en.html"},
        {kCertificateReportFile,
         certificateRecord(employer, interim.certificates[1], ReportLanguage::Afrikaans), "TaxCert.af.html"},
        {kReconciliationReportFile,
         reconciliationRecord(employer, annual, {months[0], months[1]}, ReportLanguage::English),
         "Recon.en.html"},
        {kReconciliationReportFile,
         reconciliationRecord(employer, interim, months, ReportLanguage::Afrikaans), "Recon.af.html"},
    };
    for (const auto& c : cases) {
        // Every record is rendered with one fixed print date, so the HTML is the same on each run.
        const std::string html = renderReport(c.file, dirs, {c.record}, "28/02/2012");
        test::expectGolden(html, std::filesystem::path(KALVINO_GOLDEN) / c.golden);
    }
}

} // namespace
} // namespace kalvino
