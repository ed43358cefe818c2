// A field added to a calculator whose report or form was laid out by hand: the declaration row
// alone gives it a row of the package form, a field of the report record and a column of the
// report table, after those the table was first made with.
#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/package/package_model.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace kalvino {
namespace {

TEST(AddedFields, EveryPackageInputHasOneRowOfTheForm) {
    for (const PackageDirection d : {PackageDirection::Forward, PackageDirection::Back})
        for (const PackagePeriod p : {PackagePeriod::Monthly, PackagePeriod::Annual}) {
            const PackageModel& model = packageModel(d, p);
            for (const InputField<SalaryPackage>& f : model.inputs) {
                int rows = 0;
                for (const PackageRow& row : model.rows)
                    for (const char* named : {row.employee, row.costToCompany, row.beside})
                        rows += named && std::string(named) == f.key;
                EXPECT_EQ(rows, 1) << f.key;
            }
        }
}

// The form's rows name their fields by key: a key renamed in the declaration but not in a row
// would leave that row without its field (an empty caption, no amount) and nothing else would say so.
TEST(AddedFields, EveryKeyAPackageFormRowNamesIsDeclared) {
    for (const PackageDirection d : {PackageDirection::Forward, PackageDirection::Back})
        for (const PackagePeriod p : {PackagePeriod::Monthly, PackagePeriod::Annual}) {
            const PackageModel& model = packageModel(d, p);
            std::vector<PackageRow> rows = model.rows;
            rows.insert(rows.end(), model.closingRows.begin(), model.closingRows.end());
            for (const PackageRow& row : rows)
                for (const char* named : {row.employee, row.costToCompany, row.beside})
                    if (named)
                        EXPECT_TRUE(findPackageInput(model, named) || findPackageResult(model, named))
                            << named << " names no declared input or figure";
            ASSERT_NE(model.onceOff, nullptr);
            EXPECT_TRUE(findPackageInput(model, model.onceOff) || findPackageResult(model, model.onceOff))
                << model.onceOff;
        }
}

TEST(AddedFields, ANewPackageInputGetsARowAfterTheInputDeclaredBeforeIt) {
    const PackageModel& model = packageModel(PackageDirection::Forward, PackagePeriod::Monthly);
    std::vector<InputField<SalaryPackage>> inputs = model.inputs;
    std::size_t travel = 0;
    while (std::string(inputs[travel].key) != "travel_allowance")
        ++travel;
    InputField<SalaryPackage> cellphone = inputs[travel];
    cellphone.key = "cellphone_allowance";
    cellphone.objectName = "numCellAll";
    inputs.insert(inputs.begin() + static_cast<std::ptrdiff_t>(travel) + 1, cellphone);

    const std::vector<PackageRow> rows = completeRows(model.rows, inputs);
    ASSERT_EQ(rows.size(), model.rows.size() + 1);
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        if (rows[r].employee && std::string(rows[r].employee) == "travel_allowance") {
            ASSERT_NE(rows[r + 1].employee, nullptr);
            EXPECT_STREQ(rows[r + 1].employee, "cellphone_allowance");
            EXPECT_TRUE(rows[r + 1].rand);
        }
    // The rows already declared stay as they were.
    EXPECT_EQ(completeRows(model.rows, model.inputs).size(), model.rows.size());
}

TEST(AddedFields, AnInputWithAReportFieldFollowsTheFieldsOfAReportWrittenByItsHook) {
    using Model = CalculatorModel<CarAllowanceInputs, CarAllowanceFigures>;
    Model model = carAllowanceModel();
    const ReportRecord before = declaredReportRecord(model, model.openingInputs(), CarAllowanceFigures{}, "A",
                                                     ReportLanguage::English);

    InputField<CarAllowanceInputs> tolls{"tolls",
                                         "numTolls",
                                         "Toll fees",
                                         FieldKind::Decimal,
                                         0,
                                         1e9,
                                         [](const CarAllowanceInputs&) { return 123.45; },
                                         nullptr};
    tolls.reportValue = "mtaTolls";
    model.inputs.push_back(tolls);
    const ReportRecord after = declaredReportRecord(model, model.openingInputs(), CarAllowanceFigures{}, "A",
                                                    ReportLanguage::English);
    ASSERT_EQ(after.fields.size(), before.fields.size() + 1);
    EXPECT_EQ(after.fields.back().name, "mtaTolls");
    EXPECT_EQ(after.fields.back().value, FieldValue(123.45));

    const std::vector<FeedColumn> columns = withAddedInputs<CarAllowanceInputs>(
        {{"TPName", FieldType::Text}}, model.inputs, model.openingInputs());
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_STREQ(columns[1].name, "mtaTolls");
    EXPECT_EQ(columns[1].type, FieldType::Double);
}

// As the tables stand, no input is added after them: every table has its report's columns only.
TEST(AddedFields, TheTablesAsFirstMadeHaveNoAddedColumns) {
    for (const auto& [name, reported] :
         {std::pair{"traveldeduction", declaredFeedColumns(carAllowanceReport()).size()},
          std::pair{"CarComparison", declaredFeedColumns(carComparisonReport()).size()}}) {
        const FeedTable* table = findFeedTable(name);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columns.size(), reported) << name;
    }
}

} // namespace
} // namespace kalvino
