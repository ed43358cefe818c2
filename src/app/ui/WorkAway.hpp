#pragma once

#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>

namespace kalvino::app {

// Runs long work (the search for a gross salary) on a thread of its own while the windows stay
// drawn: the busy pointer at once and, after half a second, a note with Cancel, which sets the
// flag the work watches. Until the note shows, what the clerk types waits; while it shows, only
// Cancel answers. False when the clerk cancelled; what the work throws is thrown here.
bool workAway(QWidget* window, const QString& note,
              const std::function<void(const std::atomic<bool>& cancel)>& work);

} // namespace kalvino::app
