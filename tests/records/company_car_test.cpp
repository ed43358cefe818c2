// The company car calculator of kalvino-calc: one vehicle or a list, the window's figures, and
// refusals that name the vehicle and key at fault.
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::records {
namespace {

// One record's result; `full`: read by the full reader alone, never straight into the inputs.
Json oneCar(const std::string& record, bool full = false) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    BatchControl control;
    control.directReading = !full;
    runBatch(*findCalculator("company-car"), in, out, Format::Jsonl, kalvino::Setup{}, nullptr, control);
    return Json::parse(out.str());
}

// The worked vehicle: R 200 000, the whole year, 12 000 of 30 000 km on business with a log
// book, R 10 000 of fuel paid, R 70 000 under code 3802.
const char* const kWorked =
    R"({"price":200000,"total_distance":30000,"business_distance":12000,"log_book":1,)"
    R"("actual_fuel":10000,"code_3802":70000,"registration":"CA 123-456"})";

TEST(CompanyCarCalculator, TheWorkedFiguresForOneVehicle) {
    const Json r = oneCar(kWorked);
    ASSERT_EQ(r["ok"], true) << r.dump();
    const Json expected =
        Json::parse(R"({"ok":true,"days":366,"total_distance":30000.0,"business_distance":12000.0,
        "private_distance":18000.0,"true_inclusion":50400.0,"fuel_component":0.0,"fuel_claim":4000.0,
        "additional_expenses":0.0,"fuel_expenses":4000.0,"less_3802":70000.0,"adjustment":-23600.0,
        "completed":true,"total_adjustment":-23600.0})");
    EXPECT_EQ(r, expected);
}

// The values of a vehicle's figures, as the direct plan reads them.
DirectValues valuesOf(const DirectPlan& plan, const Json& vehicle) {
    DirectValues values;
    for (const auto& [key, value] : vehicle.items())
        if (value.is_number()) {
            const int k = plan.find(key);
            EXPECT_GE(k, 0) << key;
            values.given |= std::uint64_t{1} << k;
            values.value[static_cast<std::size_t>(k)] = value.get<double>();
        }
    return values;
}

double figureOf(const Json& figure) {
    return figure.is_boolean() ? (figure.get<bool>() ? 1.0 : 0.0) : figure.get<double>();
}

// One vehicle given by its keys is settled straight from their values, without the full reader,
// to the same figures.
TEST(CompanyCarCalculator, OneVehicleReadStraightFromItsKeys) {
    const Calculator& cars = *findCalculator("company-car");
    ASSERT_TRUE(cars.direct);
    const DirectValues values = valuesOf(*cars.direct, Json::parse(kWorked));
    std::vector<double> results(cars.direct->resultCount);
    ASSERT_TRUE(cars.direct->start(kalvino::Setup{})->compute(values, results.data()));
    const Json full = oneCar(kWorked, true);
    for (std::size_t r = 0; r < results.size(); ++r)
        EXPECT_EQ(results[r], figureOf(full.at(cars.resultKeys[r]))) << cars.resultKeys[r];
}

// A list of vehicles is settled straight from each element's values, without the full reader,
// to the same figures: each vehicle's in turn, then the total over them.
TEST(CompanyCarCalculator, AListOfVehiclesReadStraightFromItsElements) {
    const Calculator& cars = *findCalculator("company-car");
    ASSERT_TRUE(cars.direct);
    const DirectPlan& plan = *cars.direct;
    const std::string record = std::string(R"({"vehicles":[)") + kWorked +
                               R"(,{"price":300000,"maintenance_plan":1,"total_distance":20000},)"
                               R"({"price":100000}]})";
    const Json full = oneCar(record, true);
    DirectValues values;
    values.given = std::uint64_t{1} << plan.find("vehicles");
    const Json given = Json::parse(record);
    for (const Json& vehicle : given["vehicles"])
        values.elements.push_back(valuesOf(plan, vehicle));
    values.count = values.elements.size();
    const std::size_t each = plan.elementResults;
    ASSERT_EQ(each + 1, plan.resultCount); // the total adjustment after the vehicles
    std::vector<double> results(plan.resultCount + values.count * each);
    ASSERT_TRUE(plan.start(kalvino::Setup{})->compute(values, results.data()));
    for (std::size_t e = 0; e < values.count; ++e)
        for (std::size_t r = 0; r < each; ++r)
            EXPECT_EQ(results[e * each + r], figureOf(full.at("vehicles").at(e).at(cars.resultKeys[r])))
                << e << ' ' << cars.resultKeys[r];
    EXPECT_EQ(results[values.count * each], full.at("total_adjustment").get<double>());
    // A vehicle's key beside the list is the full reader's to refuse.
    values.given |= std::uint64_t{1} << plan.find("price");
    EXPECT_FALSE(plan.start(kalvino::Setup{})->compute(values, results.data()));
}

// Each vehicle as the window computes it on adding it; the total over all of them. The third
// has a price but no distance: its run stops before the fuel claim, and what it did not reach
// is 0.
TEST(CompanyCarCalculator, AListOfVehiclesAndItsTotal) {
    const Json r = oneCar(std::string(R"({"vehicles":[)") + kWorked +
                          R"(,{"price":300000,"maintenance_plan":1,"total_distance":20000},)"
                          R"({"price":100000},)"
                          R"({"price":150000,"sars_table":1,"end_mileage":50000,"start_mileage":40000,)"
                          R"("business_distance":4000,"log_book":1,"start_date":"01/09/2011"}]})");
    ASSERT_EQ(r["ok"], true) << r.dump();
    const Json& v = r["vehicles"];
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0]["adjustment"], -23600.0);
    EXPECT_EQ(v[1]["true_inclusion"], 117000.0);
    EXPECT_EQ(v[1]["adjustment"], 117000.0);
    EXPECT_EQ(v[2]["completed"], false);
    EXPECT_EQ(v[2]["true_inclusion"], 84000.0 / 2);
    EXPECT_EQ(v[2]["fuel_claim"], 0.0);
    EXPECT_EQ(v[2]["adjustment"], 0.0);
    // 182 days; 10 000 km from the readings at 0.713; a private share of 0.6.
    EXPECT_EQ(v[3]["days"], 182);
    EXPECT_EQ(v[3]["total_distance"], 10000.0);
    EXPECT_EQ(v[3]["fuel_component"], 7130.0);
    EXPECT_EQ(v[3]["true_inclusion"], 18797.0);
    EXPECT_EQ(v[3]["fuel_claim"], 2852.0);
    EXPECT_EQ(v[3]["adjustment"], 15945.0);
    EXPECT_EQ(v[3]["completed"], true);
    EXPECT_EQ(r["total_adjustment"], -23600.0 + 117000 + 0 + 15945);

    const Json none = oneCar(R"({"vehicles":[]})");
    EXPECT_EQ(none, Json::parse(R"({"ok":true,"vehicles":[],"total_adjustment":0.0})"));
}

// Amounts and distances as the window's fields take them, flags as its boxes, texts as long as
// its fields; a refusal names the vehicle of a list by its place in the array.
TEST(CompanyCarCalculator, RefusalsNameTheKeyAndTheVehicle) {
    const struct {
        const char* record;
        const char* error;
    } cases[] = {
        {R"({"price":200000.5})",
         "price: expected a whole number from -2 147 483 648 to 2 147 483 647, got 200 000.5"},
        {R"({"total_distance":2147483648})", "total_distance: expected a whole number"},
        {R"({"price":"200000"})", "price: expected a number"},
        {R"({"log_book":2})", "log_book: expected a whole number from 0 to 1, got 2"},
        {R"({"registration":"CA 123-4567"})", "registration: at most 10 characters"},
        {R"({"colour":"red"})", "unknown key: colour"},
        {R"({"start_date":"01/09/2011","end_date":"31/08/2011"})",
         "end_date: The date entered is not correct please enter a date between 01/09/2011 and 29/02/2012"},
        {R"({"start_date":"28/02/2011"})",
         "start_date: The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012"},
        {R"({"vehicles":[{},{"start_date":"01/09/2011","end_date":"31/08/2011"}]})",
         "vehicles[1].end_date: The date entered is not correct please enter a date between 01/09/2011"},
        {R"({"vehicles":[{"insurance":1.5}]})", "vehicles[0].insurance: expected a whole number"},
        {R"({"vehicles":[{"price":1,"colour":"red"}]})", "unknown key: vehicles[0].colour"},
        {R"({"vehicles":[{}],"price":1})", "unknown key: price"},
        {R"({"vehicles":{"price":1}})", "vehicles: expected an array of objects"},
        {R"({"vehicles":[1]})", "vehicles[0]: expected an object"},
    };
    for (const auto& c : cases) {
        const Json r = oneCar(c.record);
        ASSERT_EQ(r["ok"], false) << c.record;
        const std::string error = r["error"];
        EXPECT_NE(error.find(c.error), std::string::npos) << c.record << " -> " << error;
    }
}

// The list holds as many vehicles as its count can name, and refuses one more by name. The
// record of the longest list with every key of every vehicle given (some 15 MB) is within the
// longest record read; the list is computed with one key a vehicle, as computing that record
// whole under the sanitizers takes half a minute.
TEST(CompanyCarCalculator, TheLargestListIsComputedAndOneMoreIsRefused) {
    const std::string full =
        R"({"price":450000,"maintenance_plan":1,"start_date":"01/03/2011","end_date":"29/02/2012",)"
        R"("start_mileage":10000,"end_mileage":40000,"total_distance":30000,"business_distance":20000,)"
        R"("log_book":1,"sars_table":0,"actual_fuel":12000,"fuel_reimbursed":1000,"insurance":9000,)"
        R"("licence":500,"maintenance":4000,"code_3802":2500,"registration":"CA 123-456",)"
        R"("make":"Mercedes-Benz Sprinter CD","model":"E-Class Coupe 350 BlueEFF","year":"Two thousand and eleven 1"})";
    const auto vehicles = [](int count, const std::string& vehicle) {
        std::string record = R"({"vehicles":[)";
        for (int v = 0; v < count; ++v)
            record += (v == 0 ? "" : ",") + vehicle;
        return record + "]}";
    };
    EXPECT_EQ(oneCar(vehicles(1, full))["vehicles"][0]["adjustment"], 39667.0);
    EXPECT_LT(vehicles(32767, full).size(), kMaxRecordBytes);
    const std::string priced = R"({"price":100000})";
    const Json largest = oneCar(vehicles(32767, priced));
    ASSERT_EQ(largest["ok"], true) << largest.value("error", "");
    EXPECT_EQ(largest["vehicles"].size(), 32767u);
    EXPECT_EQ(largest["vehicles"].back()["true_inclusion"], 42000.0);
    const Json tooMany = oneCar(vehicles(32768, priced));
    EXPECT_EQ(tooMany["error"], "line 1: vehicles: at most 32767 vehicles, got 32768");
}

// With the SARS table the window holds no actual fuel expenses; a record that gives both is
// computed on the table and told so.
TEST(CompanyCarCalculator, TheSarsTableTakesThePlaceOfActualFuel) {
    const Json r =
        oneCar(R"({"vehicles":[{"price":150000,"total_distance":10000,"sars_table":1,"actual_fuel":5000}]})");
    ASSERT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["vehicles"][0]["fuel_component"], 7130.0);
    ASSERT_EQ(r["warnings"].size(), 1u);
    EXPECT_NE(r["warnings"][0].get<std::string>().find("vehicles[0].actual_fuel"), std::string::npos);
}

TEST(CompanyCarCalculator, OneVehiclePerCsvRow) {
    std::istringstream in("price,total_distance,business_distance,log_book,actual_fuel,code_3802\n"
                          "200000,30000,12000,1,10000,70000\n"
                          "200000,30000,12000,1,10000.5,70000\n");
    std::ostringstream out;
    EXPECT_EQ(runBatch(*findCalculator("company-car"), in, out, Format::Csv, kalvino::Setup{}), 1);
    std::istringstream lines(out.str());
    std::string header, good, bad;
    std::getline(lines, header);
    std::getline(lines, good);
    std::getline(lines, bad);
    EXPECT_EQ(header, "price,total_distance,business_distance,log_book,actual_fuel,code_3802,days,"
                      "total_distance,business_distance,private_distance,true_inclusion,fuel_component,"
                      "fuel_claim,additional_expenses,fuel_expenses,less_3802,adjustment,completed,"
                      "total_adjustment,ok,error");
    EXPECT_EQ(good, "200000,30000,12000,1,10000,70000,366,30000,12000,18000,50400,0,4000,0,4000,70000,-23600,"
                    "true,-23600,true,");
    EXPECT_NE(bad.find("actual_fuel: expected a whole number"), std::string::npos) << bad;
}

} // namespace
} // namespace kalvino::records

namespace kalvino::records {
namespace {

// The employee the cars are for names the report's file, as every calculator's name does, for
// one vehicle and for a list alike; the figures are those without the name.
TEST(CompanyCarCalculator, TheEmployeeNamesTheReport) {
    for (const char* record :
         {R"({"price":200000,"employee":"Jan van der Merwe"})",
          R"({"vehicles":[{"price":200000},{"price":1}],"employee":"Jan van der Merwe"})"}) {
        RecordReader reader(nlohmann::json::parse(record), RecordReader::Source::Json);
        const Outcome out = findCalculator("company-car")->compute(reader, kalvino::Setup{});
        ASSERT_TRUE(out.report) << record;
        EXPECT_EQ(out.report->employee, "Jan van der Merwe");
    }
    Json named = oneCar(R"({"price":200000,"employee":"Jan van der Merwe"})");
    EXPECT_EQ(named, oneCar(R"({"price":200000})"));
    EXPECT_NE(oneCar(R"({"price":200000,"employee":12})").value("error", ""), "");
}

} // namespace
} // namespace kalvino::records
