// kalvino-calc year-end over a generated payroll year: the certificates add up the months'
// results, the reconciliation balances against the months' own returns, the import file checks
// out, and a usage error writes nothing.
#include "common/temp_dir.hpp"
#include "engine/payroll/employer_return.hpp"
#include "records/csv.hpp"
#include "records/year_end_files.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace kalvino::records {
namespace {

// Outcome of one kalvino-calc run: the exit status, or -1 when the process did not exit normally,
// and all it wrote to standard error.
struct YearEndRan {
    int status;
    std::string err;
};

YearEndRan runKalvinoCalc(const test::TempDir& dir, const std::string& args) {
    // The arguments reach the shell as given, so each caller single-quotes its own paths; standard
    // output is thrown away and standard error overwrites the file stderr in dir, so only the
    // latest run's messages are read back.
    const std::string command =
        std::string("'") + KALVINO_CALC + "' " + args + " > /dev/null 2> '" + (dir / "stderr").string() + "'";
    // std::system returns a wait status rather than the exit code, which WIFEXITED and WEXITSTATUS
    // decode; a run ended by a signal is reported as -1.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::fileText(dir / "stderr")};
}

// The twelve months of the tax year from March 2011 to February 2012, in order; index m in every
// loop below is a month here, so index 2 is May and index 11 is February.
const char* const kMonthKeys[12] = {"2011-03", "2011-04", "2011-05", "2011-06", "2011-07", "2011-08",
                                    "2011-09", "2011-10", "2011-11", "2011-12", "2012-01", "2012-02"};
// Last day of each month in kMonthKeys; February has 29 because 2012 is a leap year.
const int kMonthDays[12] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29};

// A payroll year of four employees: Botha the whole year (medical aid and pension too), Dlamini
// joining in July with a travel allowance and a December bonus, Naidoo below the tax threshold,
// and Venter, whose May row is rejected. February comes as JSONL, the rest as CSV.
void writePayrollYear(const test::TempDir& dir) {
    // The employer details the year-end run reads; the quoted trading name and the PAYE reference
    // reappear at the start of the import file checked in ImportFileKeepsItsOwnChecks.
    std::ofstream(dir / "employer.json")
        << R"({"trading_name":"Kalvino Traders","paye_reference":"7000000002","sdl_reference":"L000000002",)"
        << R"("uif_reference":"U000000002","contact_name":"A Clerk","contact_phone":"0123456789",)"
        << R"("contact_email":"pay@example.co.za","address":["1 Main Road","Pretoria"],"postal_code":"0001"})";
    // Only Dlamini has a first_day and Naidoo has no tax number; Botha, Dlamini and Venter share a
    // tax number, and Botha and Venter the same id_number.
    std::ofstream(dir / "staff.csv")
        << "employee_number,surname,first_names,initials,id_number,birth_date,tax_number,first_day,last_day\n"
           "E1,Botha,Anna Maria Louise,AML,8001015009087,01/01/1980,0001339050,,\n"
           "E2,Dlamini,Sipho,S,7502025009083,02/02/1975,0001339050,01/07/2011,\n"
           "E3,Naidoo,Priya,P,9003035009088,03/03/1990,,,\n"
           "E4,Venter,Jan,J,8001015009087,01/01/1980,0001339050,,\n";
    for (int m = 0; m < 12; ++m) {
        const std::string key = kMonthKeys[m];
        // mm is the two month digits of the key, so "2011-03" gives "03" and the files run from
        // m03 to m02.
        const std::string mm = key.substr(5, 2);
        // The pay period as start and end cells, for month 0 "01/03/2011,31/03/2011".
        const std::string dates = "01/" + mm + "/" + key.substr(0, 4) + "," + std::to_string(kMonthDays[m]) +
                                  "/" + mm + "/" + key.substr(0, 4);
        // Cells follow the header below: Botha is 31, earns 20000 and pays 1500 medical and 1000
        // pension each month, with the bonus and travel cells empty.
        std::vector<std::string> rows = {"E1,31,20000,,,1500,1000," + dates};
        // m from 4 is July onward, so Dlamini has eight months; the 15000 bonus falls on m 9,
        // December, and the travel allowance is 4000 each month.
        if (m >= 4)
            rows.push_back("E2,36,30000," + std::string(m == 9 ? "15000" : "") + ",4000,,," + dates);
        rows.push_back("E3,21,3000,,,,," + dates);
        rows.push_back("E4,45," + std::string(m == 2 ? "abc" : "12000") + ",,,,," + dates);
        const std::string header = "employee_number,age,salary,bonus,travel_allowance,medical,pension_"
                                   "contributions,start_date,end_date";
        // February, m 11, is written as JSONL by parsing the same header and row as CSV, so both
        // formats carry identical figures.
        if (m == 11) {
            std::ofstream json(dir / ("m" + mm + ".jsonl"));
            for (const std::string& row : rows) {
                const std::vector<CsvRow> cells = parseCsv(header + "\n" + row + "\n");
                nlohmann::ordered_json j;
                for (std::size_t c = 0; c < cells[0].cells.size(); ++c) {
                    const std::string& k = cells[0].cells[c];
                    const std::string& v = cells[1].cells[c];
                    // An empty cell leaves the key out of the JSON object rather than writing an
                    // empty value.
                    if (v.empty())
                        continue;
                    // Identifiers and dates stay strings; every other cell becomes a JSON number
                    // through std::stod.
                    if (k == "employee_number" || k == "start_date" || k == "end_date")
                        j[k] = v;
                    else
                        j[k] = std::stod(v);
                }
                json << j.dump() << '\n';
            }
        } else {
            std::ofstream csv(dir / ("m" + mm + ".csv"));
            csv << header << '\n';
            for (const std::string& row : rows)
                csv << row << '\n';
        }
    }
}

// File name of month m as writePayrollYear wrote it: m03.csv for March through m01.csv for
// January, and m02.jsonl for February.
std::string monthFile(int m) {
    return "m" + std::string(kMonthKeys[m]).substr(5, 2) + (m == 11 ? ".jsonl" : ".csv");
}

std::string yearEndArgs(const test::TempDir& dir, const std::string& extra,
                        const std::string& staff = "staff.csv") {
    // All twelve months are passed as month='path'; extra comes last, and staff lets a case swap
    // in another employees file.
    std::string args = "year-end --employer '" + (dir / "employer.json").string() + "' --employees '" +
                       (dir / staff).string() + "' --data-dir '" + (dir / "data").string() + "'";
    for (int m = 0; m < 12; ++m)
        args += std::string(" ") + kMonthKeys[m] + "='" + (dir / monthFile(m)).string() + "'";
    return args + " " + extra;
}

std::string outputs(const test::TempDir& dir, const std::string& tag) {
    // tag goes into each output name so two runs in one folder keep separate files, as "1" and "3"
    // give certs1.jsonl and certs3.jsonl.
    return "--out '" + (dir / ("certs" + tag + ".jsonl")).string() + "' --summary '" +
           (dir / ("recon" + tag + ".json")).string() + "' --easyfile '" +
           (dir / ("easy" + tag + ".txt")).string() + "'";
}

std::map<std::string, nlohmann::json> certificatesByNumber(const std::string& text) {
    std::map<std::string, nlohmann::json> out;
    std::istringstream lines(text);
    std::string line;
    // Each non-empty line is one certificate, filed under its employee_number; a second
    // certificate with the same number would replace the first.
    while (std::getline(lines, line))
        if (!line.empty()) {
            const nlohmann::json c = nlohmann::json::parse(line);
            out[c["employee_number"].get<std::string>()] = c;
        }
    return out;
}

// A CSV return as the JSON one holds it: an empty cell is a line the calculator does not fill.
nlohmann::json csvReturn(const std::string& text) {
    // Row 0 holds the keys and row 1 the values; at() throws if the text has no value row or that
    // row is shorter than the header.
    const std::vector<CsvRow> rows = parseCsv(text);
    nlohmann::json out = nlohmann::json::object();
    for (std::size_t c = 0; c < rows.at(0).cells.size(); ++c) {
        const std::string& key = rows[0].cells[c];
        const std::string& cell = rows.at(1).cells.at(c);
        // The calculator name stays text, while rejected_lines holds space-separated line numbers
        // read one by one into an array, an empty cell giving an empty array.
        if (key == "calculator") {
            out[key] = cell;
        } else if (key == "rejected_lines") {
            out[key] = nlohmann::json::array();
            std::istringstream lines(cell);
            for (int line = 0; lines >> line;)
                out[key].push_back(line);
        } else if (!cell.empty()) {
            // Other cells are parsed as JSON, so "1234.5" becomes a number; empty ones were
            // skipped, as the JSON return leaves out lines it does not fill.
            out[key] = nlohmann::json::parse(cell);
        }
    }
    return out;
}

// The amount under a certificate code in cents, rounded to the nearest cent so 45.0 gives 4500; a
// code the certificate lacks counts as 0.
std::int64_t codeCents(const nlohmann::json& certificate, int code) {
    const nlohmann::json& codes = certificate["codes"];
    const auto found = codes.find(std::to_string(code));
    return found == codes.end() ? 0 : std::llround(found->get<double>() * 100.0);
}

TEST(YearEnd, CertificatesAndReconciliationAddUpTheMonthlyRuns) {
    test::TempDir dir;
    writePayrollYear(dir);
    const YearEndRan year = runKalvinoCalc(dir, yearEndArgs(dir, outputs(dir, "")));
    // Venter's May row is rejected: named by file and line, and the run ends with status 1.
    EXPECT_EQ(year.status, 1) << year.err;
    EXPECT_NE(year.err.find("m05.csv line 4: salary"), std::string::npos) << year.err;

    // Each month run as a monthly payroll with its return; every good row summed per employee in
    // shown cents.
    struct Sums {
        std::map<std::string, std::int64_t> cents;
    };
    std::map<std::string, Sums> employees;
    std::vector<nlohmann::json> returns;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    for (int m = 0; m < 12; ++m) {
        const bool json = m == 11;
        const std::string results = (dir / ("results" + std::to_string(m))).string();
        const std::string summary = (dir / ("return" + std::to_string(m))).string();
        // Each month runs on its own as a monthly payroll with one job; its exit status is not
        // checked, since May holds a rejected row.
        runKalvinoCalc(dir, "monthly --format " + std::string(json ? "jsonl" : "csv") + " --in '" +
                                (dir / monthFile(m)).string() + "' --out '" + results + "' --summary '" +
                                summary + "' --jobs 1" + data);
        // February's return is already JSON; the CSV ones are turned into the same shape so the
        // whole return can be compared with the reconciliation's copy.
        returns.push_back(json ? nlohmann::json::parse(test::fileText(summary))
                               : csvReturn(test::fileText(summary)));
        // The inputs of each row beside its results.
        std::vector<std::map<std::string, std::string>> rows;
        if (json) {
            std::istringstream in(test::fileText(dir / monthFile(m)));
            std::istringstream out(test::fileText(results));
            std::string inLine, outLine;
            // Input and result lines are paired by position, stopping at whichever file ends
            // first; result keys are read second and so replace input keys of the same name.
            while (std::getline(in, inLine) && std::getline(out, outLine)) {
                std::map<std::string, std::string> row;
                for (const std::string* text : {&inLine, &outLine}) {
                    const nlohmann::json parsed = nlohmann::json::parse(*text);
                    for (const auto& [k, v] : parsed.items())
                        row[k] = v.is_string() ? v.get<std::string>() : v.dump();
                }
                rows.push_back(row);
            }
        } else {
            const std::vector<CsvRow> csv = parseCsv(test::fileText(results));
            // For CSV months only the results file is read, its first row naming the columns, so
            // the summed keys must be among its columns.
            for (std::size_t r = 1; r < csv.size(); ++r) {
                std::map<std::string, std::string> row;
                for (std::size_t c = 0; c < csv[0].cells.size(); ++c)
                    row[csv[0].cells[c]] = csv[r].cells[c];
                rows.push_back(row);
            }
        }
        for (auto& row : rows) {
            // Rows that were not calculated, such as Venter's May row, add nothing and create no
            // employee entry.
            if (row["ok"] != "true")
                continue;
            Sums& s = employees[row["employee_number"]];
            for (const char* key : {"salary", "bonus", "travel_allowance", "medical", "pension_contributions",
                                    "tax", "uif_employee", "uif_employer", "sdl"})
                if (!row[key].empty())
                    s.cents[key] += *shownCents(std::stod(row[key])); // as the window shows it
        }
    }

    const auto certificates = certificatesByNumber(test::fileText(dir / "certs.jsonl"));
    ASSERT_EQ(certificates.size(), 4u);
    // Only employees with at least one good row are checked here; the count of four certificates
    // was asserted just above.
    for (auto& [number, sums] : employees) {
        SCOPED_TRACE(number);
        Sums& s = sums;
        const nlohmann::json& c = certificates.at(number);
        // Income and deductions in whole rands, the cents left out.
        const auto rands = [&s](const char* key) { return s.cents[key] / 100 * 100; };
        EXPECT_EQ(codeCents(c, 3601), rands("salary"));
        EXPECT_EQ(codeCents(c, 3605), rands("bonus"));
        EXPECT_EQ(codeCents(c, 3701), rands("travel_allowance"));
        EXPECT_EQ(codeCents(c, 4001), rands("pension_contributions"));
        EXPECT_EQ(codeCents(c, 4005), rands("medical"));
        // Code 4497 is the two deductions, each cut to whole rands first, then added.
        EXPECT_EQ(codeCents(c, 4497), rands("pension_contributions") + rands("medical"));
        // The tax to the cent, split into SITE and PAYE; UIF and SDL; their total.
        EXPECT_EQ(codeCents(c, 4101) + codeCents(c, 4102), s.cents["tax"]);
        EXPECT_EQ(codeCents(c, 4141), s.cents["uif_employee"] + s.cents["uif_employer"]);
        EXPECT_EQ(codeCents(c, 4142), s.cents["sdl"]);
        EXPECT_EQ(codeCents(c, 4149), s.cents["tax"] + codeCents(c, 4141) + codeCents(c, 4142));
    }
    EXPECT_EQ(certificates.at("E1")["codes"]["4101"], 45.0); // SITE's cap for the whole year
    EXPECT_EQ(certificates.at("E2")["period_start"], "20110701");
    // July to February is eight months for Dlamini.
    EXPECT_EQ(certificates.at("E2")["periods_worked"], 8);
    // Venter was paid in all twelve months, but the rejected May row leaves eleven periods.
    EXPECT_EQ(certificates.at("E4")["periods_worked"], 11);
    // Below the threshold: an IT3(a) with its reason and no income tax codes.
    const nlohmann::json& it3a = certificates.at("E3");
    EXPECT_EQ(it3a["certificate"], "IT3(a)");
    EXPECT_EQ(it3a["reason_code"], "02");
    EXPECT_FALSE(it3a["codes"].contains("4101"));
    EXPECT_FALSE(it3a["codes"].contains("4102"));
    EXPECT_EQ(certificates.at("E1")["certificate"], "IRP5");
    EXPECT_FALSE(certificates.at("E1").contains("reason_code"));

    // The reconciliation: each month's return as its own --summary gives it, and the
    // certificates' totals equal to the twelve returns to the cent.
    const nlohmann::json recon = nlohmann::json::parse(test::fileText(dir / "recon.json"));
    ASSERT_EQ(recon["months"].size(), 12u);
    std::int64_t tax = 0, uif = 0, sdl = 0;
    // Each month's figures are rounded to cents one return at a time before adding, the same way
    // the certificates' codes are read.
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(recon["months"][m]["month"], kMonthKeys[m]);
        // The reconciliation must carry each month's return unchanged and in month order.
        EXPECT_EQ(recon["months"][m]["return"], returns[m]) << m;
        tax += std::llround(returns[m]["employees_tax"].get<double>() * 100.0);
        uif += std::llround(returns[m]["uif_payable"].get<double>() * 100.0);
        sdl += std::llround(returns[m]["sdl"].get<double>() * 100.0);
    }
    std::int64_t certTax = 0, certUif = 0, certSdl = 0;
    for (const auto& [number, c] : certificates) {
        certTax += codeCents(c, 4101) + codeCents(c, 4102);
        certUif += codeCents(c, 4141);
        certSdl += codeCents(c, 4142);
    }
    // Certificates and returns must agree to the cent on tax, UIF and SDL over the year.
    EXPECT_EQ(certTax, tax);
    EXPECT_EQ(certUif, uif);
    EXPECT_EQ(certSdl, sdl);
    EXPECT_EQ(std::llround(recon["balance"]["paye"]["returns"].get<double>() * 100.0), tax);
    for (const char* line : {"paye", "uif", "sdl"})
        EXPECT_TRUE(recon["balance"][line]["balances"]) << line;
    // Venter's May row is the only rejection of the year.
    EXPECT_EQ(recon["year"]["rejected"], 1);
    EXPECT_TRUE(recon["balances"]);
}

TEST(YearEnd, ImportFileKeepsItsOwnChecks) {
    test::TempDir dir;
    writePayrollYear(dir);
    // Status 1 comes from Venter's rejected row; the import file is still written and is what this
    // test reads.
    ASSERT_EQ(runKalvinoCalc(dir, yearEndArgs(dir, outputs(dir, ""))).status, 1);
    const std::string text = test::fileText(dir / "easy.txt");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u); // the employer, four employees, the trailer
    std::int64_t codes = 0;
    std::int64_t amounts = 0;
    std::set<std::string> numbers;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        ASSERT_GE(line.size(), 5u);
        // Every record, trailer included, must end in the code 9999.
        EXPECT_EQ(line.substr(line.size() - 5), ",9999") << line;
        // The trailer is not parsed; it is compared whole at the end against totals gathered from
        // the other lines.
        if (k + 1 == lines.size())
            break;
        // code,value pairs; text values quoted without commas in this fixture.
        const std::vector<CsvRow> cells = parseCsv(line + "\n");
        const std::vector<std::string>& c = cells[0].cells;
        // Fields are read as code,value pairs, so the closing 9999, left without a partner, is
        // passed over here and counted separately below.
        for (std::size_t p = 0; p + 1 < c.size(); p += 2) {
            const int code = std::stoi(c[p]);
            codes += code;
            // Each employee record's 3010 value must be 30 characters long and differ from every
            // other record's.
            if (code == 3010) {
                EXPECT_EQ(c[p + 1].size(), 30u) << c[p + 1];
                EXPECT_TRUE(numbers.insert(c[p + 1]).second) << c[p + 1];
            }
            // Among amount codes other than 4150, tax amounts in 4101 to 4149 must carry exactly
            // two decimals and the others none; no amount may hold a comma.
            if (code >= 3601 && code <= 4497 && code != 4150) {
                const std::string& v = c[p + 1];
                const bool tax = code >= 4101 && code <= 4149;
                EXPECT_EQ(tax, v.find('.') != std::string::npos) << code << "," << v;
                if (tax)
                    EXPECT_EQ(v.size() - v.find('.'), 3u) << v;
                EXPECT_EQ(v.find(','), std::string::npos);
                // Each such amount is summed in cents for the trailer's 6030 total.
                amounts += std::llround(std::stod(v) * 100.0);
            }
        }
        // The closing 9999 of each non-trailer line counts toward the code total too.
        codes += 9999;
    }
    EXPECT_EQ(numbers.size(), 4u);
    // The trailer gives the record count 5, the sum of every code in the other lines, and the
    // amounts total with two decimals, so 123405 cents prints as 1234.05 and 123400 as 1234.00.
    EXPECT_EQ(lines.back(), "6010,5,6020," + std::to_string(codes) + ",6030," +
                                std::to_string(amounts / 100) + "." + (amounts % 100 < 10 ? "0" : "") +
                                std::to_string(amounts % 100) + ",9999");
    // The employer record opens with the trading name, the LIVE marker and the start of the PAYE
    // reference from employer.json.
    EXPECT_EQ(lines[0].substr(0, 44), "2010,\"Kalvino Traders\",2015,\"LIVE\",2020,7000");
    // Code 2030 holds the year 2012 and 2031 the period 201202.
    EXPECT_NE(lines[0].find("2030,2012,2031,201202,"), std::string::npos);
}

TEST(YearEnd, SameFilesWhateverTheCores) {
    test::TempDir dir;
    writePayrollYear(dir);
    // Two runs over the same year, with one and with three jobs, each writing its own tagged
    // outputs.
    runKalvinoCalc(dir, yearEndArgs(dir, outputs(dir, "1") + " --jobs 1"));
    runKalvinoCalc(dir, yearEndArgs(dir, outputs(dir, "3") + " --jobs 3"));
    for (const char* file : {"certs%.jsonl", "recon%.json", "easy%.txt"}) {
        std::string one = file, three = file;
        one.replace(one.find('%'), 1, "1");
        three.replace(three.find('%'), 1, "3");
        // A non-empty file is required so two empty outputs cannot pass as equal.
        EXPECT_FALSE(test::fileText(dir / one).empty()) << one;
        EXPECT_EQ(test::fileText(dir / one), test::fileText(dir / three)) << file;
    }
}

TEST(YearEnd, UsageErrorsAndMissingCertificateItemsWriteNothing) {
    test::TempDir dir;
    writePayrollYear(dir);
    // An employee without an identity number and one whose tax number fails its check.
    std::ofstream(dir / "bad-staff.csv")
        << "employee_number,surname,first_names,initials,id_number,birth_date,tax_number\n"
           "E1,Botha,Anna,A,,01/01/1980,0001339050\n"
           "E2,Dlamini,Sipho,S,7502025009083,02/02/1975,0001339051\n"
           "E3,Naidoo,Priya,P,9003035009088,03/03/1990,\n"
           "E4,Venter,Jan,J,8001015009087,01/01/1980,0001339050\n";
    const std::string out = outputs(dir, "");
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // base names the employer, employees and data folder but no month files or outputs, so each
    // case adds its own.
    const std::string base = "year-end --employer '" + (dir / "employer.json").string() + "' --employees '" +
                             (dir / "staff.csv").string() + "'" + data;
    // march is repeated as it stands in the "given twice" case.
    const std::string march = " 2011-03='" + (dir / "m03.csv").string() + "'";
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {yearEndArgs(dir, out, "bad-staff.csv"), "employee E1 (Botha): id_number is missing"},
        {yearEndArgs(dir, out, "bad-staff.csv"), "employee E2 (Dlamini): tax_number \"0001339051\""},
        {base + " 2011-13='" + (dir / "m03.csv").string() + "' " + out, "not a month of the tax year"},
        {base + march + march + " " + out, "2011-03 is given twice"},
        {base + " " + (dir / "m03.csv").string() + " " + out, "name each month file with its month"},
        {base + " --interim 2011-09='" + (dir / "m09.csv").string() + "' " + out, "outside the interim"},
        {base + march + " --out '" + (dir / "m03.csv").string() + "' --summary '" +
             (dir / "r.json").string() + "'",
         "--out names the same file as 2011-03"},
        {base + march + " --out '" + (dir / "r.json").string() + "' --summary '" + (dir / "r.json").string() +
             "'",
         "--summary names the same file as --out"},
        {base + march + " --out '' --summary '" + (dir / "r.json").string() + "'", "--out needs a name"},
        {base + march + " --summary '" + (dir / "r.json").string() + "'", "--out is required"},
        {base + march + " --out '" + (dir / "r.json").string() + "' --summary '" +
             (dir / "." / "staff.csv").string() + "'",
         "--summary names the same file as --employees"},
        {base + " 2011-04='" + (dir / "missing.csv").string() + "' " + out, "cannot read"},
    };
    // All cases share the output names, so each must end with status 2 and leave none of those
    // files behind; a file left by one case would also fail every case after it.
    for (const auto& c : cases) {
        const YearEndRan r = runKalvinoCalc(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
        for (const char* file : {"certs.jsonl", "recon.json", "easy.txt", "r.json"})
            EXPECT_FALSE(std::filesystem::exists(dir / file)) << file << " after " << c.args;
    }
    // The case whose --out names m03.csv must leave that file unwritten: it still opens with its
    // header.
    EXPECT_EQ(test::fileText(dir / "m03.csv").substr(0, 15), "employee_number");
}

TEST(YearEnd, PayWithoutAnEmployeeNumberIsMarkedUnbalanced) {
    test::TempDir dir;
    writePayrollYear(dir);
    std::ofstream(dir / "m03.csv", std::ios::app) << ",40,9000,,,,,01/03/2011,31/03/2011\n";
    // This first run passes all twelve months together with --interim.
    const YearEndRan r =
        runKalvinoCalc(dir, yearEndArgs(dir, "--interim --out '" + (dir / "c.jsonl").string() +
                                                 "' --summary '" + (dir / "r.json").string() + "'"));
    // The interim reconciliation takes March to August only.
    EXPECT_EQ(r.status, 2) << r.err;
    std::string args = "year-end --interim --employer '" + (dir / "employer.json").string() +
                       "' --employees '" + (dir / "staff.csv").string() + "' --data-dir '" +
                       (dir / "data").string() + "' --out '" + (dir / "c.jsonl").string() + "' --summary '" +
                       (dir / "r.json").string() + "'";
    // Months 0 to 5 are March to August, the interim half of the year.
    for (int m = 0; m < 6; ++m)
        args += std::string(" ") + kMonthKeys[m] + "='" + (dir / monthFile(m)).string() + "'";
    const YearEndRan interim = runKalvinoCalc(dir, args);
    // Status 1 because the row without a number is reported, yet the output files are still
    // written.
    EXPECT_EQ(interim.status, 1);
    EXPECT_NE(interim.err.find("m03.csv line 5: no employee_number"), std::string::npos) << interim.err;
    const nlohmann::json recon = nlohmann::json::parse(test::fileText(dir / "r.json"));
    // August 2011 ends the interim, hence period 201108.
    EXPECT_EQ(recon["period"], "201108");
    EXPECT_EQ(recon["months"].size(), 6u);
    // The row with no number leaves the UIF line unbalanced, and with it the reconciliation as a
    // whole.
    EXPECT_FALSE(recon["balances"]);
    EXPECT_FALSE(recon["balance"]["uif"]["balances"]);
    EXPECT_EQ(recon["balance"]["uif"]["difference"], 180.0); // 1% each of R9 000
    EXPECT_EQ(recon["unplaced"][0]["line"], 5);
    const auto certificates = certificatesByNumber(test::fileText(dir / "c.jsonl"));
    EXPECT_EQ(certificates.at("E1")["certificate_number"], "700000000220120800000000000001");
    // Botha's interim certificate ends on the last day of August.
    EXPECT_EQ(certificates.at("E1")["period_end"], "20110831");
    EXPECT_EQ(certificates.count("E2"), 1u); // paid in July and August
}

#ifdef KALVINO_CALC_REPORTS
TEST(YearEnd, ReportDirHoldsACertificatePerEmployeeAndTheReconciliation) {
    test::TempDir dir;
    writePayrollYear(dir);
    const YearEndRan r =
        runKalvinoCalc(dir, yearEndArgs(dir, outputs(dir, "") + " --report-dir '" + (dir / "pdf").string() +
                                                 "' --language af"));
    EXPECT_EQ(r.status, 1) << r.err; // Venter's May row
    for (const char* name : {"0001-E1-Botha.pdf", "0002-E2-Dlamini.pdf", "0003-E3-Naidoo.pdf",
                             "0004-E4-Venter.pdf", "0000-Reconciliation-201202.pdf"})
        EXPECT_EQ(test::fileText(dir / "pdf" / name).substr(0, 5), "%PDF-") << name;
    // Exactly the five reports, four certificates and the reconciliation, with nothing else in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "pdf"), {}), 5);
}
#endif

TEST(YearEndPay, TheEmployeeNumberIsKeptWhicheverWayTheRecordIsRead) {
    const std::string payroll = "{\"employee_number\":\"E1\",\"age\":30,\"salary\":10000}\n"
                                "{\"salary\":9000}\n"
                                "{\"employee_number\":\"E2\",\"salary\":\"abc\"}\n"
                                "{\"employee_number\":\"E3\",\"salary\":8000,\"medical\":500}\n";
    std::string results[2];
    // The batch runs once with directReading on and once off; both must keep the same records and
    // write the same output.
    for (const bool direct : {true, false}) {
        // A fresh copy of the monthly calculator's employer return per run, with keepRecords so
        // each accepted line is held for checking.
        EmployerReturn pay(*findCalculator("monthly")->employerReturn);
        pay.keepRecords();
        BatchControl control;
        control.summary = &pay;
        control.directReading = direct;
        std::istringstream in(payroll);
        std::ostringstream out;
        // runBatch returns 1 here, for the one rejected line.
        EXPECT_EQ(
            runBatch(*findCalculator("monthly"), in, out, Format::Jsonl, kalvino::Setup{}, nullptr, control),
            1);
        results[direct ? 0 : 1] = out.str();
        ASSERT_EQ(pay.records().size(), 3u);
        EXPECT_EQ(pay.records()[0].figures.paid.employeeNumber, "E1");
        // Amounts are held in cents: a salary of 10000 gives 1000000 and medical of 500 gives
        // 50000.
        EXPECT_EQ(pay.records()[0].figures.paid.salary, 1000000);
        EXPECT_EQ(pay.records()[1].figures.paid.employeeNumber, "");
        EXPECT_EQ(pay.records()[2].line, 4);
        EXPECT_EQ(pay.records()[2].figures.paid.medical, 50000); // as entered, below 65 too
        EXPECT_EQ(pay.rejectedLines(), std::vector<int>{3});
    }
    EXPECT_EQ(results[0], results[1]);
    // 26 digits is one over the limit, so the row's output carries the error; this run passes no
    // control.
    std::istringstream longer("{\"employee_number\":\"" + std::string(26, '7') + "\"}\n");
    std::ostringstream out;
    runBatch(*findCalculator("monthly"), longer, out, Format::Jsonl, kalvino::Setup{});
    EXPECT_NE(out.str().find("employee_number: at most 25 characters"), std::string::npos) << out.str();
}

TEST(YearEndFiles, EmployeesFileRefusesWhatItCannotTake) {
    test::TempDir dir;
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"a.csv", "employee_number,surname\nE1,Botha\nE1,Venter\n",
         "a.csv line 3: employee_number E1 is given twice"},
        {"b.csv", "employee_number,surnam\nE1,Botha\n", "b.csv line 2: unknown key"},
        {"c.csv", "employee_number,birth_date\nE1,31/02/1980\n", "c.csv line 2: birth_date"},
        {"d.jsonl", "{\"surname\":\"Botha\"}\n", "d.jsonl line 1: employee_number: missing"},
        {"e.jsonl", "\n{\"employee_number\":\"E1\",\"first_day\":\"01/03/2012\"}\n",
         "e.jsonl line 2: first_day: not within the tax year"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / c.name) << c.text;
        try {
            readEmployeesFile(dir / c.name);
            ADD_FAILURE() << c.name << " was read";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // An empty first_day cell reads as no date, while Dlamini's is parsed as typed.
    std::ofstream(dir / "f.csv") << "employee_number,surname,first_day\nE1,Botha,\nE2,Dlamini,01/07/2011\n";
    const std::vector<EmployeeIdentity> read = readEmployeesFile(dir / "f.csv");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[0].firstDay);
    EXPECT_EQ(read[1].firstDay, parseDayDate("01/07/2011"));
}

} // namespace
} // namespace kalvino::records
