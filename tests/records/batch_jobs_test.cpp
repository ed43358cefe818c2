// A payroll computed on many cores, or read straight into the declared inputs, gives the same
// output, byte for byte, as one core reading every record in full.
#include "records/batch.hpp"
#include "records/csv.hpp"
#include "records/writer.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

namespace kalvino::records {
namespace {

using namespace std::string_literals;

struct Output {
    std::string out;
    int rejected;
};

Output runJobs(const std::string& calculator, Format format, const std::string& input,
               BatchControl control = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    const int rejected = runBatch(*findCalculator(calculator), in, out, format, Setup{}, nullptr, control);
    return {out.str(), rejected};
}

// Good monthly records with every kind of bad one among them.
const std::string kMonthlyJsonl =
    "{\"age\":30,\"salary\":10000,\"employee\":\"\xC3\xA9l\xC3\xA8ve Zo\xC3\xAB\"}\n"
    "\n"
    "{\"age\":66,\"salary\":25000.5,\"medical\":700,\"bonus\":3000}\n"
    "{\"salary\":\"abc\"}\n"
    "{\"salry\":100}\n"
    "{\"salary\":1,\"salary\":2}\n"
    "{\"salary\":null,\"salary\":2}\n"
    "{\"salary\":1e400}\n"
    "{\"salary\":1e308}\n"
    "{\"start_date\":\"31/02/2012\"}\n"
    "{\"start_date\":\"01/04/2011\",\"end_date\":\"30/04/2011\",\"salary\":9000}\n"
    "[1,2]\n"
    "not json\n"
    "{\"salary\":5000}x\n"
    "{\"salary\":[1]}\n"
    "{\"uif_limit\":-1}\n"
    "{\"employee_uif\":1.5,\"salary\":20000,\"travel_allowance\":4000}\n"
    "{\"sal\\u0061ry\":12000,\"age\":-0}\n"
    "{\"salary\":12345678901234567890}\n"
    "{\"salary\":123456789012345678901234}\n"
    "{\"salary\":-0.0,\"travel_allowance\":-0}\n"
    "  {\"salary\":1.5e4}  \r\n"
    "{\"age\":40000}\n"
    "{\"age\":65.5,\"salary\":8000}\n"
    "{\"employee\":\"123456789012345678901234567890123456789012345678901\"}\n"
    "{\"employee\":7}\n"
    // The keys in another order, some left out, one given again after the order was learnt,
    // and a key holding an escaped quote: each key is still found by its own name.
    "{\"age\":30,\"salary\":9000,\"bonus\":100,\"medical\":200}\n"
    "{\"salary\":9000,\"medical\":200,\"age\":30}\n"
    "{\"age\":30,\"bonus\":100,\"medical\":200,\"salary\":7000}\n"
    "{\"age\":30,\"salary\":9000,\"age\":31}\n"
    "{\"sal\\\"ary\":1,\"age\":30}\n"
    "{\"age\":30,\"bonus\\\"\":1}\n"
    "{\"salary\":1}{}\n"
    "{\"salary\":\"1\\u0000\"}\n"
    // What a reader that stops at the object's end could let through.
    "{\"salary\":1} 5\n"
    "{\"salary\":1}\"x\"\n"
    "{\"salary\":1}]\n"
    "{\"salary\":1}}\n"
    "{\"salary\":1,}\n"
    "{\"salary\":1 \"bonus\":2}\n"
    "{\"salary\":1\n"
    "{{}}\n"
    "{\"salary\":01}\n"
    "{\"salary\":1.}\n"
    "{\"salary\":-}\n"
    "{\"salary\":tru}\n"
    "{\"salary\":true}\n"
    "{\"salary\":1E2,\"bonus\":1e-2,\"medical\":-0.0}\n"
    "{\"salary\":9223372036854775808,\"bonus\":-9223372036854775809}\n"
    "{\"salary\":10000222222222222.22222222222222222,\"bonus\":0.30000000000000004441}\n"
    "{\"salary\":1e-400}\n"
    "{\"salary\":nu/l}\n"
    "{\"salary\":nul}\n"
    "{\"salary\":fals,\"employee\":\"x\"}\n"
    "{\"age\":30,\"age\":null}\n"
    " { \"salary\" : 9000 , \"bonus\" : 2 }\t\n"
    "{\"employee\":\"\\u00e9 a\\\"b\",\"salary\":5000}\n"
    "{\"employee\":\"\xFF\",\"salary\":5000}\n"
    "{\"employee\":\"a\tb\",\"salary\":5000}\n"
    "{\"employee\":\"a\0b\",\"salary\":5000}\n"s
    "{\"salary\":5000}\0\n"s
    "\0{\"salary\":5000}\n"s
    "{\"salary\":7000}";

const std::string kMonthlyCsv = "age,salary,bonus,start_date,employee\n"
                                "30,10000,0,,\"Smith, J\"\n"
                                "66,25000.5,3000,01/04/2011,\"two\nlines\"\n"
                                "30,abc,0,,\n"
                                "30, +1500 ,0,,\n"
                                "30,1e308,0,,\n"
                                "30,1000,0,31/02/2012,\n"
                                "30,1000\n"
                                "ab\"c\"d,1,0,,\n"
                                "\n"
                                "40000,1,0,,\n"
                                "30,9000,-0,,x\n"
                                "31,\"1\"\"2\",0,,\n"
                                "30,7000,0,,last\n";

// Packages of every window with every kind of record the direct reading must leave to the full
// reading: the other direction's figures left out, no result, a warning, refusals, a missing or
// unknown choice.
const std::string kPackageJsonl =
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"age\":40,\"amount\":20000,"
    "\"medical_aid_employer\":1500,\"principal_members\":2,\"employee\":\"A\"}\n"
    "{\"period\":\"annual\",\"direction\":\"forward\",\"amount\":240000,\"ra\":50000,\"pension\":0,"
    "\"employer_pension\":0}\n"
    "{\"direction\":\"back\",\"period\":\"monthly\",\"age\":40,\"amount\":10000,\"uif_limit\":12000}\n"
    "{\"direction\":\"back\",\"period\":\"annual\",\"age\":66,\"amount\":120000,\"medical_deductions\":900,"
    "\"ra_directive\":true,\"ra\":3000}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":0}\n"
    "{\"direction\":\"back\",\"period\":\"monthly\",\"amount\":-0.0,\"car_value\":-0}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"principal_members\":3}\n"
    "{\"direction\":\"back\",\"period\":\"monthly\",\"amount\":1000,\"travel_allowance\":2000}\n"
    "{\"direction\":\"back\",\"period\":\"monthly\",\"amount\":1e300}\n"
    "{\"direction\":\"forward\",\"period\":\"annual\",\"amount\":1e308,\"car_value\":1e308}\n"
    "{\"direction\":\"back\",\"period\":\"monthly\",\"amount\":10000,\"other_expenses\":[200,0,300]}\n"
    "{\"direction\":\"sideways\",\"period\":\"monthly\"}\n"
    "{\"period\":\"monthly\",\"amount\":5}\n"
    "{\"direction\":\"forward\"}\n"
    "{\"direction\":null,\"period\":\"monthly\"}\n"
    "{\"direction\":1,\"period\":\"monthly\"}\n"
    "{\"direction\":\"forw\\u0061rd\",\"period\":\"monthly\",\"amount\":9000}\n"
    "{\"direction\":\"forward\",\"direction\":\"back\",\"period\":\"monthly\"}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"age\":40000}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"uif_limit\":-1}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"maintenance_plan\":1}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"ra_directive\":1}\n"
    "{\"direction\":\"back\",\"period\":\"annual\",\"amount\":150000,\"bogus\":1}\n"
    // The other expenses, read element by element: good lists of every length, the
    // cost-to-company list alone or beside them, and every kind of list the full reading refuses.
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[150.5,-20,0,3e2],"
    "\"other_expenses_cc\":[100]}\n"
    "{\"direction\":\"forward\",\"period\":\"annual\",\"amount\":300000,\"other_expenses_cc\":[1,2]}\n"
    "{\"other_expenses\":[ 1200 , 300 ],\"direction\":\"back\",\"period\":\"annual\",\"amount\":150000}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":null}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":500}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":\"500\"}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":{\"a\":1}}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[100,\"200\"]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[100,null]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[true]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[[100]]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1,[2,[3]]]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1,2,3,4,5]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1,2,3,4,\"x\"]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1e400]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1e300]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses_cc\":[-1e300]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":["
    "12345678901234567890]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1],"
    "\"other_expenses\":[2]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1,]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[1]]}\n"
    "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expens\\u0065s\":[7]}\n" +
    [] {
        // A very long list.
        std::string list = "1";
        for (int k = 0; k < 2000; ++k)
            list += "," + std::to_string(k);
        return "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[" +
               list + "]}\n";
    }();

const std::string kPackageCsv = "direction,period,age,amount,principal_members,ra_directive,employee\n"
                                "forward,monthly,40,20000,2,,A\n"
                                "back,annual,40,120000,,true,\"Smith, J\"\n"
                                "back,monthly,40,0,,,\n"
                                "forward,annual,66,300000,3,,\n"
                                "sideways,monthly,40,1,,,\n"
                                ",monthly,40,1,,,\n"
                                "forward,monthly,x,1,,,\n"
                                "back,monthly,40,10000,,yes,\n"
                                " forward,monthly,40,1,,,\n";

// The other expenses as numbers separated by ";", good and refused.
const std::string kPackageListsCsv = "direction,period,amount,other_expenses,other_expenses_cc\n"
                                     "forward,monthly,20000,150.50;R 20;0;300,100\n"
                                     "forward,monthly,20000,\"1 200,50;3\",\n"
                                     "back,annual,150000,,1;2\n"
                                     "forward,monthly,20000,1;2;3;4;5,\n"
                                     "forward,monthly,20000,1;;3,\n"
                                     "forward,monthly,20000,1;x,\n"
                                     "forward,monthly,20000,1;2;3;4;x,\n"
                                     "forward,monthly,20000,;,\n"
                                     "forward,monthly,20000,[1],\n"
                                     "forward,monthly,20000,1e300,\n";

// Company cars given as one vehicle's keys, with every kind the direct reading must leave to the
// full reading: a refused date or figure, the SARS table beside actual fuel, a calculation that
// stops early.
const std::string kCompanyCarJsonl =
    R"({"price":200000,"total_distance":30000,"business_distance":12000,"log_book":1,"actual_fuel":10000,)"
    R"("code_3802":70000,"registration":"CA 123-456"})"
    "\n"
    R"({"price":150000,"sars_table":1,"end_mileage":50000,"start_mileage":40000,"business_distance":4000,)"
    R"("log_book":1,"start_date":"01/09/2011","end_date":"31/01/2012","maintenance_plan":1})"
    "\n"
    R"({"price":100000})"
    "\n"
    R"({"price":100000,"total_distance":0,"business_distance":0})"
    "\n"
    R"({"price":-0,"insurance":-0.0,"licence":1200,"maintenance":800,"fuel_reimbursed":300})"
    "\n"
    R"({"price":120000,"total_distance":-5,"business_distance":10})"
    "\n"
    R"({"price":2147483647,"total_distance":1,"business_distance":1,"log_book":1})"
    "\n"
    R"({"price":200000.5})"
    "\n"
    R"({"total_distance":2147483648})"
    "\n"
    R"({"log_book":2})"
    "\n"
    R"({"sars_table":1,"actual_fuel":500})"
    "\n"
    R"({"start_date":"01/02/2012","end_date":"01/01/2012"})"
    "\n"
    R"({"start_date":"31/02/2012"})"
    "\n"
    R"({"registration":"12345678901"})"
    "\n"
    R"({"make":7})"
    "\n"
    R"({"vehicles":[{"price":100000},{"price":200000}]})"
    "\n"
    R"({"price":100000,"colour":"red"})"
    "\n"
    // Lists of vehicles, read element by element: good ones of none, one and several (keys in
    // other orders, nulls, an employee beside the list), and every kind the full reading refuses.
    R"({"vehicles":[]})"
    "\n"
    R"({"vehicles":null,"price":100000})"
    "\n"
    R"({"employee":"Dee","vehicles":[{"price":200000,"total_distance":30000,"business_distance":12000,)"
    R"("log_book":1,"actual_fuel":10000,"code_3802":70000,"registration":"CA 123-456"},)"
    R"({"business_distance":4000,"price":150000,"sars_table":1,"end_mileage":50000,"start_mileage":40000,)"
    R"("log_book":1,"start_date":"01/09/2011","end_date":"31/01/2012","maintenance_plan":1},)"
    R"({"price":100000,"make":null},{"price":-0,"insurance":-0.0,"licence":1200,"maintenance":800},{}]})"
    "\n"
    R"({"vehicles":[{"price":100000},{"price":100000,"total_distance":-5,"business_distance":10}]})"
    "\n"
    R"({"vehicles":[{"price":100000},{"start_date":"01/02/2012","end_date":"01/01/2012"}]})"
    "\n"
    R"({"vehicles":[{"price":100000},{"sars_table":1,"actual_fuel":500}]})"
    "\n"
    R"({"vehicles":[{"sars_table":1,"actual_fuel":1},{"price":1},{"actual_fuel":9,"sars_table":1,"price":2}]})"
    "\n"
    R"({"vehicles":[{"price":100000},{"start_date":"31/02/2012"}]})"
    "\n"
    R"({"vehicles":[{"price":200000.5}]})"
    "\n"
    R"({"vehicles":[{"log_book":2}]})"
    "\n"
    R"({"vehicles":[{"price":100000,"colour":"red"}]})"
    "\n"
    R"({"vehicles":[{"price":100000,"price":2}]})"
    "\n"
    R"({"vehicles":[{"price":100000,"employee":"Dee"}]})"
    "\n"
    R"({"vehicles":[{"price":100000,"vehicles":[]}]})"
    "\n"
    R"({"vehicles":[{"price":[100000]}]})"
    "\n"
    R"({"vehicles":[{"price":{"rand":1}}]})"
    "\n"
    R"({"vehicles":[{"price":100000}]})"
    "\n"
    R"({"vehicles":[[{"price":100000}]]})"
    "\n"
    R"({"vehicles":[{"price":100000},5]})"
    "\n"
    R"({"vehicles":[null]})"
    "\n"
    R"({"vehicles":{"price":100000}})"
    "\n"
    R"({"vehicles":5})"
    "\n"
    R"({"vehicles":"none"})"
    "\n"
    R"({"vehicles":[],"vehicles":[]})"
    "\n"
    R"({"price":100000,"vehicles":[{"price":100000}]})"
    "\n"
    R"({"vehicles":[{"price":100000}],"bogus":1})"
    "\n"
    R"({"vehicles":[{"price":1e308,"total_distance":1,"business_distance":1}]})"
    "\n"
    R"({"vehicles":[{"price":100000},]})"
    "\n"
    R"({"vehicles":[{"price":100000}})"
    "\n" +
    [] {
        // A long list, and one beyond the most the window's list holds.
        std::string many;
        for (int k = 0; k < 300; ++k)
            many += (k ? "," : "") + std::string(R"({"price":)") + std::to_string(100000 + k) +
                    R"(,"total_distance":20000,"business_distance":)" + std::to_string(k * 50) + "}";
        std::string beyond;
        for (int k = 0; k <= std::numeric_limits<std::int16_t>::max(); ++k)
            beyond += k ? ",{}" : "{}";
        return R"({"vehicles":[)" + many + "]}\n" + R"({"vehicles":[)" + beyond + "]}\n";
    }();

const std::string kCompanyCarCsv = "price,total_distance,business_distance,log_book,start_date,registration\n"
                                   "200000,30000,12000,1,,CA 123-456\n"
                                   "150000,,,0,01/09/2011,\n"
                                   "100000,0,0,,,\n"
                                   "100000.5,,,,,\n"
                                   "100000,,,3,,\n"
                                   "100000,,,,01/01/2013,\n"
                                   "100000,,,,,12345678901\n";
// A list of vehicles is no CSV cell; the SARS table beside actual fuel is told in the error column.
const std::string kCompanyCarListCsv = "price,vehicles,sars_table,actual_fuel\n"
                                       "100000,,1,500\n"
                                       "100000,,0,500\n"
                                       "100000,\"[{}]\",,\n";

// Up to four threads, over chunks of a few bytes: every record boundary is a chunk boundary.
TEST(BatchJobs, EveryNumberOfJobsWritesTheSameBytes) {
    const struct {
        const char* calculator;
        Format format;
        std::string input;
    } cases[] = {
        {"monthly", Format::Jsonl, kMonthlyJsonl},
        {"monthly", Format::Csv, kMonthlyCsv},
        {"annual", Format::Csv, "age,salary\n30,100000\n30,x\n70,200000\n"},
        {"package", Format::Jsonl,
         "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000}\n{\"direction\":\"sideways\"}\n"
         "{\"direction\":\"back\",\"period\":\"annual\",\"amount\":150000,\"principal_members\":3}\n"
         "{\"direction\":\"forward\",\"period\":\"monthly\",\"amount\":20000,\"other_expenses\":[100,200]}"
         "\n"},
        {"company-car", Format::Jsonl,
         R"({"vehicles":[{"price":100000},{"price":200000,"total_distance":20000}]})"
         "\n"
         R"({"vehicles":[{"colour":"red"}]})"
         "\n"
         R"({"vehicles":[{"total_distance":20000,"price":300000}]})"
         "\n"},
    };
    for (const auto& c : cases) {
        const Output one = runJobs(c.calculator, c.format, c.input);
        EXPECT_GT(one.rejected, 0) << c.calculator;
        for (const unsigned jobs : {1U, 2U, 4U})
            for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
                BatchControl control;
                control.jobs = jobs;
                control.chunkBytes = chunk;
                const Output many = runJobs(c.calculator, c.format, c.input, control);
                EXPECT_EQ(many.out, one.out) << c.calculator << " jobs " << jobs << " chunk " << chunk;
                EXPECT_EQ(many.rejected, one.rejected);
            }
    }
}

// A payroll of some size is read whole, whatever the blocks it is read in and the chunks it is cut
// into.
TEST(BatchJobs, APayrollOfThousandsIsReadWhole) {
    std::string jsonl;
    std::string csv = "salary,employee\n";
    for (int k = 0; k < 3000; ++k) {
        jsonl += "{\"salary\":" + std::to_string(1000 + k) + ",\"employee\":\"Employee " + std::to_string(k) +
                 "\"}\n";
        csv += std::to_string(1000 + k) + ",Employee " + std::to_string(k) + "\n";
    }
    for (const auto& [format, input] : {std::pair{Format::Jsonl, jsonl}, std::pair{Format::Csv, csv}}) {
        const Output one = runJobs("monthly", format, input);
        EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), format == Format::Csv ? 3001 : 3000);
        EXPECT_EQ(one.rejected, 0);
        BatchControl control;
        control.jobs = 2;
        control.chunkBytes = 5000;
        EXPECT_EQ(runJobs("monthly", format, input, control).out, one.out);
    }
}

// The direct reading accepts only what the full reading accepts, with the same figures; every
// other record gets the full reading's message.
TEST(BatchJobs, DirectReadingMatchesTheFullReading) {
    // The company house's choices are words of a pair of boxes.
    const std::string houseJsonl =
        "{\"salary\":200000,\"accommodation\":\"furnished\",\"power\":\"employer\",\"rooms\":2}\n"
        "{\"salary\":200000,\"accommodation\":\"furn\\u0069shed\",\"power\":null,\"rooms\":4}\n"
        "{\"accommodation\":\"Furnished\"}\n"
        "{\"accommodation\":2}\n"
        "{\"power\":\"self\",\"power\":\"employer\"}\n"
        "{\"salary\":200000,\"months\":0}\n"
        "{\"salary\":200000,\"months\":12.5}\n"
        "{\"salary\":1e308,\"rent\":-1.7e308}\n"
        "{\"salary\":15000,\"employee\":\"Dee\"}\n";
    const std::string houseCsv = "salary,accommodation,power,rooms,months\n"
                                 "200000,unfurnished,self,4,6\n"
                                 "200000,,employer,4,\n"
                                 "200000,mansion,self,4,6\n"
                                 "200000,furnished, self,4,6\n"
                                 "200000,furnished,self,4,13\n";
    // The own car: flags, both single payments, a period out of order, names and overflow.
    const std::string travelJsonl =
        "{\"original_value\":150000,\"close_km\":30000,\"business_km\":20000,\"start_date\":\"01/09/2011\"}\n"
        "{\"accurate_records\":1,\"fuel\":6000,\"lease\":3600,\"vehicle\":\"Polo\"}\n"
        "{\"accurate_records\":2}\n"
        "{\"include_fuel\":0.5}\n"
        "{\"wear_and_tear\":100,\"lease\":200}\n"
        "{\"lease\":-1}\n"
        "{\"start_date\":\"01/12/2011\",\"end_date\":\"01/11/2011\"}\n"
        "{\"start_date\":\"31/02/2011\"}\n"
        "{\"vehicle\":\"A name far longer than twenty-five\"}\n"
        "{\"original_value\":1e308,\"close_km\":1e308,\"business_km\":-1e308}\n";
    const std::string travelCsv =
        "accurate_records,original_value,close_km,business_km,fuel,wear_and_tear,lease\n"
        "0,100000,20000,10000,,,\n"
        "1,,40000,,6000,,3600\n"
        "1,,40000,,6000,5,3600\n"
        "yes,,,,,,\n";
    const std::string comparisonJsonl =
        "{\"present_taxable_income\":250000,\"car_value\":200000,\"company_car_taxable\":36000,"
        "\"original_value\":150000,\"allowance\":60000,\"close_km\":30000,\"business_km\":20000}\n"
        "{\"present_taxable_income\":0,\"car_value\":200000}\n"
        "{\"present_taxable_income\":250000,\"accurate_records\":1,\"fuel\":9000,\"wear_and_tear\":5000}\n"
        "{\"present_taxable_income\":250000,\"wear_and_tear\":100,\"lease\":200}\n"
        "{\"present_taxable_income\":1e308,\"company_car_taxable\":1e308}\n"
        "{\"employee\":\"Dee\"}\n";
    const std::string comparisonCsv = "present_taxable_income,allowance,close_km,business_km\n"
                                      "250000,60000,30000,20000\n"
                                      ",60000,30000,20000\n"
                                      "250000,sixty,30000,20000\n";
    const struct {
        const char* calculator;
        Format format;
        const std::string& input;
    } cases[] = {
        {"monthly", Format::Jsonl, kMonthlyJsonl},
        {"monthly", Format::Csv, kMonthlyCsv},
        {"travel", Format::Jsonl, travelJsonl},
        {"travel", Format::Csv, travelCsv},
        {"car-comparison", Format::Jsonl, comparisonJsonl},
        {"car-comparison", Format::Csv, comparisonCsv},
        {"company-house", Format::Jsonl, houseJsonl},
        {"company-house", Format::Csv, houseCsv},
        {"package", Format::Jsonl, kPackageJsonl},
        {"package", Format::Csv, kPackageCsv},
        {"company-car", Format::Jsonl, kCompanyCarJsonl},
        {"company-car", Format::Csv, kCompanyCarCsv},
        {"package", Format::Csv, kPackageListsCsv},
        {"company-car", Format::Csv, kCompanyCarListCsv},
    };
    for (const auto& c : cases) {
        BatchControl full;
        full.directReading = false;
        const Output direct = runJobs(c.calculator, c.format, c.input);
        const Output general = runJobs(c.calculator, c.format, c.input, full);
        EXPECT_EQ(direct.out, general.out) << c.calculator;
        EXPECT_EQ(direct.rejected, general.rejected) << c.calculator;
    }
    // A CSV header the declaration does not know: every row through the full reading.
    const Output unknown = runJobs("weekly", Format::Csv, "salary,normal_week,bogus\n1000,5,\n");
    EXPECT_NE(unknown.out.find("unknown key: bogus"), std::string::npos) << unknown.out;
}

// A line longer than any record is refused by its number, never held whole, and the lines
// around it are computed with their own numbers: in the middle, first, and last without a line
// end, read in large pieces and small.
TEST(BatchJobs, ALineTooLongForARecordIsRefusedByItsNumber) {
    // A small limit, so that the lines around it are quick to make: the rule is the same.
    constexpr std::size_t limit = 64 << 10;
    const std::string longName = "{\"salary\":1000,\"employee\":\"" + std::string(limit, 'n') + "\"}";
    const std::string good = "{\"salary\":10000}";
    const std::string refused = "the record is longer than 65536 bytes; it was not read";
    const struct {
        std::string input;
        std::vector<std::string> lines; // "ok" or the line number refused
    } cases[] = {
        {good + "\n" + longName + "\n" + good + "\n", {"ok", "line 2", "ok"}},
        {longName + "\n" + good + "\n", {"line 1", "ok"}},
        {good + "\n" + good + "\n" + longName, {"ok", "ok", "line 3"}},
        {longName, {"line 1"}},
    };
    for (const auto& c : cases)
        for (const std::size_t chunk : {std::size_t{0}, std::size_t{5000}}) {
            BatchControl control;
            control.chunkBytes = chunk;
            control.maxRecordBytes = limit;
            const Output o = runJobs("monthly", Format::Jsonl, c.input, control);
            std::istringstream lines(o.out);
            std::vector<std::string> got;
            for (std::string l; std::getline(lines, l);)
                got.push_back(l.starts_with("{\"ok\":true") ? "ok"
                              : l.find(refused) != std::string::npos
                                  ? l.substr(l.find("line "), l.find(':', l.find("line ")) - l.find("line "))
                                  : l);
            EXPECT_EQ(got, c.lines) << "chunks of " << chunk;
        }
}

// Amounts written every way JSON and CSV allow, from a digit to thirty, with and without an
// exponent: the direct reading takes each as the same double as the full reading, or leaves it
// to the full reading.
TEST(BatchJobs, EveryWayOfWritingAnAmountReadsAsTheFullReadingReadsIt) {
    std::mt19937 random(2012);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto amount = [&] {
        std::string text = pick(0, 4) == 0 ? "-" : "";
        const int digits = pick(1, 30);
        const int point = pick(0, digits);
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += static_cast<char>('0' + (d == 0 && digits > 1 && point != 1 ? pick(1, 9) : pick(0, 9)));
        }
        if (pick(0, 2) == 0)
            text += (pick(0, 1) ? "e" : "E") +
                    std::string(pick(0, 2) == 0 ? "-"
                                : pick(0, 1)    ? "+"
                                                : "") +
                    std::to_string(pick(0, 330));
        return text;
    };
    std::string jsonl;
    std::string csv = "salary,bonus,travel_allowance\n";
    for (int i = 0; i < 3000; ++i) {
        const std::string a = amount(), b = amount(), c = amount();
        jsonl += "{\"salary\":" + a + ",\"bonus\":" + b + ",\"travel_allowance\":" + c + "}\n";
        csv += a + ',' + b + ',' + c + '\n';
    }
    BatchControl full;
    full.directReading = false;
    EXPECT_EQ(runJobs("monthly", Format::Jsonl, jsonl).out,
              runJobs("monthly", Format::Jsonl, jsonl, full).out);
    EXPECT_EQ(runJobs("monthly", Format::Csv, csv).out, runJobs("monthly", Format::Csv, csv, full).out);
}

// A CSV row longer than any record, plain, quoted over several lines, or left open to the end,
// is refused by the line it starts on and passed over without being held whole; the rows after
// it keep their numbers, whatever the chunks and jobs.
TEST(BatchJobs, ACsvRowTooLongForARecordIsRefusedByItsLine) {
    constexpr std::size_t limit = 64 << 10;
    const std::string name(limit, 'n');
    const std::string header = "salary,employee\n";
    const struct {
        std::string input;
        std::vector<std::string> rows; // "ok" or the line named by the row's message
    } cases[] = {
        {header + "10000,A\n1000," + name + "\n10000,B\nabc,C\n", {"ok", "line 3", "ok", "line 5"}},
        {header + "1000,\"a\nb\n" + name + "\"\n10000,B\nabc,C\n", {"line 2", "ok", "line 6"}},
        {header + "10000,A\n1000,\"" + name + "\nabc,C\n", {"ok", "line 3"}},
        {header + "1000," + name, {"line 2"}},
        {"salary,employee\r10000,A\r1000," + name + "\rabc,C\r", {"ok", "line 3", "line 4"}},
    };
    for (const auto& c : cases)
        for (const auto& [jobs, chunk] : {std::pair{1U, std::size_t{0}}, std::pair{3U, std::size_t{5000}}}) {
            BatchControl control;
            control.jobs = jobs;
            control.chunkBytes = chunk;
            control.maxRecordBytes = limit;
            const Output o = runJobs("monthly", Format::Csv, c.input, control);
            std::vector<std::string> got;
            const std::vector<CsvRow> rows = parseCsv(o.out);
            for (std::size_t k = 1; k < rows.size(); ++k) {
                const std::vector<std::string>& cells = rows[k].cells;
                ASSERT_GE(cells.size(), 2U);
                const std::string& error = cells.back();
                got.push_back(cells[cells.size() - 2] == "true" ? "ok" : error.substr(0, error.find(':')));
            }
            EXPECT_EQ(got, c.rows) << "jobs " << jobs << ", chunks of " << chunk;
            EXPECT_LT(o.out.size(), 4096U) << "the long row is not written back";
        }
}

// A quoted field may hold a line break, which ends no row: chunks are cut only where rows end.
// A lone carriage return is a line end of its own, and every row keeps its line number.
TEST(BatchJobs, ChunksCutInsideAQuotedFieldOrOnOldLineEnds) {
    for (const std::string& input : {std::string("salary,employee\n1000,\"a\nb\nc\"\n2000,x\nabc,y\n"),
                                     std::string("salary,employee\r1000,a\rabc,b\r\n3000,c\n"),
                                     std::string("salary,employee\n1000,a\n2000,\"open\n3000,c\n")}) {
        const Output one = runJobs("monthly", Format::Csv, input);
        BatchControl control;
        control.jobs = 3;
        control.chunkBytes = 2;
        EXPECT_EQ(runJobs("monthly", Format::Csv, input, control).out, one.out) << input;
        EXPECT_EQ(one.rejected, 1) << one.out;
    }
    // Quoted cells over several lines one after another, with doubled quotes and both line
    // ends: every cut falls where a row ends, whatever the chunk size.
    std::string notes = "salary,employee\r\n";
    for (int k = 0; k < 40; ++k)
        notes += std::to_string(1000 + k) + ",\"Note " + std::to_string(k) + "\n\"\"a\"\",b\r\n" +
                 std::string(static_cast<std::size_t>(k), 'x') + "\"" + (k % 3 ? "\n" : "\r\n") +
                 (k % 5 ? "" : "abc,y\n");
    const Output whole = runJobs("monthly", Format::Csv, notes);
    EXPECT_EQ(whole.rejected, 8 + 4) << whole.out; // the "abc" rows, and the four longest notes
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
        BatchControl control;
        control.jobs = 3;
        control.chunkBytes = chunk;
        EXPECT_EQ(runJobs("monthly", Format::Csv, notes, control).out, whole.out) << "chunks of " << chunk;
    }
    const Output oldMac = runJobs("monthly", Format::Csv, "salary\r1000\rabc\r");
    EXPECT_NE(oldMac.out.find("line 3: salary"), std::string::npos) << oldMac.out;
}

// Reports are written by the calling thread in input order, whatever the number of jobs; one
// that cannot be written rejects its record only.
TEST(BatchJobs, ReportsInInputOrderFromTheCallingThread) {
    struct Recording : ReportSink {
        std::thread::id caller = std::this_thread::get_id();
        bool sameThread = true;
        std::vector<std::string> written;
        void write(int line, const PrintedReport& report) override {
            sameThread = sameThread && std::this_thread::get_id() == caller;
            if (report.employee == "Locked")
                throw std::runtime_error("the file is locked");
            written.push_back(std::to_string(line) + " " + report.employee);
        }
    };
    const std::string input =
        "{\"salary\":1000,\"employee\":\"A\"}\n{\"salary\":\"x\",\"employee\":\"B\"}\n"
        "{\"salary\":2000,\"employee\":\"Locked\"}\n\n{\"salary\":3000,\"employee\":\"C\"}\n";
    std::vector<std::string> outputs;
    for (const unsigned jobs : {1U, 3U}) {
        Recording reports;
        BatchControl control;
        control.jobs = jobs;
        control.chunkBytes = 1;
        std::istringstream in(input);
        std::ostringstream out;
        EXPECT_EQ(
            runBatch(*findCalculator("monthly"), in, out, Format::Jsonl, kalvino::Setup{}, &reports, control),
            2);
        EXPECT_TRUE(reports.sameThread);
        EXPECT_EQ(reports.written, (std::vector<std::string>{"1 A", "5 C"}));
        outputs.push_back(out.str());
    }
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_NE(
        outputs[0].find("{\"ok\":false,\"error\":\"line 3: cannot write the report: the file is locked\"}\n"),
        std::string::npos)
        << outputs[0];
}

// The batch window's progress comes from its own thread, one record at a time, and Cancel
// stops the writing after the record it was pressed on, whatever the number of jobs.
TEST(BatchJobs, ProgressAndCancelWithManyJobs) {
    std::string input;
    for (int k = 0; k < 50; ++k)
        input += "{\"salary\":" + std::to_string(1000 * k) + "}\n";
    std::atomic<bool> cancel{false};
    std::vector<std::size_t> seen;
    bool sameThread = true;
    const std::thread::id caller = std::this_thread::get_id();
    BatchControl control;
    control.jobs = 4;
    control.chunkBytes = 40;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done) {
        sameThread = sameThread && std::this_thread::get_id() == caller;
        seen.push_back(done);
        if (done == 17)
            cancel = true;
    };
    const Output r = runJobs("monthly", Format::Jsonl, input, control);
    EXPECT_TRUE(sameThread);
    ASSERT_EQ(seen.size(), 17u);
    for (std::size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k], k + 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 17);
    EXPECT_EQ(r.out,
              runJobs("monthly", Format::Jsonl, input.substr(0, input.find("{\"salary\":17000}"))).out);
}

// The figures and texts are written as the JSON library writes them.
TEST(BatchJobs, ResultsAreWrittenAsTheJsonLibraryWritesThem) {
    const double values[] = {0.0,
                             1.0,
                             7245.0,
                             0.1,
                             5451.88524590164,
                             1e15,
                             1e16,
                             1.5e20,
                             1e-4,
                             1e-5,
                             1.25e-7,
                             123456789012.5,
                             1e308,
                             -2.5,
                             -1e-300,
                             4.9e-324,
                             std::numeric_limits<double>::max(),
                             33.333333333333336};
    for (const double v : values) {
        std::string text;
        appendJsonNumber(text, v);
        EXPECT_EQ(text, Json(v).dump()) << v;
    }
    for (const std::string& s : {std::string("plain"), std::string("quote \" back \\ slash /"),
                                 std::string("\b\f\n\r\t\x01\x1f\x7f"), std::string("\xC3\xA9l\xC3\xA8ve")}) {
        std::string text;
        appendJsonString(text, s);
        EXPECT_EQ(text, Json(s).dump()) << s;
    }
    std::string invalid;
    appendJsonString(invalid, "a\xFF");
    EXPECT_EQ(invalid, "\"a\xEF\xBF\xBD\"");
    const Json nested = Json::parse(R"({"a":[1,-2,2.5,true,null,{"b":"c"}],"d":0.0})");
    std::string text;
    appendJson(text, nested);
    EXPECT_EQ(text, nested.dump());
}

} // namespace
} // namespace kalvino::records
