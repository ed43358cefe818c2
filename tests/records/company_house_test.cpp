// The company house calculator through the batch machinery: rates, amounts, the months check
// and the record its report prints.
#include "records/batch.hpp"
#include "records/calculators.hpp"
#include "records/report_sink.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace kalvino::records {
namespace {

// The calculator as kalvino-calc lists it, from the registry's entry.
const Calculator& houseCalculator() {
    // Throws instead of dereferencing null, so a missing entry fails the test with a message
    // rather than a crash.
    const Calculator* c = findCalculator("company-house");
    if (!c)
        throw std::logic_error("kalvino-calc lists no company-house calculator");
    return *c;
}

// Keeps the reports of good records instead of rendering them.
struct KeptHouses : ReportSink {
    std::vector<ReportRecord> records;
    // Each report is turned into its Afrikaans record as it is written, so the records keep the
    // order the inputs were run in.
    void write(int, const PrintedReport& report) override {
        records.push_back(report.record(ReportLanguage::Afrikaans));
    }
};

// Feeds one record as one JSONL line and parses the whole output as a single JSON result; without
// a sink no reports are kept here.
Json oneHouse(const std::string& record, KeptHouses* reports = nullptr) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    runBatch(houseCalculator(), in, out, Format::Jsonl, Setup{}, reports);
    return Json::parse(out.str());
}

// The amounts follow (salary − 20 000) × rate × months ÷ 12 − rent, with 12 months when none are
// given and the shown amount never below 0: the last case gives 103 457 × 0.18 = 18 622.26, × 7 ÷
// 12 = 10 862.985, less 1 234 is 9 628.985.
TEST(CompanyHouseCalculator, RatesAndAmounts) {
    struct Case {
        const char* record;
        double rate, taxable, shown;
    } cases[] = {
        {R"({"salary":200000,"accommodation":"unfurnished","power":"self","rooms":4})", 0.15, 27000, 27000},
        {R"({"salary":200000,"accommodation":"furnished","power":"self","rooms":4})", 0.17, 30600, 30600},
        {R"({"salary":200000,"accommodation":"furnished","power":"self","rooms":3})", 0.15, 27000, 27000},
        {R"({"salary":200000,"accommodation":"furnished","power":"employer","rooms":2})", 0.18, 32400, 32400},
        {R"({"salary":200000,"accommodation":"furnished","power":"employer","rooms":2,"rent":40000})", 0.18,
         -7600, 0},
        {R"({"salary":200000,"accommodation":"unfurnished","power":"self","rooms":4,"months":6})", 0.15,
         13500, 13500},
        {R"({"salary":200000,"accommodation":"unfurnished","power":"self","rooms":4,"months":1})", 0.15, 2250,
         2250},
        // Neither box of a pair ticked: neither counts as furnished or as power supplied.
        {R"({"salary":200000,"rooms":5})", 0.15, 27000, 27000},
        {R"({"salary":200000,"power":"employer","rooms":4})", 0.17, 30600, 30600},
        {R"({"salary":15000,"accommodation":"unfurnished","power":"self","rooms":1})", 0.15, -750, 0},
        {R"({"salary":123457,"accommodation":"furnished","power":"employer","rooms":7,"rent":1234,"months":7})",
         0.18, 9628.985, 9628.985},
    };
    for (const Case& c : cases) {
        const Json r = oneHouse(c.record);
        ASSERT_EQ(r["ok"], true) << c.record << r.dump();
        EXPECT_EQ(r["rate"].get<double>(), c.rate) << c.record;
        // Amounts are compared within a few units in the last place, as the months fraction leaves
        // doubles that need not equal the written constant exactly; rates are compared exactly.
        EXPECT_DOUBLE_EQ(r["taxable_amount"].get<double>(), c.taxable) << c.record;
        EXPECT_DOUBLE_EQ(r["shown_amount"].get<double>(), c.shown) << c.record;
    }
}

// Months of 0 and 13 fit the field's own range of 0 to 99 and meet the months check; 0.5 and 100
// get the field's range message instead.
TEST(CompanyHouseCalculator, RejectsWithTheWindowsMessage) {
    struct Case {
        const char* record;
        const char* error;
    } cases[] = {
        {R"({"salary":200000,"months":0})", "months: The period of use may only be between 1 and 12 months"},
        {R"({"salary":200000,"months":13})", "months: The period of use may only be between 1 and 12 months"},
        // Outside the declared range or a fraction of a whole field: the window's words.
        {R"({"salary":200000,"months":0.5})", "months: expected a whole number from 0 to 99, got 0.5"},
        {R"({"salary":200000,"months":100})", "months: expected a whole number from 0 to 99, got 100"},
        {R"({"rooms":100000})", "rooms: expected a whole number from 0 to 9 999, got 100 000"},
        {R"({"rooms":-5})", "rooms: expected a whole number from 0 to 9 999, got -5"},
        {R"({"salary":1000.5})", "salary: expected a whole number from 0 to 999 999 999, got 1 000.5"},
        {R"({"salary":-100})", "salary: expected a whole number from 0 to 999 999 999, got -100"},
        {R"({"accommodation":"Furnished"})", "accommodation"},
        {R"({"power":1})", "power"},
        {R"({"salary":"200000"})", "salary"},
        {R"({"room":4})", "room"},
        {R"({"salary":1e308,"rent":-1.7e308})",
         "salary: expected a whole number from 0 to 999 999 999, got 1e+308"},
    };
    // Only part of the message is matched, so some cases give just the key; with salary and rent
    // both out of range, the message names salary.
    for (const Case& c : cases) {
        const Json r = oneHouse(c.record);
        EXPECT_EQ(r["ok"], false) << c.record;
        const std::string error = r.value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.record << " -> " << error;
    }
}

TEST(CompanyHouseCalculator, ReportsTheStoredAmountInEnglish) {
    KeptHouses reports;
    oneHouse(R"({"salary":200000,"accommodation":"furnished","power":"employer","rooms":2,"rent":40000,)"
             R"("employee":"Sipho Dlamini"})",
             &reports);
    // With no months, rooms, rent, name or pair given, the report prints an empty name, zero rooms
    // and rent, and a period of 6.
    oneHouse(R"({"salary":200000,"months":6})", &reports);
    ASSERT_EQ(reports.records.size(), 2u);
    // Both report "Furnished accomodation" and "Power supplied": the first chose so, the second
    // chose neither box of either pair.
    auto row = [](const char* name, double rooms, double rent, double period, double amount) {
        ReportRecord r;
        r.text("TPName", name);
        r.number("Salary", 200000);
        r.number("Rooms", rooms);
        r.number("Rent", rent);
        r.number("Period", period);
        r.number("Amount", amount);
        r.text("Furniture", "Furnished accomodation");
        r.text("Power", "Power supplied");
        return r;
    };
    // Asked for Afrikaans, the report stays English as the window's does.
    EXPECT_EQ(reports.records[0], row("Sipho Dlamini", 2, 40000, 12, -7600));
    EXPECT_EQ(reports.records[1], row("", 0, 0, 6, 13500));
}

} // namespace
} // namespace kalvino::records
