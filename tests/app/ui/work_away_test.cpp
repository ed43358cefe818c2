// Long work away from the window: a long search shows a note with Cancel, and the windows keep
// being served meanwhile.
#include "app/app_fixture.hpp"
#include "app/ui/WorkAway.hpp"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace kalvino::test {
namespace {

QProgressDialog* shownNote() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* note = qobject_cast<QProgressDialog*>(w); note && note->isVisible())
            return note;
    return nullptr;
}

TEST(WorkAway, QuickWorkIsDoneAndNotCancelled) {
    QWidget window;
    int done = 0;
    EXPECT_TRUE(
        app::workAway(&window, QStringLiteral("Searching"), [&](const std::atomic<bool>&) { done = 42; }));
    EXPECT_EQ(done, 42);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Work that only stops when told: the note comes, its Cancel stops the work, and timers of the
// windows kept firing all along.
TEST(WorkAway, LongWorkCanBeCancelledWhileTheWindowsAreServed) {
    QWidget window;
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(20);
    QString noteText;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer cancelLater;
    cancelLater.setInterval(50);
    QObject::connect(&cancelLater, &QTimer::timeout, [&] {
        if (QProgressDialog* note = shownNote()) {
            noteText = note->labelText();
            modality = note->windowModality();
            QTest::mouseClick(note->findChild<QAbstractButton*>(), Qt::LeftButton);
            cancelLater.stop();
        }
    });
    cancelLater.start();
    bool sawCancel = false;
    const bool finished =
        app::workAway(&window, QStringLiteral("Searching"), [&](const std::atomic<bool>& cancel) {
            while (!cancel)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel = true;
        });
    EXPECT_FALSE(finished);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(noteText, "Searching");
    EXPECT_EQ(modality, Qt::WindowModal); // the help and the previews stay in use
    EXPECT_GE(ticks, 10);                 // half a second and more, every 20 ms
    EXPECT_EQ(shownNote(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WorkAway, AFailureOfTheWorkReachesTheWindow) {
    QWidget window;
    EXPECT_THROW(app::workAway(&window, QStringLiteral("Searching"),
                               [](const std::atomic<bool>&) { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
}

} // namespace
} // namespace kalvino::test
