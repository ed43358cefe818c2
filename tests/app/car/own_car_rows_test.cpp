// The own car's rows in both car windows come from their one declaration: each declared input has
// its control, its caption and its place in the car the window keeps, and the car allowance
// enables a cost only for the actual cost method.
#include "app/app_fixture.hpp"
#include "app/car/frmCarAll1.hpp"
#include "app/car/frmCarComparison.hpp"

#include <QLabel>

namespace kalvino::test {
namespace {

struct OwnCarRows : AppFixture {
    static QLabel* captionOf(QWidget* window, QWidget* field) {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == field)
                return label;
        return nullptr;
    }

    // Every declared amount and distance of `slot`'s window: its caption, and a typed value kept
    // in the car the window keeps.
    void expectDeclaredRows(app::CalculatorWindow* window, VehicleSlot slot,
                            const std::function<OwnCar()>& kept) {
        double typed = 100;
        for (const OwnCarInput& row : kOwnCarInputs) {
            const OwnCarPlace& place = row.place(slot);
            SCOPED_TRACE(row.key);
            auto* control = window->findChild<QWidget*>(QLatin1String(place.control));
            ASSERT_NE(control, nullptr);
            if (row.kind == FieldKind::Flag)
                continue;
            auto* field = qobject_cast<app::NumberField*>(control);
            ASSERT_NE(field, nullptr);
            QLabel* caption = captionOf(window, field);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text().toStdString(), place.label ? place.label : row.label);
            typed += 1;
            typeIn(window, QLatin1String(place.control), QString::number(typed));
            QTest::keyClick(field, Qt::Key_Tab);
            EXPECT_EQ(row.get(kept()), typed);
            // Wear and tear goes back to 0, so that lease payments are taken.
            if (row.enter) {
                typeIn(window, QLatin1String(place.control), QStringLiteral("0"));
                QTest::keyClick(field, Qt::Key_Tab);
            }
        }
    }
};

TEST_F(OwnCarRows, TheCarAllowanceShowsEachDeclaredRowAndEnablesCostsByMethod) {
    app::frmCarAll1 window(context);
    ASSERT_TRUE(window.open());
    showActive(&window);
    clickOn(&window, "Option4");
    expectDeclaredRows(&window, VehicleSlot::CarAllowance, [this] { return state.carAllowance.car; });
    clickOn(&window, "Option3");
    for (const OwnCarInput& row : kOwnCarInputs)
        if (row.kind != FieldKind::Flag)
            EXPECT_EQ(control<QWidget>(&window, row.allowance.control)->isEnabled(),
                      row.use != OwnCarUse::ActualCost)
                << row.key;
}

TEST_F(OwnCarRows, TheCarComparisonShowsEachDeclaredRow) {
    app::frmCarComparison window(context);
    ASSERT_TRUE(window.open());
    showActive(&window);
    expectDeclaredRows(&window, VehicleSlot::CarComparison, [this] { return state.carComparison.car; });
}

} // namespace
} // namespace kalvino::test
