// The shared car comparison cases through the declaration: the inputs set as entered, the check,
// then the calculation, every figure the calculator writes.
#include "common/comparison_cases.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(ComparisonCases, EngineGivesTheFigures) {
    const auto& model = carComparisonModel();
    for (const ComparisonCase& c : comparisonCases()) {
        SCOPED_TRACE(c.name);
        CarComparisonInputs in = model.openingInputs();
        for (const auto& [key, typed] : c.inputs)
            comparisonInput(key).set(in, std::stod(typed));
        ASSERT_FALSE(model.check(in));
        const CarComparisonFigures figures = model.compute(in, kalvino::Setup{});
        for (const ResultField<CarComparisonFigures>& f : model.results)
            EXPECT_EQ(f.get(figures), caseFigure(c.figures, f.key)) << f.key;
    }
}

} // namespace
} // namespace kalvino::test
