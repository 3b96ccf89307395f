/*
 * Provides the one help window: instance() builds it on first use and again after it was closed,
 * since closing deletes it and the QPointer turns null. showFile loads an HTML file into the
 * browser, sets the title from the document and brings the window to the front maximised.
 */
#include "HelpWindow.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow *HelpWindow::instance()
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    return window;
}

HelpWindow::HelpWindow()
    : m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing deletes the window; instance() then builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ayuda"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Ayuda"));
    m_browser->setOpenLinks(true);
    // Links are followed inside the browser, and none is handed to the desktop.
    m_browser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(800, 600);
}

void HelpWindow::showFile(const QString &path)
{
    m_file = path;
    // The file's own folder is searched, so relative links and images resolve.
    m_browser->setSearchPaths({QFileInfo(path).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(path));
    setWindowTitle(
        m_browser->documentTitle().isEmpty() ? QStringLiteral("Ayuda") : m_browser->documentTitle());
    showMaximized();
    raise();
    activateWindow();
}
