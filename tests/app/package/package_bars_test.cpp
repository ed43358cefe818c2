#include "app/app_fixture.hpp"
#include "app/package/PackageWindow.hpp"
#include "common/package_examples.hpp"
#include "engine/package/package_model.hpp"
#include "engine/package/package_split.hpp"

#include <QImage>

namespace kalvino::test {
namespace {

struct PackageBarsWindow : WindowFixture<app::frmFTaxMon> {
    std::vector<std::int64_t> packageCents() {
        std::vector<std::int64_t> cents;
        for (const PackageSegment& s : window->picPackageBars->split().package.segments)
            cents.push_back(s.cents);
        return cents;
    }
};

// The bars stand empty until the first calculation, then show the split of each calculation:
// the worked forward example's R 20 000 package to the cent, redrawn when the amount changes.
TEST_F(PackageBarsWindow, DrawsTheSplitOfEachCalculation) {
    context.settings.saveAll(workedExampleSetup());
    open();
    app::PackageBars* bars = window->picPackageBars;
    EXPECT_TRUE(bars->split().package.segments.empty());
    EXPECT_EQ(bars->sizeHint().height(), 0);

    // The worked example: age 40, R 20 000, R 1 500 of medical aid paid by the employer.
    const PackageModel& model = packageModel(PackageDirection::Forward, PackagePeriod::Monthly);
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, const char*>>{{"age", "40"},
                                                          {"amount", "20000"},
                                                          {"medical_aid_employer", "1500"},
                                                          {"principal_members", "2"}})
        type(findPackageInput(model, key)->objectName, QString::fromLatin1(value));
    click("cmdCalculate");
    // Each part is the figure the window shows: the take-home of 14 470.625 as 14 470.63, tax
    // 2 521.875 as 2 521.88, pension 1 387.50, UIF 120 and the medical aid 1 500.
    EXPECT_EQ(packageCents(), (std::vector<std::int64_t>{1447063, 252188, 138750, 12000, 150000, 0}));
    EXPECT_EQ(shown("numGrossSal"), "14470.63");
    EXPECT_EQ(bars->split().package.totalCents(), 2000000);
    // Cost: the package, employer pension 10 % of 18 500, UIF 120, and the skills levy of
    // 171.725, held just below, which its field shows as 171.72.
    std::vector<std::int64_t> cost;
    for (const PackageSegment& s : bars->split().cost.segments)
        cost.push_back(s.cents);
    EXPECT_EQ(cost, (std::vector<std::int64_t>{2000000, 185000, 12000, 17172, 0, 0}));
    EXPECT_EQ(shown("numCCSkillLev"), "171.72");
    EXPECT_GT(bars->sizeHint().height(), 0);

    // Painted: the bar starts with the take-home's colour.
    bars->resize(bars->sizeHint());
    QImage image(bars->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    bars->render(&image);
    const int barRow = bars->fontMetrics().height() + 2 + 9;
    EXPECT_EQ(image.pixelColor(5, barRow), QColor(QStringLiteral("#2e7d32")));

    type("numNetMonSalReq", "10000");
    click("cmdCalculate");
    EXPECT_EQ(bars->split().package.totalCents(), 1000000);
}

} // namespace
} // namespace kalvino::test
