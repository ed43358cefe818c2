#include "app/ui/DateField.hpp"

#include "app/ui/Placement.hpp"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QFocusEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace kalvino::app {

namespace {

QDate toQDate(DayDate date) {
    const CalendarDate c = calendarFromDayDate(date);
    return QDate(c.year, c.month, c.day);
}

DayDate fromQDate(const QDate& date) {
    return *dayDateFromCalendar(date.year(), date.month(), date.day());
}

} // namespace

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    setText(QString::fromStdString(formatDayDate(date_)));
    setMaxLength(10);
    setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    QAction* calendar =
        addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    calendar->setToolTip(tr("Choose the date from a calendar"));
    connect(calendar, &QAction::triggered, this, &DateField::showCalendar);
    // Only an entry refused as the clerk leaves the field stops the Calculate click that took the
    // focus; typing again, or a Calculate that itself finds the entry wrong, leaves nothing behind.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        const bool leaving = !hasFocus();
        if (!commit() && leaving)
            refused_ = true;
    });
    connect(this, &QLineEdit::textEdited, this, [this] { refused_ = false; });
}

void DateField::setDate(DayDate date) {
    date_ = date;
    setText(QString::fromStdString(formatDayDate(date)));
}

void DateField::setRange(DayDate minimum, DayDate maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

bool DateField::commit() {
    // The message box that reports a refusal takes the focus, which finishes editing again.
    if (committing_)
        return false;
    const auto typed = parseDayDate(text().trimmed().toStdString());
    if (typed && *typed == date_) {
        refused_ = false;
        setText(QString::fromStdString(formatDayDate(date_)));
        return true;
    }
    if (!typed || *typed < minimum_ || *typed > maximum_) {
        committing_ = true;
        refusedText_ = text();
        setText(QString::fromStdString(formatDayDate(date_)));
        emit rejected();
        committing_ = false;
        return false;
    }
    refused_ = false;
    setDate(*typed);
    emit dateChanged(date_);
    return true;
}

void DateField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

void keepInOrder(DateField* start, DateField* end) {
    QObject::connect(start, &DateField::focusEntered, start,
                     [start, end] { start->setMaximum(end->date()); });
    QObject::connect(end, &DateField::focusEntered, end, [start, end] { end->setMinimum(start->date()); });
}

void DateField::showCalendar() {
    emit focusEntered(); // the range may depend on the other date field, as when typing
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setDateRange(toQDate(minimum_), toQDate(maximum_));
    calendar->setSelectedDate(toQDate(date_));
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::clicked, popup, [this, popup](const QDate& chosen) {
        setText(QString::fromStdString(formatDayDate(fromQDate(chosen))));
        popup->close();
        commit();
    });
    // Below the field, or above it where the screen ends, and never off the screen's side; placed
    // again once shown, when any frame of its own is known.
    popup->adjustSize();
    const auto place = [this, popup] {
        QRect wanted(mapToGlobal(QPoint(0, height())), popup->frameGeometry().size());
        const QRect area = usableScreenArea(this);
        if (wanted.bottom() > area.bottom())
            wanted.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
        popup->move(fittedInside(wanted, area).topLeft());
    };
    place();
    popup->show();
    place();
}

} // namespace kalvino::app
