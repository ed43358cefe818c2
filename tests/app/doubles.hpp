#pragma once

#include "app/report/ReportEngine.hpp"
#include "app/ui/Messages.hpp"

#include <vector>

// What window tests install in place of message boxes and the report engine.
namespace kalvino::app {

// Keeps every message instead of showing it.
class RecordingMessages : public Messages {
public:
    void show(QWidget* parent, const Message& message) override;
    const std::vector<Message>& shown() const { return shown_; }
    const Message& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }

private:
    std::vector<Message> shown_;
};

// Keeps every setting and run instead of showing or printing anything: window tests read what
// a window asked of the engine.
class RecordingReportEngine : public ReportEngine {
public:
    struct Run {
        QString templatePath;
        QString previewTitle;
        std::int16_t destination;
        std::vector<ReportRecord> rows; // the rows the print handed over, if any
    };

    void setTemplatePath(const QString& reportFile) override;
    void setPreviewTitle(const QString& title) override;
    void setDestination(std::int16_t destination) override;
    void run() override;
    // A recorder of its own: a test reads what each engine was asked.
    std::unique_ptr<ReportEngine> newEngine() const override;

    // Each call in order: "template X", "title X", "destination N", "run".
    const std::vector<QString>& calls() const { return calls_; }
    const std::vector<Run>& runs() const { return runs_; }
    void clear() {
        calls_.clear();
        runs_.clear();
    }

private:
    std::vector<QString> calls_;
    std::vector<Run> runs_;
};

} // namespace kalvino::app
