// The shared period cases through the engine: the declared fields set as typed, then the
// calculation.
#include "common/period_cases.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

// Each shared case names a calculator, the text typed into input fields by key, and the result
// figures the engine must reproduce.
TEST(PeriodCases, EngineGivesTheFigures) {
    for (const PeriodCase& c : periodCases()) {
        withPeriodModel(c.calculator, [&](const auto& model) {
            auto in = model.openingInputs();
            for (const auto& [key, text] : c.typed) {
                // A typed key with no matching input field fails the case rather than being
                // skipped.
                const auto field = std::find_if(model.inputs.begin(), model.inputs.end(),
                                                [&key = key](const auto& f) { return f.key == key; });
                ASSERT_NE(field, model.inputs.end()) << key;
                // Date fields take a parsed day date; every other kind takes a std::stod number.
                field->set(in, field->kind == FieldKind::Date ? *parseDayDate(text) : std::stod(text));
            }
            // A model may have no check, but where it has one, it must report nothing for these
            // inputs.
            ASSERT_FALSE(model.check && model.check(in));
            const auto result = model.compute(in, kalvino::Setup{});
            for (const auto& [key, figure] : c.figures) {
                const auto field = std::find_if(model.results.begin(), model.results.end(),
                                                [&key = key](const auto& f) { return f.key == key; });
                ASSERT_NE(field, model.results.end()) << key;
                // A tolerance of zero demands the figure exactly.
                if (c.within == 0)
                    EXPECT_EQ(field->get(result), figure) << c.calculator << ' ' << key;
                else
                    EXPECT_NEAR(field->get(result), figure, c.within) << c.calculator << ' ' << key;
            }
        });
    }
}

} // namespace
} // namespace kalvino::test
