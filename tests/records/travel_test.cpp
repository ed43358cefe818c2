// The travel allowance calculator through the batch machinery: the figures of each method's
// panel, the window's refusals and the record its report prints.
#include "records/batch.hpp"
#include "records/calculators.hpp"
#include "records/report_sink.hpp"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <stdexcept>

namespace kalvino::records {
namespace {

// The calculator as kalvino-calc lists it, from the registry's entry.
const Calculator& travel() {
    const Calculator* c = findCalculator("travel");
    if (!c)
        throw std::logic_error("kalvino-calc lists no travel calculator");
    return *c;
}

// Keeps the reports of good records, with the report file each asks for.
struct KeptTravel : ReportSink {
    std::vector<ReportRecord> records;
    std::vector<std::string> files;
    void write(int, const PrintedReport& report) override {
        records.push_back(report.record(ReportLanguage::Afrikaans));
        files.emplace_back(report.reportFile ? report.reportFile : "(none)");
    }
};

Json oneTravel(const std::string& record, KeptTravel* reports = nullptr) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    runBatch(travel(), in, out, Format::Jsonl, Setup{}, reports);
    return Json::parse(out.str());
}

using Figures = std::map<std::string, double>;

// Every result key, 0 unless the case names it.
void expectFigures(const Json& r, const Figures& named, const std::string& label) {
    ASSERT_EQ(r["ok"], true) << label << " " << r.dump();
    EXPECT_EQ(r.size(), travel().resultKeys.size() + 1) << label;
    for (const std::string& key : travel().resultKeys) {
        const auto it = named.find(key);
        EXPECT_EQ(r[key].get<double>(), it == named.end() ? 0.0 : it->second) << label << " " << key;
    }
}

// The cost table's cases, and the first of the actual costs, are the shared cases
// (tests/common/travel_cases.hpp), run through kalvino-calc in travel_cases_test.cpp.

TEST(TravelCalculator, ActualCostsWithAccurateRecords) {
    const struct {
        const char* record;
        Figures figures;
    } cases[] = {
        // Without a log book the deemed business distance: 14 000 of 40 000 km.
        {R"({"accurate_records":1,"original_value":100000,"close_km":40000,"fuel":6000,"repairs":1500,)"
         R"("insurance":2500,"other_expenses":400,"lease":3600})",
         {{"period_days", 366},
          {"business_km", 14000},
          {"private_km", 26000},
          {"total_km", 40000},
          {"total_costs", 14000},
          {"private_use", 9100},
          {"deduction", 4900}}},
        // Half a year without a log book: 9 000 km deemed private.
        {R"({"accurate_records":1,"close_km":20000,"open_km":5000,"fuel":6000,"start_date":"01/03/2011",)"
         R"("end_date":"31/08/2011"})",
         {{"period_days", 184},
          {"business_km", 15000 - std::floor(18000.0 * 184 / 366 * 100) / 100},
          {"private_km", std::floor(18000.0 * 184 / 366 * 100) / 100},
          {"total_km", 15000},
          {"total_costs", 6000},
          {"private_use", 6000 - 6000 * (15000 - std::floor(18000.0 * 184 / 366 * 100) / 100) / 15000},
          {"deduction", 6000 * (15000 - std::floor(18000.0 * 184 / 366 * 100) / 100) / 15000}}},
        // No distances at all: the private use from the value, less fuel and maintenance.
        {R"({"accurate_records":1,"original_value":100000,"fuel":30000})",
         {{"period_days", 366}, {"total_costs", 30000}, {"private_use", 25200}, {"deduction", 4800}}},
    };
    for (const auto& c : cases)
        expectFigures(oneTravel(c.record), c.figures, c.record);
}

TEST(TravelCalculator, RejectsWithTheWindowsMessages) {
    const struct {
        const char* record;
        const char* error;
    } cases[] = {
        {R"({"wear_and_tear":5000,"lease":2000})",
         "wear_and_tear: Only one amount for either Wear & Tear or Lease payments will be accepted"},
        {R"({"wear_and_tear":-1})", "wear_and_tear: a negative amount"},
        {R"({"lease":-5,"wear_and_tear":100})", "lease: a negative amount"},
        {R"({"start_date":"28/02/2011"})",
         "start_date: The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012"},
        {R"({"start_date":"01/09/2011","end_date":"31/08/2011"})",
         "end_date: The date entered is not correct please enter a date between 01/09/2011 and 29/02/2012"},
        {R"({"end_date":"01/03/2012"})",
         "end_date: The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012"},
        {R"({"end_date":"30/02/2012"})", "end_date"},
        {R"({"accurate_records":2})", "accurate_records"},
        {R"({"include_fuel":true})", "include_fuel"},
        {R"({"fuel_oil":100})", "fuel_oil"},
        {R"({"business_km":"10000"})", "business_km"},
        {R"({"vehicle":"A name longer than twenty-five letters"})", "vehicle"},
        {R"({"accurate_records":1,"close_km":100,"fuel":1.7e308,"repairs":1.7e308})",
         "fuel: expected a whole number from -999 999 999 to 999 999 999, got 1.7e+308"},
    };
    for (const auto& c : cases) {
        const Json r = oneTravel(c.record);
        EXPECT_EQ(r["ok"], false) << c.record;
        const std::string error = r.value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.record << " -> " << error;
    }
}

// The report is the window's: the common fields and those of the chosen method, in English,
// on the template of that method.
TEST(TravelCalculator, ReportsTheChosenMethodsFieldsOnItsTemplate) {
    KeptTravel reports;
    oneTravel(R"({"original_value":100000,"close_km":20000,"business_km":10000,"include_maintenance":0,)"
              R"("vehicle":"Toyota Corolla","employee":"Sipho Dlamini","end_date":"31/12/2011"})",
              &reports);
    oneTravel(R"({"accurate_records":1,"allowance":6000,"close_km":31000,"open_km":1000,"business_km":12000,)"
              R"("fuel":10000,"repairs":2000,"insurance":3000,"other_expenses":400,"wear_and_tear":5000})",
              &reports);
    ASSERT_EQ(reports.records.size(), 2u);
    EXPECT_EQ(reports.files, (std::vector<std::string>{"caepnrk.rpt", "caeprk.rpt"}));

    // 306 days of 366: the fixed cost per km cut to six decimals of a rand.
    const double fixedPerKm = std::floor(38726.0 / 20000 * 306 / 366 * 1000000) / 1000000 * 100;
    const double totalPerKm = fixedPerKm + 0.680 * 100 + 0;
    const ReportRecord table{{
        {"TPName", std::string("Sipho Dlamini")},
        {"CARNO", std::int16_t{1}},
        {"mta01", std::string("Toyota Corolla")},
        {"mta04", 0.0},
        {"mta05", 20000.0},
        {"mta06", 0.0},
        {"mta07", 10000.0},
        {"tadeduction", 10000 * totalPerKm / 100},
        {"MTD", 20000.0},
        {"MBD", 10000.0},
        {"mpd", 10000.0},
        {"mta03", 100000.0},
        {"mta14", 306.0},
        {"cv", 38726.0},
        {"fce", fixedPerKm},
        {"fc", 0.680 * 100},
        {"mc", 0.0},
        {"tatc", std::nearbyint(totalPerKm * 10) / 10},
        {"FCDet", std::string("Fuel costs")},
        {"MCDet", std::string("Maintenance costs not included")},
        {"DateStart", std::string("01/03/2011")},
        {"DateEnd", std::string("31/12/2011")},
    }};
    EXPECT_EQ(reports.records[0], table);

    const ReportRecord actual{{
        {"TPName", std::string("")},
        {"CARNO", std::int16_t{1}},
        {"mta01", std::string("")},
        {"mta04", 6000.0},
        {"mta05", 31000.0},
        {"mta06", 1000.0},
        {"mta07", 12000.0},
        {"tadeduction", 6000.0},
        {"MTD", 30000.0},
        {"MBD", 12000.0},
        {"mpd", 18000.0},
        {"mta08", 10000.0},
        {"mta09", 2000.0},
        {"mta10", 3000.0},
        {"mta11", 400.0},
        {"mta12", 5000.0},
        {"mta13", 0.0},
        {"totcost", 20400.0},
        {"pu", 20400.0 - 20400.0 * 12000 / 30000},
    }};
    EXPECT_EQ(reports.records[1], actual);
}

} // namespace
} // namespace kalvino::records
