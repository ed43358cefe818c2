// The shared car allowance cases through the declaration: the inputs set as entered, the check,
// then the calculation, every figure the calculator writes (the window's own, panel by panel, are its
// test's).
#include "common/travel_cases.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(TravelCases, EngineGivesTheFigures) {
    const auto& model = carAllowanceModel();
    for (const TravelCase& c : travelCases()) {
        SCOPED_TRACE(c.name);
        CarAllowanceInputs in = model.openingInputs();
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CarAllowanceInputs>& f = travelInput(key);
            f.set(in, typedValue(f, typed));
        }
        ASSERT_FALSE(model.check(in));
        const CarAllowanceFigures figures = model.compute(in, kalvino::Setup{});
        for (const ResultField<CarAllowanceFigures>& f : model.results)
            if (f.written != ResultField<CarAllowanceFigures>::Written::Unwritten)
                EXPECT_EQ(f.get(figures), caseFigure(c.figures, f.key)) << f.key;
    }
}

} // namespace
} // namespace kalvino::test
