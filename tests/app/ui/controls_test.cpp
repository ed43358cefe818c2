// The entry controls every calculator window is built from.
#include "app/app_fixture.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/NumberField.hpp"

#include <QCalendarWidget>
#include <QSignalSpy>

namespace kalvino::test {
namespace {

using app::DateField;
using app::NumberField;

TEST(NumberFieldTest, TypingKeepsOnlyNumbersInRange) {
    struct Case {
        NumberField::Kind kind;
        double minimum, maximum;
        QString typed, shown;
    } cases[] = {
        {NumberField::Kind::Whole, -1000, 1000, "12a3", "123"},
        {NumberField::Kind::Whole, -1000, 1000, "1.5", "15"},
        {NumberField::Kind::Whole, -1000, 1000, "-45", "-45"},
        {NumberField::Kind::Whole, 0, 1000, "-45", "45"},
        {NumberField::Kind::Whole, -1000, 1000, "12345", "123"},
        {NumberField::Kind::Decimal, 0, 100, "1.2.5", "1.25"},
        {NumberField::Kind::Decimal, 0, 100, "99.999", "99.999"},
        {NumberField::Kind::Decimal, 0, 100, "150", "15"},
    };
    for (const Case& c : cases) {
        NumberField field(c.kind, 2);
        field.setRange(c.minimum, c.maximum);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text(), c.shown) << c.typed.toStdString();
    }
}

TEST(NumberFieldTest, EveryChangeSignalsTheValue) {
    NumberField field(NumberField::Kind::Decimal, 2);
    QSignalSpy spy(&field, &NumberField::valueChanged);
    QTest::keyClicks(&field, "1.5");
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).toDouble(), 1.5);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(spy.last().at(0).toDouble(), 1.0);
    field.setValue(12478);
    EXPECT_EQ(field.text(), "12478.00");
    EXPECT_EQ(spy.last().at(0).toDouble(), 12478);
}

TEST(DateFieldTest, TakesRealDatesInRangeAndRefusesTheRest) {
    DateField field;
    field.setRange(TaxYear::first + 10, TaxYear::last);
    field.setDate(TaxYear::first + 20);
    QSignalSpy changed(&field, &DateField::dateChanged);
    QSignalSpy rejected(&field, &DateField::rejected);
    struct Case {
        QString typed;
        bool taken;
    } cases[] = {{"30/04/2011", true}, {"31/04/2011", false}, {"05/03/2011", false},
                 {"1/3/2012", false},  {"29/2/2012", true},   {"garbage", false},
                 {"", false}};
    for (const Case& c : cases) {
        const DayDate before = field.date();
        field.setText(c.typed);
        EXPECT_EQ(field.commit(), c.taken) << c.typed.toStdString();
        if (c.taken)
            EXPECT_EQ(field.date(), parseDayDate(c.typed.toStdString()).value_or(-1));
        else
            EXPECT_EQ(field.date(), before);
        EXPECT_EQ(field.text().toStdString(), formatDayDate(field.date()));
        EXPECT_EQ(field.takeRefusal(), !c.taken);
    }
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(rejected.count(), 5);
}

TEST(DateFieldTest, CalendarPickIsTakenLikeATypedDate) {
    DateField field;
    showActive(&field);
    QSignalSpy changed(&field, &DateField::dateChanged);
    field.actions().first()->trigger();
    auto* calendar = field.findChild<QCalendarWidget*>("calendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2011, 3, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2012, 2, 29));
    emit calendar->clicked(QDate(2011, 7, 4));
    EXPECT_EQ(field.text(), "04/07/2011");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(field.date(), *parseDayDate("04/07/2011"));
}

} // namespace
} // namespace kalvino::test
