#pragma once

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <memory>

class QHelpEngine;
class QHelpContentWidget;
class QHelpIndexWidget;

namespace kalvino::app {

// Shows pages of the Qt Help collection, resolving their qthelp:// links through the engine.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine_;
};

// The program's help window: the contents, the keyword index and the page viewer.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the collection file in a window that belongs to `parent`. Null when it cannot be used,
    // with the reason in `error`.
    static HelpWindow* open(const QString& collectionFile, QWidget* parent, QString* error);
    ~HelpWindow() override;

    const QString& collectionFile() const { return collectionFile_; }

    // A page by its file name ("annual.html"), the contents page, or the keyword index filtered
    // by `keyword`; each brings the window to the front.
    void showPage(const QString& page);
    void showContents();
    void showIndex(const QString& keyword);

    // The help page for a window by its name: its calculator's page, or the introduction.
    static QString pageForWindow(const QString& windowName);
    static QUrl pageUrl(const QString& page);

    QHelpEngine* engine;
    QTabWidget* tabs;
    QHelpContentWidget* contents;
    QHelpIndexWidget* index;
    QLineEdit* indexFilter;
    HelpBrowser* browser;
    // The page before and after in the pages shown, and the contents page.
    QAction* actBack;
    QAction* actForward;
    QAction* actHome;
    QAction* actClose; // Escape or Ctrl+W

private:
    HelpWindow(std::unique_ptr<QHelpEngine> helpEngine, const QString& collectionFile, QWidget* parent);
    void present();
    // Marks a page's entry in the contents.
    void markCurrentPage(QUrl page);

    std::unique_ptr<QHelpEngine> engine_;
    QString collectionFile_;
    bool placed_ = false;
};

} // namespace kalvino::app
