// kalvino-calc's package calculator through the batch machinery: the worked examples at full
// precision, the keys of both directions, warnings, no result and the refusals.
#include "common/package_examples.hpp"
#include "engine/model/setup_fields.hpp"
#include "records/batch.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::records {
namespace {

std::string runPackages(const std::string& records, Format format = Format::Jsonl, int* rejected = nullptr,
                        const BatchControl& control = {}) {
    std::istringstream in(records);
    std::ostringstream out;
    const int r =
        runBatch(*findCalculator("package"), in, out, format, test::workedExampleSetup(), nullptr, control);
    if (rejected)
        *rejected = r;
    return out.str();
}

// One record's result; `full`: read by the full reader alone, never straight into the inputs.
Json onePackage(const std::string& record, bool full = false) {
    BatchControl control;
    control.directReading = !full;
    return Json::parse(runPackages(record + "\n", Format::Jsonl, nullptr, control));
}

// An example's record: its direction and period, its inputs and all eleven settings.
Json recordOf(const test::PackageExample& e) {
    Json record = Json::object();
    record["direction"] = e.direction == PackageDirection::Forward ? "forward" : "back";
    record["period"] = e.period == PackagePeriod::Monthly ? "monthly" : "annual";
    for (const auto& [key, value] : e.inputs)
        record[key] = value;
    for (const SettingField& f : setupFields()) {
        if (f.kind == SettingKind::YesNo)
            record[f.key] = f.get(e.setup) != 0;
        else
            record[f.key] = f.get(e.setup);
    }
    return record;
}

TEST(PackageCalculator, ExamplesToFullPrecision) {
    for (const test::PackageExample& e : test::packageExamples()) {
        const Json r = onePackage(recordOf(e).dump());
        ASSERT_EQ(r["ok"], true) << e.name << r.dump();
        EXPECT_EQ(r["no_result"], false);
        EXPECT_FALSE(r.contains("warnings"));
        for (const auto& [key, value] : e.figures)
            EXPECT_EQ(r.at(key).get<double>(), value) << e.name << ' ' << key;
    }
}

// The batch path settles each worked example straight from its keys, without the full reader,
// to the same figures.
TEST(PackageCalculator, ExamplesReadStraightFromTheirKeys) {
    const Calculator& package = *findCalculator("package");
    ASSERT_TRUE(package.direct);
    for (const test::PackageExample& e : test::packageExamples()) {
        DirectValues values;
        const auto give = [&](const std::string& key, double value) {
            const int k = package.direct->find(key);
            ASSERT_GE(k, 0) << key;
            values.given |= std::uint64_t{1} << k;
            values.value[static_cast<std::size_t>(k)] = value;
        };
        give("direction", e.direction == PackageDirection::Forward ? 0 : 1);
        give("period", e.period == PackagePeriod::Monthly ? 0 : 1);
        for (const auto& [key, value] : e.inputs)
            give(key, value);
        std::vector<double> results(package.direct->resultCount);
        ASSERT_TRUE(package.direct->start(e.setup)->compute(values, results.data())) << e.name;
        const Json full = onePackage(recordOf(e).dump(), true);
        for (std::size_t r = 0; r < results.size(); ++r) {
            const std::string& key = package.resultKeys[r];
            if (full.contains(key) && full[key].is_boolean()) // no_result
                EXPECT_EQ(results[r], full[key].get<bool>() ? 1.0 : 0.0) << e.name << ' ' << key;
            else if (full.contains(key))
                EXPECT_EQ(results[r], full[key].get<double>()) << e.name << ' ' << key;
            else
                EXPECT_TRUE(std::isnan(results[r])) << e.name << ' ' << key;
        }
    }
}

// The other expenses are settled straight from the places of their rows, without the full
// reader, to the same figures: the amounts given, the cost to company given for the first row and
// copied from the amount for the others.
TEST(PackageCalculator, OtherExpensesReadStraightFromTheirRows) {
    const Calculator& package = *findCalculator("package");
    ASSERT_TRUE(package.direct);
    const DirectPlan& plan = *package.direct;
    DirectValues values;
    const auto give = [&](const char* key, double value) {
        const int k = plan.find(key);
        EXPECT_GE(k, 0) << key;
        values.given |= std::uint64_t{1} << k;
        values.value[static_cast<std::size_t>(k)] = value;
        return static_cast<std::size_t>(k);
    };
    give("direction", 1);
    give("period", 0);
    give("amount", 15000);
    const std::size_t amounts = give("other_expenses", 3);
    values.value[amounts + 1] = 150.5;
    values.value[amounts + 2] = 300;
    values.value[amounts + 3] = 75;
    values.value[amounts + 4] = 999; // beyond the three given: not read
    const std::size_t costs = give("other_expenses_cc", 1);
    values.value[costs + 1] = 100;
    std::vector<double> results(plan.resultCount);
    ASSERT_TRUE(plan.start(test::workedExampleSetup())->compute(values, results.data()));
    const Json full = onePackage(R"({"direction":"back","period":"monthly","amount":15000,)"
                                 R"("other_expenses":[150.5,300,75],"other_expenses_cc":[100]})",
                                 true);
    ASSERT_EQ(full["ok"], true) << full.dump();
    const Json without = onePackage(R"({"direction":"back","period":"monthly","amount":15000})", true);
    EXPECT_NE(full["gross_salary"], without["gross_salary"]);
    for (std::size_t r = 0; r < results.size(); ++r) {
        const std::string& key = package.resultKeys[r];
        if (full.contains(key) && !full[key].is_boolean())
            EXPECT_EQ(results[r], full[key].get<double>()) << key;
    }
    // An amount beyond the largest the row takes is the full reader's to refuse.
    values.value[amounts + 2] = 1e300;
    EXPECT_FALSE(plan.start(test::workedExampleSetup())->compute(values, results.data()));
}

// Forward records carry the take-home, back records the gross salary and the search's trial
// gross and computed net; both carry every other figure.
TEST(PackageCalculator, ResultKeysByDirection) {
    const Json forward = onePackage(R"({"direction":"forward","period":"monthly","amount":20000})");
    const Json back = onePackage(R"({"direction":"back","period":"annual","amount":20000})");
    const std::vector<std::string>& columns = findCalculator("package")->resultKeys;
    for (const std::string& key : columns) {
        const bool backOnly = key == "gross_salary" || key == "trial_gross" || key == "computed_net";
        EXPECT_EQ(forward.contains(key), !backOnly) << key;
        EXPECT_EQ(back.contains(key), key != "take_home") << key;
    }
    EXPECT_EQ(forward.size(), columns.size() - 3 + 1); // and "ok"
    EXPECT_EQ(back.size(), columns.size() - 1 + 1);
}

TEST(PackageCalculator, InputKeys) {
    // The RA directive, the medical deductions from 65, the employee's medical aid and the
    // other expenses back: R 500 of them, taxed and added to the gross.
    Json r = onePackage(
        R"({"direction":"forward","period":"monthly","age":40,"amount":20000,"ra":500,"ra_directive":true})");
    EXPECT_EQ(r["ra_allowed"].get<double>(), 500);
    r = onePackage(R"({"direction":"forward","period":"monthly","age":40,"amount":20000,"ra":500})");
    EXPECT_EQ(r["ra_allowed"].get<double>(), 1750.0 / 12);
    r = onePackage(
        R"({"direction":"forward","period":"monthly","age":64,"amount":20000,"medical_deductions":300})");
    EXPECT_EQ(r["medical_deductions"].get<double>(), 0);
    r = onePackage(
        R"({"direction":"forward","period":"monthly","age":65,"amount":20000,"medical_deductions":300})");
    EXPECT_EQ(r["medical_deductions"].get<double>(), 300);
    r = onePackage(R"({"direction":"forward","period":"monthly","age":40,"amount":20000,"medical_aid":500,)"
                   R"("principal_members":1,"additional_beneficiaries":1})");
    EXPECT_EQ(r["medical_cap"].get<double>(), 1160);
    EXPECT_EQ(r["tax_free_medical"].get<double>(), 500);
    r = onePackage(
        R"({"direction":"back","period":"monthly","age":40,"amount":10000,"other_expenses":[200,0,300]})");
    ASSERT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["trial_gross"].get<double>(), 12280);
    EXPECT_EQ(r["tax"].get<double>(), 1238.37);
    EXPECT_EQ(r["ra_limit_c"].get<double>(), 75);
    EXPECT_EQ(r["gross_salary"].get<double>(), 12779.369999999999);
    EXPECT_EQ(r["total_cost"].get<double>(), 14245.96);
}

TEST(PackageCalculator, WarningsAndNoResult) {
    Json r = onePackage(R"({"direction":"forward","period":"monthly","age":40,"amount":20000,)"
                        R"("medical_aid_employer":1500,"principal_members":3})");
    ASSERT_EQ(r["ok"], true);
    EXPECT_EQ(r["warnings"], Json::array({kTooManyPrincipalMembersMessage}));
    EXPECT_EQ(r["take_home"].get<double>(), 14470.625);
    // Back, 2 members: no warning; 3 warn; 2.5 is refused as the window refuses it.
    r = onePackage(
        R"({"direction":"back","period":"monthly","age":40,"amount":10000,"principal_members":2})");
    EXPECT_FALSE(r.contains("warnings"));
    EXPECT_EQ(
        onePackage(
            R"({"direction":"back","period":"monthly","amount":10000,"principal_members":2.5})")["error"],
        "line 1: principal_members: expected a whole number from -999 999 999 to 999 999 999, got 2.5");
    r = onePackage(R"({"direction":"back","period":"monthly","amount":0,"principal_members":3})");
    EXPECT_EQ(r["warnings"], Json::array({kTooManyPrincipalMembersMessage}));
    EXPECT_EQ(r["no_result"], true);
    for (const auto& item : r.items())
        if (item.value().is_number()) {
            EXPECT_EQ(item.value().get<double>(), 0) << item.key();
        }
}

TEST(PackageCalculator, RefusalsAndBadRecords) {
    const struct {
        const char* record;
        const char* error;
    } cases[] = {
        {R"({"period":"monthly","amount":1})", "direction: required, \"forward\" or \"back\""},
        {R"({"direction":"sideways","period":"monthly"})",
         "direction: expected one of \"forward\", \"back\""},
        {R"({"direction":"back"})", "period: required, \"monthly\" or \"annual\""},
        {R"({"direction":"back","period":"monthly","amount":10000,"travel_allowance":10000.01})",
         "amount: Fringe benefits more than salary required!"},
        {R"({"direction":"back","period":"monthly","amount":1000,"pension":60,"provident":40})",
         "amount: No gross salary up to R 100 000 000 a month gives this net salary with these settings. "
         "Enter a smaller net salary, or lower the fund contributions in Setup."},
        {R"({"direction":"forward","period":"monthly","amount":1e308,"travel_allowance":-1e308})",
         "amount: expected a number from -999 999 999 to 999 999 999, got 1e+308"},
        {R"({"direction":"forward","period":"monthly","other_expenses":[1,2,3,4,5]})",
         "other_expenses: at most 4 numbers"},
        {R"({"direction":"forward","period":"monthly","other_expenses":["1"]})",
         "other_expenses: expected numbers"},
        {R"({"direction":"forward","period":"monthly","ra_directive":1})",
         "ra_directive: expected true or false"},
        {R"({"direction":"forward","period":"monthly","amont":1})", "unknown key: amont"},
    };
    for (const auto& c : cases) {
        const Json r = onePackage(c.record);
        EXPECT_EQ(r["ok"], false) << c.record;
        EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << r.dump();
    }
    // A fringe benefit equal to the net required is not more than it.
    EXPECT_EQ(onePackage(
                  R"({"direction":"back","period":"monthly","amount":10000,"travel_allowance":10000})")["ok"],
              true);
}

// CSV: one column per result key of either direction; the other direction's cells stay empty.
// Other expenses are numbers separated by ";", each row's cost-to-company amount its own unless given.
TEST(PackageCalculator, CsvColumnsOfBothDirections) {
    int rejected = -1;
    const std::string out = runPackages("direction,period,age,amount,other_expenses\n"
                                        "forward,monthly,40,20000,\n"
                                        "back,monthly,40,10000,200;0;300\n"
                                        "back,monthly,40,10000,200;x\n",
                                        Format::Csv, &rejected);
    EXPECT_EQ(rejected, 1);
    std::istringstream lines(out);
    std::string header, forward, back, bad;
    std::getline(lines, header);
    std::getline(lines, forward);
    std::getline(lines, back);
    std::getline(lines, bad);
    EXPECT_NE(header.find(",sdl,take_home,gross_salary,total_cost,"), std::string::npos) << header;
    EXPECT_NE(header.find(",trial_gross,computed_net,no_result,ok,error"), std::string::npos) << header;
    EXPECT_NE(forward.find(",15526.25,,22305,"), std::string::npos) << forward;
    EXPECT_NE(forward.find(",,,false,true,"), std::string::npos) << forward;
    EXPECT_NE(back.find(",12779.369999999999,14245.96,"), std::string::npos) << back;
    EXPECT_NE(back.find(",12280,"), std::string::npos) << back;
    EXPECT_NE(bad.find("other_expenses: expected numbers separated by"), std::string::npos) << bad;
}

} // namespace
} // namespace kalvino::records
