#pragma once

#include "engine/tax/daydate.hpp"

#include <QLineEdit>
#include <utility>

namespace kalvino::app {

// A "dd/mm/yyyy" entry with an allowed range and a calendar pop-up. An entry is taken when the
// field loses the focus, on Enter, or when commit() is called; an entry that is not a real date
// or lies outside the range is refused: the field shows its last good date again and emits
// rejected(), so the window can say what to correct.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    DayDate date() const { return date_; }
    void setDate(DayDate date);
    void setRange(DayDate minimum, DayDate maximum);
    void setMinimum(DayDate minimum) { minimum_ = minimum; }
    void setMaximum(DayDate maximum) { maximum_ = maximum; }
    DayDate minimum() const { return minimum_; }
    DayDate maximum() const { return maximum_; }

    // Takes the text typed so far. False when it was refused.
    bool commit();
    // True once after an entry was refused and before another was taken: the command that took
    // the focus away (Calculate) must not run on the old date the clerk was correcting.
    bool takeRefusal() { return std::exchange(refused_, false); }
    // What was typed in the entry last refused (the field shows its last good date again), so
    // a window can tell an end date before the start from one outside the tax year.
    const QString& refusedText() const { return refusedText_; }

signals:
    void dateChanged(kalvino::DayDate date);
    void rejected();
    void focusEntered();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void showCalendar();

    DayDate date_ = TaxYear::first;
    DayDate minimum_ = TaxYear::first;
    DayDate maximum_ = TaxYear::last;
    bool committing_ = false;
    bool refused_ = false;
    QString refusedText_;
};

// Keeps a period's two dates in order: whenever either field takes the focus (or opens its
// calendar), the start may go up to the end as it stands and the end down to the start.
void keepInOrder(DateField* start, DateField* end);

} // namespace kalvino::app
