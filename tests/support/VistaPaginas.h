#pragma once

#include "platform/tx/TxDocument.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QtTest>

// The word processor's control on pages, as the editor window shows it: the page view with its
// status bar under it, shown and with the keyboard, the caret not blinking.
struct VistaPaginas
{
    QWidget frame;
    TxControl *tx = new TxControl;
    TxStatusBar *status = new TxStatusBar(tx);

    VistaPaginas()
    {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tx, 1);
        layout->addWidget(status);
        frame.resize(900, 700);
        tx->setViewMode(Tx::ViewPageLayout);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        tx->setFocus();
    }
    TxDocument *doc() const { return tx->document(); }
    const QTextDocument *body() const { return doc()->part(TxDocument::Body); }
    TxPageView *view() const { return tx->view(); }
    void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int veces = 1)
    {
        for (int i = 0; i < veces; ++i)
            QTest::keyClick(view(), key, mods);
        QApplication::processEvents();
    }
    // A click far enough in time from the last one not to make a double click with it.
    void clic(const QPoint &at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, mods, at,
            QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
        QApplication::processEvents();
    }
    // The page count known and the view's sheets following it.
    bool contado() const
    {
        const int pages = doc()->knownPageCount();
        return pages > 0 && view()->pages().size() == pages;
    }
};
