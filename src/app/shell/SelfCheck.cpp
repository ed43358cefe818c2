/*
 * Prints messages to standard error instead of showing boxes, and runs the self-check. The check
 * looks up the report template folder, presses F1 on the main window, then polls the help engine
 * until its contents and keyword index fill or ten seconds pass. Each problem is written with a
 * reason and turns the result to failure.
 */
#include "app/shell/SelfCheck.hpp"

#include "app/shell/HelpWindow.hpp"
#include "app/shell/MDIForm1.hpp"
#include "engine/report/templates.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QThread>
#include <iostream>

namespace kalvino::app {

void PrintedMessages::show(QWidget*, const Message& message) {
    std::cerr << message.title.toStdString() << ": " << message.text.toStdString() << '\n';
    // Kept so that selfCheck can tell, by comparing counts before and after F1, whether a message
    // was raised.
    shown_.append(message.text);
}

int selfCheck(MDIForm1& window, const std::filesystem::path& dataDir, const PrintedMessages& messages) {
    bool ok = true;
    auto fail = [&ok](const std::string& reason) {
        std::cerr << "kalvino: self-check: " << reason << '\n';
        ok = false;
    };

    // An exception from the template lookup is recorded as a failure, and the help check still
    // runs afterwards.
    try {
        std::cout << "templates: "
                  << findTemplate("Monthly.rpt", templateDirectories(dataDir)).parent_path().string() << '\n';
    } catch (const std::exception& e) {
        fail(e.what());
    }

    // F1 as a clerk presses it on the main window.
    const qsizetype before = messages.shown().size();
    window.helpKey->trigger();
    HelpWindow* help = window.helpWindow();
    // Any message shown while F1 ran counts as a failure, even when a help window exists.
    if (!help || messages.shown().size() != before) {
        fail("F1 did not open the help");
    } else {
        std::cout << "help: " << help->collectionFile().toStdString() << '\n';
        if (help->browser->toPlainText().trimmed().isEmpty())
            fail("F1 opened the help window on an empty page " +
                 help->browser->source().toString().toStdString());
        // The contents and the keyword index are built in the background; an unusable
        // collection leaves them empty.
        QHelpContentModel* contents = help->engine->contentModel();
        QHelpIndexModel* keywords = help->engine->indexModel();
        // Waits at most 10000 ms, handing events to the help engine in 20 ms slices with 10 ms
        // sleeps between them.
        const QDeadlineTimer deadline(10000);
        while ((contents->rowCount() == 0 || keywords->isCreatingIndex() || keywords->rowCount() == 0) &&
               !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        if (contents->rowCount() == 0)
            fail("the help window shows no contents");
        if (keywords->rowCount() == 0)
            fail("the help window shows no keyword index");
    }
    std::cout << (ok ? "self-check passed" : "self-check failed") << std::endl;
    // The exit status: 0 only when no step called fail.
    return ok ? 0 : 1;
}

} // namespace kalvino::app
