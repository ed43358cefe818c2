// The employer's return of a payroll run: known totals, the sum of what each record shows, and
// the same totals whatever the cores or the reading.
#include "common/shown_text.hpp"
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace kalvino::records {
namespace {

struct Ran {
    std::string out;
    std::string summary;
};

// The employer pays UIF at twice the employee's rate, so that a return adding up one in place of
// the other shows.
Setup uifAtTwoRates() {
    Setup s;
    s.EmployeeUIF = 1;
    s.EmployerUIF = 2;
    return s;
}

Ran runReturn(const std::string& calculator, Format format, const std::string& input,
              BatchControl control = {}) {
    const Calculator& c = *findCalculator(calculator);
    EmployerReturn summary(*c.employerReturn);
    control.summary = &summary;
    std::istringstream in(input);
    std::ostringstream out;
    runBatch(c, in, out, format, uifAtTwoRates(), nullptr, control);
    return {out.str(), returnJson(summary, calculator)};
}

TEST(EmployerReturnRun, SmallPayrollsGiveTheirKnownTotals) {
    const struct {
        const char* calculator;
        Format format;
        const char* input;
        const char* summary;
    } cases[] = {
        // Tax 903.75, 1 803.75 and 4 449.58 (53 395 a year over 12); the second and third
        // employees' UIF stops at the ceiling of R 12 478: 124.78 theirs, 249.56 the employer's;
        // the fourth line is rejected.
        {"monthly", Format::Jsonl,
         "{\"age\":30,\"salary\":10000}\n"
         "{\"age\":30,\"salary\":10000,\"bonus\":5000}\n"
         "\n"
         "{\"salary\":\"abc\"}\n"
         "{\"age\":30,\"salary\":20000,\"travel_allowance\":5000}\n",
         "{\"calculator\":\"monthly\",\"employees\":3,\"rejected\":1,\"rejected_lines\":[4],"
         "\"remuneration\":45000.00,\"taxable_allowances\":4000.00,\"employees_tax\":7157.08,"
         "\"uif_employee\":349.56,\"uif_employer\":699.12,\"uif_payable\":1048.68,\"sdl\":490.00,"
         "\"total_payable\":8695.76}\n"},
        // Each day's SDL is 10.125 exactly and shows 10.13; each UIF stops at the day's ceiling,
        // 7.4868 the employee's, shown 7.49, and 14.9736 the employer's, shown 14.97: the totals
        // are those shown, not 20.25 and 14.97.
        {"daily", Format::Csv, "employee,salary\nA,1012.50\nB,1012.5\n",
         "{\"calculator\":\"daily\",\"employees\":2,\"rejected\":0,\"rejected_lines\":[],"
         "\"remuneration\":2025.00,\"taxable_allowances\":0.00,\"employees_tax\":354.58,"
         "\"uif_employee\":14.98,\"uif_employer\":29.94,\"uif_payable\":44.92,\"sdl\":20.26,"
         "\"total_payable\":419.76}\n"},
        // SITE and PAYE apart, and no UIF or SDL in an annual run.
        {"annual", Format::Jsonl,
         "{\"age\":30,\"salary\":100000}\n{\"start_date\":\"31/02/2012\"}\n"
         "{\"age\":70,\"salary\":200000,\"medical\":5000}\n",
         "{\"calculator\":\"annual\",\"employees\":2,\"rejected\":1,\"rejected_lines\":[2],"
         "\"remuneration\":300000.00,\"taxable_allowances\":0.00,\"site\":45.00,\"paye\":28683.00,"
         "\"employees_tax\":28728.00,\"total_payable\":28728.00}\n"},
        // A spreadsheet's "2,000" is read as the window reads it; a week with more days worked
        // than the normal week is rejected, line 3 of the file.
        {"weekly", Format::Csv, "salary,this_week\n\"2,000\",5\n2000,8\n",
         "{\"calculator\":\"weekly\",\"employees\":1,\"rejected\":1,\"rejected_lines\":[3],"
         "\"remuneration\":2000.00,\"taxable_allowances\":0.00,\"employees_tax\":212.27,"
         "\"uif_employee\":20.00,\"uif_employer\":40.00,\"uif_payable\":60.00,\"sdl\":20.00,"
         "\"total_payable\":292.27}\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runReturn(c.calculator, c.format, c.input).summary, c.summary) << c.input;
}

// A payroll of employees with figures of every size and a few bad records among them.
std::string payroll(const std::string& calculator, int employees, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> pay(0, 60000);
    // The annual and monthly windows take whole rand.
    const bool wholeRand = calculator == "annual" || calculator == "monthly";
    const auto amount = [wholeRand](double figure) { return wholeRand ? std::round(figure) : figure; };
    std::ostringstream out;
    out.precision(17);
    for (int k = 0; k < employees; ++k) {
        if (k % 17 == 5) {
            out << "{\"salary\":\"bad\"}\n";
            continue;
        }
        out << "{\"age\":" << 20 + k % 60 << ",\"salary\":" << amount(std::round(pay(random) * 100) / 100)
            << ",\"bonus\":" << (k % 3 ? 0.0 : amount(std::round(pay(random)) / 8))
            << ",\"commission\":" << (k % 4 ? 0.0 : amount(pay(random) / 7))
            << ",\"travel_allowance\":" << (k % 2 ? 0.0 : amount(pay(random) / 9));
        if (k % 11 == 0)
            out << ",\"uif_limit\":" << 5000 + k << ",\"ta_rate\":0.2";
        if (calculator == "monthly" && k % 5 == 0)
            out << ",\"start_date\":\"01/06/2011\",\"end_date\":\"17/06/2011\"";
        if (calculator == "weekly")
            out << ",\"this_week\":" << 1 + k % 7;
        out << "}\n";
    }
    return out.str();
}

TEST(EmployerReturnRun, TotalsAreThePerRecordFiguresSummedAsShown) {
    for (const char* name : {"monthly", "weekly", "daily", "annual"}) {
        const std::string input = payroll(name, 1500, 26);
        const Ran plain = runReturn(name, Format::Jsonl, input);
        std::istringstream records(input);
        std::istringstream results(plain.out);
        std::string record;
        std::string result;
        std::int64_t employees = 0, pay = 0, allowances = 0, tax = 0, uifEmployee = 0, uifEmployer = 0,
                     sdl = 0;
        std::vector<int> rejected;
        for (int line = 1; std::getline(records, record) && std::getline(results, result); ++line) {
            const nlohmann::json in = nlohmann::json::parse(record);
            const nlohmann::json out = nlohmann::json::parse(result);
            if (!out["ok"].get<bool>()) {
                rejected.push_back(line);
                continue;
            }
            ++employees;
            pay += test::centsOfShownText(in["salary"].get<double>()) +
                   test::centsOfShownText(in["bonus"].get<double>()) +
                   test::centsOfShownText(in["commission"].get<double>());
            const double rate = in.contains("ta_rate") ? 0.2 : 0.8;
            allowances += test::centsOfShownText(in["travel_allowance"].get<double>() * rate);
            tax += test::centsOfShownText(out[std::string(name) == "annual" ? "total" : "tax"].get<double>());
            if (out.contains("uif_employee")) {
                uifEmployee += test::centsOfShownText(out["uif_employee"].get<double>());
                uifEmployer += test::centsOfShownText(out["uif_employer"].get<double>());
                sdl += test::centsOfShownText(out["sdl"].get<double>());
            }
        }
        const nlohmann::json totals = nlohmann::json::parse(plain.summary);
        const auto cents = [&totals](const char* key) {
            return totals.contains(key) ? std::llround(totals[key].get<double>() * 100) : 0;
        };
        EXPECT_EQ(totals["employees"], employees) << name;
        EXPECT_EQ(totals["rejected_lines"].get<std::vector<int>>(), rejected) << name;
        EXPECT_EQ(cents("remuneration"), pay) << name;
        EXPECT_EQ(cents("taxable_allowances"), allowances) << name;
        EXPECT_EQ(cents("employees_tax"), tax) << name;
        EXPECT_EQ(cents("uif_employee"), uifEmployee) << name;
        EXPECT_EQ(cents("uif_employer"), uifEmployer) << name;
        EXPECT_EQ(cents("uif_payable"), uifEmployee + uifEmployer) << name;
        EXPECT_EQ(cents("sdl"), sdl) << name;
        EXPECT_EQ(cents("total_payable"), tax + uifEmployee + uifEmployer + sdl) << name;
        EXPECT_GT(tax, 0) << name;

        // The same totals on many cores, in small pieces, and with every record read in full.
        BatchControl spread;
        spread.jobs = 3;
        spread.chunkBytes = 4096;
        BatchControl full;
        full.directReading = false;
        EXPECT_EQ(runReturn(name, Format::Jsonl, input, spread).summary, plain.summary) << name;
        EXPECT_EQ(runReturn(name, Format::Jsonl, input, full).summary, plain.summary) << name;
    }
}

TEST(EmployerReturnRun, ACalculatorOutsideTheReturnIsRefused) {
    EmployerReturn summary;
    BatchControl control;
    control.summary = &summary;
    std::istringstream in("{}\n");
    std::ostringstream out;
    EXPECT_THROW(runBatch(*findCalculator("company-house"), in, out, Format::Jsonl, kalvino::Setup{}, nullptr,
                          control),
                 UsageError);
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace kalvino::records
