#pragma once

#include "app/AppContext.hpp"
#include "app/doubles.hpp"
#include "app/report/ReportEngine.hpp"
#include "app/ui/Messages.hpp"
#include "app/ui/NumberField.hpp"
#include "common/temp_dir.hpp"
#include "engine/settings/data_dir.hpp"
#include "render/PrinterChoice.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

// Failure messages show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace kalvino::test {

// A program context on a temporary data directory, with messages recorded instead of shown.
struct AppFixture : ::testing::Test {
    TempDir dir;
    app::RecordingMessages messages;
    SharedState state;
    app::RecordingReportEngine reports;
    render::PrinterChoice printer;
    app::AppContext context{dir.path(), SettingsStore(settingsFile(dir.path())), messages, state, reports,
                            printer};
};

template <typename T> T* control(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << "no control " << name.toStdString();
    return found;
}

// Types into a field as a clerk does: focus it, select what is there, type over it.
inline void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// Types into the field of that name, or clicks the button of that name, in a window.
inline void typeIn(QWidget* window, const QString& name, const QString& text) {
    typeInto(control<QLineEdit>(window, name), text);
}
inline void clickOn(QWidget* window, const QString& name) {
    QTest::mouseClick(control<QAbstractButton>(window, name), Qt::LeftButton);
}

// What a field shows; a figure without the blanks that group its thousands.
inline QString shownIn(QWidget* window, const char* name) {
    QLineEdit* field = control<QLineEdit>(window, name);
    return qobject_cast<app::NumberField*>(field) ? field->text().remove(QLatin1Char(' ')) : field->text();
}

// Shows a window on the offscreen screen and makes it active, so focus moves as on a desktop.
inline void showActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
}

// One calculator window on a fixture's context, opened and shown as the main window shows it,
// driven by the names of its controls.
template <typename Window, typename Fixture = AppFixture> struct WindowFixture : Fixture {
    std::unique_ptr<Window> window;

    void open() {
        window = std::make_unique<Window>(this->context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    void type(const char* name, const QString& text) { typeIn(window.get(), name, text); }
    void click(const char* name) { clickOn(window.get(), name); }
    // The figure a field shows, without the blanks that group its thousands.
    QString shown(const char* name) {
        QLineEdit* field = control<QLineEdit>(window.get(), name);
        return qobject_cast<app::NumberField*>(field) ? field->text().remove(QLatin1Char(' '))
                                                      : field->text();
    }
};

} // namespace kalvino::test
