#pragma once

#include "app/ui/Messages.hpp"

#include <QStringList>
#include <filesystem>

namespace kalvino::app {

class MDIForm1;

// Messages written to standard error instead of modal boxes, kept for the check below.
class PrintedMessages : public Messages {
public:
    void show(QWidget* parent, const Message& message) override;
    const QStringList& shown() const { return shown_; }

private:
    QStringList shown_;
};

// `kalvino --self-check`: after the usual start-up, presses F1 and checks that the help window
// opens the introduction from the help collection with its contents, and that the report
// templates that came with the program are there. Writes what it found to standard output and a
// reason to standard error; 0 when everything was found, 1 otherwise. An installation is checked
// with it without a display (QT_QPA_PLATFORM=offscreen).
int selfCheck(MDIForm1& window, const std::filesystem::path& dataDir, const PrintedMessages& messages);

} // namespace kalvino::app
