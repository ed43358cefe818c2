#include "app/shell/HelpWindow.hpp"

#include "app/ui/Placement.hpp"
#include "engine/model/registry.hpp"

#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace kalvino::app {

namespace {

// The namespace open() requires in the collection, and the host of every page URL pageUrl builds.
const QString kNamespace = QStringLiteral("za.kalvino.kalv2012");
const QString kContentsPage = QStringLiteral("index.html");

} // namespace

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    // Links are followed inside this browser rather than handed to the desktop.
    setOpenExternalLinks(false);
}

// Any other scheme falls back to QTextBrowser's own loading.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Pages, their style sheet and their pictures all live in the help collection.
    if (name.scheme() == QLatin1String("qthelp"))
        return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

// Every failure returns null and writes the reason through error, so error must not be null.
HelpWindow* HelpWindow::open(const QString& collectionFile, QWidget* parent, QString* error) {
    const QFileInfo file(collectionFile);
    if (!file.isFile()) {
        *error = tr("The help file %1 cannot be found.").arg(collectionFile);
        return nullptr;
    }
    // The absolute path is also kept as collectionFile(), so a caller can compare it with another
    // file's absolute path.
    auto helpEngine = std::make_unique<QHelpEngine>(file.absoluteFilePath());
    // The engine writes its contents and index into the collection on first use; read-only it
    // shows nothing.
    helpEngine->setReadOnly(false);
    if (!helpEngine->setupData()) {
        *error = tr("The help file %1 cannot be opened: %2").arg(collectionFile, helpEngine->error());
        return nullptr;
    }
    if (!helpEngine->registeredDocumentations().contains(kNamespace)) {
        *error = tr("The help file %1 holds no Kalvino 2012 help pages.").arg(collectionFile);
        return nullptr;
    }
    // Ownership of the engine moves into the window here.
    return new HelpWindow(std::move(helpEngine), file.absoluteFilePath(), parent);
}

HelpWindow::HelpWindow(std::unique_ptr<QHelpEngine> helpEngine, const QString& collectionFile,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), engine(helpEngine.get()), engine_(std::move(helpEngine)),
      collectionFile_(collectionFile) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Kalvino 2012 Help"));

    contents = engine->contentWidget();
    contents->setObjectName(QStringLiteral("contents"));
    index = engine->indexWidget();
    index->setObjectName(QStringLiteral("index"));
    indexFilter = new QLineEdit;
    indexFilter->setObjectName(QStringLiteral("indexFilter"));
    indexFilter->setPlaceholderText(tr("Type a word to look for"));
    browser = new HelpBrowser(*engine, this);
    browser->setObjectName(QStringLiteral("browser"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexLayout->addWidget(new QLabel(tr("&Look for:")));
    indexLayout->addWidget(indexFilter);
    indexLayout->addWidget(index);
    // Item 0 is the label just added; as the filter's buddy, its Alt+L shortcut puts the focus in
    // the filter.
    qobject_cast<QLabel*>(indexLayout->itemAt(0)->widget())->setBuddy(indexFilter);

    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(contents, tr("&Contents"));
    tabs->addTab(indexPage, tr("&Index"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabs);
    splitter->addWidget(browser);
    // The viewer, at index 1, takes the room gained when the window widens.
    splitter->setStretchFactor(1, 3);
    auto* tools = new QToolBar;
    tools->setObjectName(QStringLiteral("tools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actBack = tools->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), tr("&Back"));
    actBack->setObjectName(QStringLiteral("actBack"));
    actBack->setShortcut(QKeySequence::Back);
    // Back and Forward stay disabled until the browser reports history in that direction.
    actBack->setEnabled(false);
    actForward = tools->addAction(QIcon::fromTheme(QStringLiteral("go-next")), tr("&Forward"));
    actForward->setObjectName(QStringLiteral("actForward"));
    actForward->setShortcut(QKeySequence::Forward);
    actForward->setEnabled(false);
    actHome = tools->addAction(QIcon::fromTheme(QStringLiteral("go-home")), tr("&Home"));
    actHome->setObjectName(QStringLiteral("actHome"));
    actClose = new QAction(tr("&Close"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // Added to the window itself, since it has no toolbar button, so its shortcuts still work.
    addAction(actClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(splitter);
    resize(960, 640);

    connect(actBack, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(actForward, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(actHome, &QAction::triggered, this, [this] { browser->setSource(pageUrl(kContentsPage)); });
    connect(browser, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    connect(actClose, &QAction::triggered, this, &QWidget::close);

    connect(contents, &QHelpContentWidget::linkActivated, browser,
            [this](const QUrl& url) { browser->setSource(url); });
    connect(index, &QHelpIndexWidget::documentActivated, browser,
            [this](const QHelpLink& link, const QString&) { browser->setSource(link.url); });
    // A keyword with several documents opens the first; an empty list leaves the page as it is.
    connect(index, &QHelpIndexWidget::documentsActivated, browser,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    browser->setSource(links.first().url);
            });
    connect(indexFilter, &QLineEdit::textChanged, index,
            [this](const QString& text) { index->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Tab 1 is the index page, the second one added.
        if (tab == 1)
            indexFilter->setFocus();
    });
    // The contents follow the page shown, wherever it was reached from. They are built in the
    // background after the engine opens, so the page shown first is marked once they are there.
    // The browser's source() still names the page before while it tells of the new one.
    connect(browser, &QTextBrowser::sourceChanged, this, &HelpWindow::markCurrentPage);
    connect(engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        contents->expandToDepth(1);
        markCurrentPage(browser->source());
    });
}

// A link to a section, such as page.html#part, is looked up as its page; a page with no contents
// entry leaves the selection where it was.
void HelpWindow::markCurrentPage(QUrl page) {
    page.setFragment(QString());
    const QModelIndex item = contents->indexOf(page);
    if (item.isValid())
        contents->setCurrentIndex(item);
}

HelpWindow::~HelpWindow() {
    // The contents, the index and the viewer read the engine's models: they go before it.
    delete tabs;
    delete browser;
}

QUrl HelpWindow::pageUrl(const QString& page) {
    return QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(kNamespace, page));
}

QString HelpWindow::pageForWindow(const QString& windowName) {
    const CalculatorEntry* entry = findCalculatorEntry(windowName.toStdString());
    // An unknown name, an empty one or a calculator not yet built gets the contents page.
    return entry && entry->built ? QString::fromLatin1(entry->helpPage) : kContentsPage;
}

void HelpWindow::showPage(const QString& page) {
    // The contents tab is shown, so the marked entry of the page is in view.
    tabs->setCurrentIndex(0);
    browser->setSource(pageUrl(page));
    present();
}

void HelpWindow::showContents() {
    showPage(kContentsPage);
}

void HelpWindow::showIndex(const QString& keyword) {
    // With no page shown yet the contents page is loaded, so the viewer is not left blank beside
    // the index.
    if (browser->source().isEmpty())
        browser->setSource(pageUrl(kContentsPage));
    tabs->setCurrentIndex(1);
    indexFilter->setText(keyword);
    // setText emits textChanged only when the text differs, so the filter is applied here as well
    // for a keyword already typed.
    index->filterIndices(keyword);
    present();
    // Focused after present(), once the window is shown and active.
    indexFilter->setFocus();
}

void HelpWindow::present() {
    if (isMinimized())
        showNormal();
    // First shown beside the main window's top-left corner rather than over the screen's, and
    // wholly on the screen it opens on.
    const bool placing = !placed_;
    // Only the first presentation places the window; later ones keep wherever the user moved it.
    if (placing) {
        if (parentWidget())
            move(parentWidget()->geometry().topLeft() + QPoint(60, 40));
        fitOnScreen(this);
        placed_ = true;
    }
    show();
    if (placing)
        fitOnScreen(this); // again with its frame, now that it has one
    // Raised and activated so a help window already open comes in front of the main window.
    raise();
    activateWindow();
}

} // namespace kalvino::app
