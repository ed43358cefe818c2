#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace kalvino::app {

// For timing the start-up (bench/startup): prints "shown <wall-clock nanoseconds>" once the
// window is on screen and has painted, then ends the program. Header-only and Qt-only, so the bare
// window that the start-up is compared with measures itself with the same code.
class ShownProbe : public QObject {
public:
    // Set KALVINO_EXIT_WHEN_SHOWN in the environment to time a start; otherwise nothing happens.
    static void attachIfAsked(QWidget& window) {
        if (qEnvironmentVariableIsSet("KALVINO_EXIT_WHEN_SHOWN") && window.windowHandle())
            new ShownProbe(window.windowHandle());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // The window paints while handling this very event: report after it.
            QTimer::singleShot(0, this, &ShownProbe::report);
        }
        return false;
    }

private:
    explicit ShownProbe(QWindow* window) : QObject(window) {
        if (window->isExposed())
            QTimer::singleShot(0, this, &ShownProbe::report);
        else
            window->installEventFilter(this);
    }

    void report() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

} // namespace kalvino::app
