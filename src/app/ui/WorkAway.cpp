#include "app/ui/WorkAway.hpp"

#include "app/ui/BusyCursor.hpp"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <memory>
#include <thread>

namespace kalvino::app {

bool workAway(QWidget* window, const QString& note,
              const std::function<void(const std::atomic<bool>& cancel)>& work) {
    BusyCursor busy;
    std::atomic<bool> cancel{false};
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work(cancel);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so a loop not yet running still quits as soon as it runs.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.exit(0); }, Qt::QueuedConnection);
    });

    // The first half second: windows repaint, typing waits.
    QTimer late;
    late.setSingleShot(true);
    QObject::connect(&late, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    late.start(500);
    std::unique_ptr<QProgressDialog> dialog;
    if (loop.exec(QEventLoop::ExcludeUserInputEvents) == 1) {
        dialog = std::make_unique<QProgressDialog>(note, QObject::tr("Cancel"), 0, 0, window);
        dialog->setObjectName(QStringLiteral("dlgWorkAway"));
        // Only the window the search belongs to waits (with the main window that holds it); the
        // help and report previews stay in use.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, dialog.get(), [&cancel, &dialog] {
            cancel = true;
            dialog->setLabelText(QObject::tr("Stopping…"));
        });
        dialog->show();
        loop.exec();
    }
    worker.join();
    dialog.reset();
    if (failure)
        std::rethrow_exception(failure);
    return !cancel;
}

} // namespace kalvino::app
