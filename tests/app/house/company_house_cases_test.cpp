// The shared company house cases entered in the window as a clerk would: typed, boxes ticked,
// then Calculate; read from the field and the shared state.
#include "app/app_fixture.hpp"
#include "app/house/frmCompHouse.hpp"
#include "common/house_cases.hpp"
#include "engine/tax/entry.hpp"

#include <memory>

namespace kalvino::test {
namespace {

using HouseCaseWindow = AppFixture;

TEST_F(HouseCaseWindow, WindowShowsTheFigures) {
    for (const HouseCase& c : houseCases()) {
        SCOPED_TRACE(c.name);
        resetSharedState(state);
        auto window = std::make_unique<app::frmCompHouse>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
        enterHouseCase(c, [&](const InputField<CompanyHouseState>& f, double value) {
            if (f.pair) {
                if (value != 0)
                    clickOn(window.get(), value == 1 ? f.pair->firstBox : f.pair->secondBox);
            } else
                typeIn(window.get(), f.objectName, QString::number(value, 'f', 0));
        });
        clickOn(window.get(), "cmdCalculate");
        EXPECT_EQ(shownIn(window.get(), "sidbEdit1"),
                  QString::fromStdString(formatEntry(c.shown, 2)).remove(QLatin1Char(' ')));
        EXPECT_EQ(state.companyHouse.rate, c.rate);
        EXPECT_EQ(state.companyHouse.taxableAmount, c.taxable);
        EXPECT_TRUE(messages.shown().empty());
    }
}

} // namespace
} // namespace kalvino::test
