// The shared period cases typed into the windows as a clerk would, read from the fields.
#include "app/app_fixture.hpp"
#include "app/shell/CalculatorWindows.hpp"
#include "app/ui/CalculatorWindow.hpp"
#include "common/period_cases.hpp"
#include "engine/tax/rules.hpp"

#include <QTest>
#include <memory>

namespace kalvino::test {
namespace {

using PeriodCaseWindows = AppFixture;

// Searches the registry in order and skips entries whose cliName is null; a name with no entry
// throws std::invalid_argument carrying that name, which ends the test with an error.
const CalculatorEntry& entryFor(const std::string& cliName) {
    for (const CalculatorEntry& e : calculatorRegistry())
        if (e.cliName && cliName == e.cliName)
            return e;
    throw std::invalid_argument(cliName);
}

TEST_F(PeriodCaseWindows, WindowsShowTheFigures) {
    for (const PeriodCase& c : periodCases()) {
        SCOPED_TRACE(c.calculator);
        std::unique_ptr<app::ChildWindow> window(app::makeCalculatorWindow(entryFor(c.calculator), context));
        // Each case gets a fresh window, so no typing carries over from the case before.
        ASSERT_TRUE(window && window->open());
        showActive(window.get());
        // Input keys are matched to model fields by key, and the text goes to that field's object
        // name; a key that matches no field types nothing.
        withPeriodModel(c.calculator, [&](const auto& model) {
            for (const auto& [key, text] : c.typed)
                for (const auto& f : model.inputs)
                    if (f.key == key)
                        typeIn(window.get(), f.objectName, QString::fromStdString(text));
            clickOn(window.get(), "cmdCalculate");
            for (const auto& [key, figure] : c.figures)
                for (const auto& f : model.results)
                    if (f.key == key) {
                        // Figures shown with no decimals are rounded with Round first, so the
                        // expected text is formatted from the same whole number the field holds.
                        const double shown = f.decimals == 0 ? Round(figure, 0) : figure;
                        EXPECT_EQ(control<QLineEdit>(window.get(), f.objectName)->text(),
                                  QString::number(shown, 'f', f.decimals))
                            << key;
                    }
        });
        // messages is never cleared inside the loop, so a message from any case also fails every
        // case after it.
        EXPECT_TRUE(messages.shown().empty());
    }
}

} // namespace
} // namespace kalvino::test
