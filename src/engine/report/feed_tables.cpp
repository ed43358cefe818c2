#include "engine/report/feed_tables.hpp"

#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/car/company_car_report.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/package/package_model.hpp"
#include "engine/period/period_model.hpp"

namespace kalvino {

namespace {

// A table whose record is declared beside its calculator rather than by its inputs (the car
// allowance's follows the method chosen): the declared columns, then those of the inputs declared
// since with a report field of their own.
template <typename Source, typename Inputs, typename Result>
FeedTable declaredByItsReport(const char* name, const ReportDeclaration<Source>& report,
                              const CalculatorModel<Inputs, Result>& model) {
    return {name, true, withAddedInputs(declaredFeedColumns(report), model.inputs, model.openingInputs())};
}

} // namespace

// Every table's columns come from the declaration of the record that fills it; the stored names
// and types are what the report templates read: they never change.
const std::vector<FeedTable>& reportFeedTables() {
    static const std::vector<FeedTable> tables{
        {"IRP5Ann", true, declaredFeedColumns(annualModel())},
        {"IRP5Mon", true, declaredFeedColumns(monthlyModel())},
        {"IRP5Week", true, declaredFeedColumns(weeklyModel())},
        {"IRP5Day", true, declaredFeedColumns(dailyModel())},
        // The package's record is declared with its calculator.
        {"SalPackage", true,
         withAddedInputs(declaredFeedColumns(packageReport()),
                         packageModel(PackageDirection::Forward, PackagePeriod::Monthly).inputs,
                         SalaryPackage{})},
        declaredByItsReport("traveldeduction", carAllowanceReport(), carAllowanceModel()),
        declaredByItsReport("CarComparison", carComparisonReport(), carComparisonModel()),
        {"CompHouse", true, declaredFeedColumns(companyHouseModel())},
        // A vehicle's row is declared with the company car's report.
        {"compcar", false, declaredFeedColumns(compcarReport())},
    };
    return tables;
}

const FeedColumn* FeedTable::column(std::string_view wanted) const {
    for (const FeedColumn& c : columns)
        if (wanted == c.name)
            return &c;
    return nullptr;
}

const FeedTable* findFeedTable(std::string_view name) {
    for (const FeedTable& t : reportFeedTables())
        if (name == t.name)
            return &t;
    return nullptr;
}

} // namespace kalvino
