#pragma once

#include "engine/payroll/employer_return.hpp"
#include "engine/tax/daydate.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino {

// The employer as the reconciliation and the import file name it.
struct EmployerDetails {
    std::string tradingName;
    std::string payeReference; // 10 digits starting with 7
    std::string sdlReference;  // L and 9 digits
    std::string uifReference;  // U and 9 digits
    std::string contactName;
    std::string contactPhone;
    std::string contactEmail;
    std::vector<std::string> address;
    std::string postalCode;
    bool test = false; // an import file marked TEST, for trying out e@syFile
};

// One employee's identity for the year, from the employees file (never from the months' pay).
struct EmployeeIdentity {
    std::string number; // the employee_number the months' records give
    std::string surname;
    std::string firstNames;
    std::string initials;
    std::string idNumber;
    std::optional<DayDate> birthDate;
    std::string taxNumber;
    // The first and last day employed in the tax year, where not the whole of it.
    std::optional<DayDate> firstDay;
    std::optional<DayDate> lastDay;
};

// One month's payroll run: the month (0 March 2011 to 11 February 2012), the file it came from
// and its return, which keeps every good record.
struct MonthPay {
    int month = 0;
    std::string file;
    EmployerReturn pay;
};

// The month a payroll file's name gives: "2011-03", "201103" or the month's name in English or
// Afrikaans ("march.csv", "Payroll Maart.csv"); nothing when the name gives none or more than one.
std::optional<int> monthFromFileName(std::string_view name);

// The months a reconciliation covers: the interim one March to August, the annual one the year.
inline constexpr int kInterimMonths = 6;
// "2011-03" for month 0.
std::string monthKey(int month);
// The month of "2011-03" … "2012-02"; nothing for any other text.
std::optional<int> monthFromKey(std::string_view key);

// A source code on a certificate and its amount in cents: whole rands for income and deductions,
// cents for the tax, UIF and SDL.
struct SourceCode {
    int code;
    std::int64_t cents;
};

// The certificate kinds and the IT3(a) reason for remuneration below the tax threshold.
inline constexpr const char* kIrp5 = "IRP5";
inline constexpr const char* kIt3a = "IT3(a)";
inline constexpr const char* kBelowThreshold = "02";

struct Certificate {
    EmployeeIdentity employee;
    bool listed = true; // in the employees file
    std::string number; // the certificate number, 30 characters
    const char* kind = kIrp5;
    std::string reason; // the IT3(a)'s reason code; empty on an IRP5
    DayDate from = TaxYear::first;
    DayDate to = TaxYear::last;
    int payPeriods = 12;           // pay periods in the year
    int periodsWorked = 0;         // months paid
    std::vector<SourceCode> codes; // in code order; an income or deduction code of 0 left out

    // The amount of a code, 0 where the certificate does not hold it.
    std::int64_t amount(int code) const;
    bool has(int code) const;
};

// A record with no employee number: its pay is on the month's return but on no certificate.
struct UnplacedPay {
    int month;
    std::string file;
    int line;
};

// What the returns declared and the certificates hold, for one of PAYE, UIF and SDL, in cents.
struct Balance {
    std::int64_t returns = 0;
    std::int64_t certificates = 0;
    std::int64_t difference() const { return returns - certificates; }
    bool balances() const { return returns == certificates; }
};

struct YearEnd {
    bool interim = false;
    EmployerReturn year;       // the months' good records added up
    std::int64_t rejected = 0; // the months' rejected records, never added up
    std::vector<Certificate> certificates;
    std::vector<UnplacedPay> unplaced;
    Balance paye;
    Balance uif;
    Balance sdl;

    bool balances() const { return paye.balances() && uif.balances() && sdl.balances(); }
    // "201202", or "201108" for the interim reconciliation.
    std::string period() const;
};

// The certificates and the reconciliation of a tax year's (or its first half's) monthly runs.
// Income and deduction codes add up each month's figures in shown cents, then leave the cents
// out; the tax deducted is split into SITE and PAYE on the year's figures as the annual
// calculation splits it (`taRate` its travel allowance inclusion rate), the two adding up to
// the tax deducted to the cent.
YearEnd computeYearEnd(const EmployerDetails& employer, const std::vector<EmployeeIdentity>& employees,
                       const std::vector<MonthPay>& months, bool interim, double taRate);

// The modulus 10 test of the reconciliation: the Luhn check over the digits (an income tax
// number, an identity number).
bool passesModulus10(std::string_view digits);
// An employer's PAYE (7…), SDL (L…) or UIF (U…) reference: its letter or 7 and nine digits, the
// first character read as 4 for the modulus 10 test.
bool validEmployerReference(std::string_view reference, char first);

// Why the import file cannot be made: each missing or invalid item, naming the employee.
std::vector<std::string> easyFileProblems(const EmployerDetails& employer, const YearEnd& year);
// The e@syFile import file: the employer record, one record per certificate and the trailer,
// each a line of code,value pairs ending in 9999.
std::string easyFile(const EmployerDetails& employer, const YearEnd& year);

// "CCYYMMDD"
std::string compactDate(DayDate date);
// "12.0000": a count of pay periods as the certificate writes it.
std::string periodCount(int periods);

} // namespace kalvino
