// The entry controls every calculator window is built from.
#include "app/app_fixture.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/Form.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/model/calculator_model.hpp"

#include <QCalendarWidget>
#include <QSignalSpy>

namespace kalvino::test {
namespace {

using app::DateField;
using app::NumberField;

// Entries as a South African clerk types them, and what whole-rand, decimal and percentage
// fields read: blanks, commas or points group digits in place, "R" may lead, one comma or point
// marks the cents (the last one when both appear). What cannot be read whole, or could be read two
// ways, is framed with a tip saying why, and never re-scaled.
TEST(NumberFieldTest, ReadsEntriesAsAClerkTypesThem) {
    using K = NumberField::Kind;
    struct Case {
        K kind;
        double minimum, maximum;
        QString typed;
        double value;
        bool readWhole;
        QString shownAfterLeaving;
    } cases[] = {
        {K::Whole, -999999999, 999999999, "100 000", 100000, true, "100 000"},
        {K::Whole, -999999999, 999999999, "R 100 000", 100000, true, "100 000"},
        {K::Whole, -999999999, 999999999, QString::fromUtf8("100\u00a0000"), 100000, true, "100 000"},
        {K::Whole, -999999999, 999999999, "12,500", 12500, true, "12 500"},
        {K::Whole, -999999999, 999999999, "1,250,000", 1250000, true, "1 250 000"},
        {K::Whole, -999999999, 999999999, "12,500.50", 0, false, "12,500.50"},
        {K::Whole, -999999999, 999999999, "1.250.000", 1250000, true, "1 250 000"},
        {K::Whole, -999999999, 999999999, "10,00,000", 0, false, "10,00,000"},
        {K::Whole, -999999999, 999999999, "1,2,3", 0, false, "1,2,3"},
        {K::Whole, -999999999, 999999999, "0,500", 0, false, "0,500"},
        {K::Whole, -999999999, 999999999, "1e6", 1, false, "1e6"},
        {K::Whole, -999999999, 999999999, "12abc3", 12, false, "12abc3"},
        {K::Whole, -999999999, 999999999, "1234567890", 0, false, "1234567890"},
        {K::Whole, -999999999, 999999999, "-45", -45, true, "-45"},
        {K::Whole, -999999999, 999999999, "", 0, true, ""},
        {K::Decimal, -999999999, 999999999, "1234,56", 1234.56, true, "1 234.56"},
        {K::Decimal, -999999999, 999999999, "1 234.56", 1234.56, true, "1 234.56"},
        {K::Decimal, -999999999, 999999999, "1.234,56", 1234.56, true, "1 234.56"},
        {K::Decimal, -999999999, 999999999, "12,500.50", 12500.5, true, "12 500.50"},
        {K::Decimal, -999999999, 999999999, "1.2.5", 0, false, "1.2.5"},
        {K::Decimal, -999999999, 999999999, "1,500,00", 0, false, "1,500,00"},
        {K::Decimal, -999999999, 999999999, "0.125", 0, false, "0.125"},
        {K::Decimal, -999999999, 999999999, "12 345.678", 0, false, "12 345.678"},
        {K::Decimal, -999999999, 999999999, "R12 000", 12000, true, "12 000.00"},
        {K::Decimal, -999999999, 999999999, "abc", 0, false, "abc"},
        {K::Decimal, 0, 100, "1,25", 1.25, true, "1.25"},
        {K::Decimal, 0, 100, "150", 0, false, "150"},
        {K::Decimal, 0, 100, "-5", 0, false, "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QWidget window;
        auto* field = new NumberField(c.kind, c.kind == K::Whole ? 0 : 2, &window);
        auto* next = new QLineEdit(&window);
        field->setRange(c.minimum, c.maximum);
        window.show();
        field->setFocus();
        field->setText(c.typed);
        EXPECT_EQ(field->value(), c.value);
        EXPECT_EQ(field->readWhole(), c.readWhole);
        EXPECT_EQ(field->property("notANumber").toBool(), !c.readWhole);
        EXPECT_EQ(field->toolTip().isEmpty(), c.readWhole);
        if (!c.readWhole)
            EXPECT_TRUE(field->toolTip().contains(QString::fromStdString(field->problem())));
        next->setFocus();
        emit field->editingFinished(); // leaving the field, as the offscreen focus may not
        EXPECT_EQ(field->text(), c.shownAfterLeaving);
        EXPECT_EQ(field->value(), c.value);
    }
}

// Typed key by key, the field turns red at the first wrong keystroke and stays red; its tip names
// what is wrong with the whole text, in Calculate's words, not with the first keystrokes.
TEST(NumberFieldTest, TheTipFollowsTheTextWhileTheFieldStaysRed) {
    NumberField field(NumberField::Kind::Decimal, 2);
    QTest::keyClicks(&field, "1,500,");
    const QString early = field.toolTip();
    QTest::keyClicks(&field, "00");
    ASSERT_FALSE(field.readWhole());
    EXPECT_NE(field.toolTip(), early);
    EXPECT_TRUE(field.toolTip().contains(QString::fromStdString(field.problem())))
        << field.toolTip().toStdString();
}

// An age typed with a fraction shows, once left, the whole years it counts as: a half year to
// the even year, as the rebates are chosen; a whole age and text not read stay as typed.
TEST(NumberFieldTest, AnAgeShowsTheYearsItCountsAs) {
    for (const auto& [typed, shown] :
         {std::pair{"64.5", "64"}, std::pair{"65.5", "66"}, std::pair{"64.6", "65"}, std::pair{"24,5", "24"},
          std::pair{"40", "40"}, std::pair{"4x", "4x"}}) {
        SCOPED_TRACE(typed);
        QWidget window;
        NumberField* age = app::makeDeclaredField(&window, QStringLiteral("numAge"), FieldKind::Age);
        age->setText(QString::fromLatin1(typed));
        emit age->editingFinished(); // leaving the field, as the offscreen focus may not
        EXPECT_EQ(age->text(), QString::fromLatin1(shown));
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
    EXPECT_EQ(field.text(), "12 478.00");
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
        // A refusal the caller saw for itself leaves nothing to stop the next Calculate.
        EXPECT_FALSE(field.takeRefusal());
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
