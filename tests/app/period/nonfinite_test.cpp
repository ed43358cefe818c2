// A calculation whose figures overflow: the window says the figures are too large, keeps the
// figures it had, and prints nothing until a calculation works again.
#include "app/app_fixture.hpp"
#include "app/ui/DeclaredWindow.hpp"
#include "engine/model/registry.hpp"
#include "engine/period/period_model.hpp"

#include <limits>

namespace kalvino::test {
namespace {

// The daily calculator with a tax that overflows (infinite, or not a number) above a salary of
// R 1 000, as amounts too large for the arithmetic make it.
const CalculatorModel<DailyInputs, DailyResult>& overflowingDaily() {
    static const CalculatorModel<DailyInputs, DailyResult> model = [] {
        CalculatorModel<DailyInputs, DailyResult> m = dailyModel();
        m.compute = [](const DailyInputs& in, const Setup& s) {
            DailyResult r = dailyModel().compute(in, s);
            if (in.amounts.salary > 2000)
                r.uifSdl.uifEmployer = std::numeric_limits<double>::quiet_NaN();
            else if (in.amounts.salary > 1000)
                r.tax = std::numeric_limits<double>::infinity();
            return r;
        };
        return m;
    }();
    return model;
}

struct Overflowing : app::DeclaredWindow<DailyInputs, DailyResult> {
    explicit Overflowing(app::AppContext& context)
        : DeclaredWindow(context, *findCalculatorEntry("frmDaily"), overflowingDaily()) {}
};

struct NonFinite : WindowFixture<Overflowing> {};

TEST_F(NonFinite, TheWindowSaysTheFiguresAreTooLargeAndPrintsNothing) {
    open();
    type("silgEdit23", "30");
    type("sidbEdit1", "500");
    click("cmdCalculate");
    const QString tax = shown("sidbEdit2");
    const QString employer = shown("numMAns2");
    ASSERT_TRUE(messages.shown().empty());

    const struct {
        const char* salary;
        const char* figure;
    } cases[] = {{"1500", "Tax deduction"}, {"2500", "UIF contribution Employer"}};
    for (const auto& c : cases) {
        messages.clear();
        type("sidbEdit1", c.salary);
        click("cmdCalculate");
        ASSERT_EQ(messages.shown().size(), 1u) << c.salary;
        // The one wording kalvino-calc gives too, after the key of the figure.
        EXPECT_EQ(messages.last().text,
                  "The figures are too large to compute. Make the amounts or settings smaller.")
            << c.figure;
        EXPECT_EQ(messages.last().title, "Figures too large");
        EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
        EXPECT_EQ(shown("sidbEdit2"), tax);
        EXPECT_EQ(shown("numMAns2"), employer);

        messages.clear();
        click("cmdPrint");
        click("cmdVR");
        EXPECT_TRUE(reports.calls().empty()) << c.salary;
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().title, "Figures too large");
    }

    // Once a calculation works again, so does the print.
    messages.clear();
    type("sidbEdit1", "800");
    click("cmdCalculate");
    EXPECT_TRUE(messages.shown().empty());
    click("cmdPrint");
    click("cmdVR");
    EXPECT_EQ(reports.runs().size(), 1u);
}

} // namespace
} // namespace kalvino::test
