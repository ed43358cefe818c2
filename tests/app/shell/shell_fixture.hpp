#pragma once

#include "app/app_fixture.hpp"
#include "app/shell/MDIForm1.hpp"
#include "app/shell/ShellPlatform.hpp"
#include "app/ui/ChildWindow.hpp"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kalvino::test {

// The preferences in memory: nothing stored at first, or a store that cannot be read.
struct MemoryPreferences : app::PreferenceStore {
    std::optional<bool> stored;
    bool unreadable = false;
    QString command;

    std::optional<bool> viewAbout() override {
        if (unreadable)
            return std::nullopt;
        return stored.value_or(true);
    }
    void setViewAbout(bool show) override { stored = show; }
    QString calculatorCommand() override { return command; }
};

// A calculator window that stands in for one not built yet: it notes its closing in a shared log
// and can refuse to close, as the company car window does with a pending date error.
class StandInWindow : public app::ChildWindow {
public:
    StandInWindow(const QString& name, std::vector<QString>& log, QSize size = {320, 200})
        : log_(log), size_(size) {
        setObjectName(name);
        setWindowTitle(name);
    }
    bool open() override { return true; }
    QSize sizeHint() const override { return size_; }
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        log_.push_back(objectName());
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }

private:
    std::vector<QString>& log_;
    QSize size_;
};

// A main window on injected platform parts: the clock, the preferences, the program's folder, a
// process starter and a printer dialog that record what they were asked.
struct ShellFixture : AppFixture {
    MemoryPreferences preferences;
    QTime now{10, 36};
    std::vector<std::pair<QString, QStringList>> started;
    bool startSucceeds = true;
    int printerDialogs = 0;
    bool acceptPrinterDialog = false;
    std::vector<QString> closed;

    app::ShellPlatform platform() {
        app::ShellPlatform p;
        p.clock = [this] { return now; };
        p.preferences = &preferences;
        p.applicationDirectory = QString::fromStdString(dir.path().string());
        p.startDetached = [this](const QString& program, const QStringList& arguments) {
            started.emplace_back(program, arguments);
            return startSucceeds;
        };
        p.printerDialog = [this](QPrinter&, QWidget*) {
            ++printerDialogs;
            return acceptPrinterDialog;
        };
        return p;
    }

    std::unique_ptr<app::MDIForm1> startedMain() {
        auto main = std::make_unique<app::MDIForm1>(context, platform());
        main->startUp();
        return main;
    }

    // Registers a stand-in calculator under `windowName` and returns its menu item.
    QAction* standIn(app::MDIForm1& main, QMenu* menu, const QString& windowName,
                     app::MDIForm1::Arrange arrange, QSize size = {320, 200}) {
        return main.addCalculator(
            menu, QStringLiteral("mnu") + windowName, windowName, windowName,
            [this, windowName, size] { return new StandInWindow(windowName, closed, size); }, arrange);
    }

    static QMdiSubWindow* frame(QWidget* child) {
        return child ? qobject_cast<QMdiSubWindow*>(child->parentWidget()) : nullptr;
    }
};

} // namespace kalvino::test
