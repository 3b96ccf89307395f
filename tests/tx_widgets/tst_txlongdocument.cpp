#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/widgets/TxControl.h"
#include "platform/tx/widgets/TxPageView.h"
#include "platform/tx/widgets/TxStatusBar.h"
#include "tests/support/EsperaVentana.h"
#include "tests/support/HojaVista.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// A document of some four hundred pages as a file brings it: a title, the workers of one company
// after another in tables of their own (or plain paragraphs), and a last paragraph whose tab has a
// dotted leader.
QByteArray documentoLargo(bool tabla, int trabajadores = 12000)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 RELACION DE TRABAJADORES\\par\n";
    for (int i = 1; i <= trabajadores; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (tabla && i % 40 == 1)
            rtf += "\\pard Empresa " + n + "\\par\n";
        if (tabla)
            rtf += "\\trowd\\cellx3000\\cellx6000\\cellx9000\\intbl Trabajador " + n + "\\cell 00000" + n
                + "X\\cell Oficial de primera\\cell\\row\n";
        else
            rtf += "Trabajador " + n + ", oficial de primera, con documento 00000" + n + "X.\\par\n";
    }
    rtf += "\\pard\\tqr\\tldot\\tx8000 Total de trabajadores\\tab " + QByteArray::number(trabajadores)
        + "\\par}";
    return rtf;
}

struct Vista
{
    QWidget frame;
    TxControl *tx = new TxControl(&frame);
    TxStatusBar *status = new TxStatusBar(tx);

    Vista()
    {
        // A steady caret: the same screen drawn twice is the same picture.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        frame.resize(900, 700);
        tx->resize(900, 700);
        tx->setViewMode(Tx::ViewPageLayout);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame, EsperaVentana::ms));
    }
    const QTextDocument *body() const { return tx->document()->part(TxDocument::Body); }
    // Whether Qt has laid the last paragraph out.
    bool finalMaquetado() const
    {
        const QTextLayout *layout = body()->lastBlock().layout();
        return layout && layout->lineCount() > 0;
    }
    // Whether what will be laid out is: the pages counted and on the screen, and a body shown
    // itself laid out to its end (a long one is shown through a window and never laid out whole).
    bool listo() const
    {
        const int pages = tx->document()->knownPageCount();
        return pages > 0 && tx->view()->pages().size() == pages && (tx->bodyWindow() || finalMaquetado());
    }
    QImage primeraPagina() const { return hojaVista(tx, 1); }
};

} // namespace

// A long document on the screen: its first page is drawn at once, before the rest is laid out or
// counted, whatever the screen's marks; the sheets then follow the count to the end.
class TstTxLongDocument : public QObject
{
    Q_OBJECT
private slots:
    void firstPageBeforeTheWholeLayout_data();
    void firstPageBeforeTheWholeLayout();
    void aPaintLooksOnlyAtWhatItShows_data();
    void aPaintLooksOnlyAtWhatItShows();

private:
    static int miradoAlPintar(int trabajadores, bool rejilla, bool marcas, int *parrafos);
};

void TstTxLongDocument::firstPageBeforeTheWholeLayout_data()
{
    QTest::addColumn<bool>("marcas");
    QTest::newRow("paragraphs") << false;
    QTest::newRow("paragraphs, control characters") << true;
}

void TstTxLongDocument::firstPageBeforeTheWholeLayout()
{
    QFETCH(bool, marcas);
    Vista v;
    v.tx->setControlChars(marcas);
    QVERIFY(v.tx->document()->loadFromMemory(documentoLargo(false), TxCodecs::Rtf, false));
    QApplication::processEvents();
    v.status->updateNow();
    v.tx->view()->viewport()->grab(); // the screen as the user first sees it
    QApplication::processEvents(); // and a moment later
    const QImage primera = v.primeraPagina();
    QVERIFY(!v.finalMaquetado());
    QVERIFY(tinta(primera));

    QTRY_VERIFY_WITH_TIMEOUT(v.listo(), 120000);
    const QList<QRectF> pages = v.tx->view()->pages();
    QVERIFY(pages.size() > 100);
    QCOMPARE(pages.size(), TxPager(v.tx->document()->content()).pageCount());
    // The last line stands on the last sheet, and the first page did not change as the rest came.
    QTest::keyClick(v.tx->view(), Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(v.tx->currentPage(), int(pages.size()));
    QVERIFY(
        v.tx->view()->mapToScene(v.tx->view()->viewport()->rect()).boundingRect().intersects(pages.last()));
    QTest::keyClick(v.tx->view(), Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    v.tx->refresh();
    QCOMPARE(v.primeraPagina(), primera);
}

// What the marks of a paint of the first page look at (paragraphs, tables and rows), the document
// laid out as far as it ever is; `parrafos`, the paragraphs of the whole body.
int TstTxLongDocument::miradoAlPintar(int trabajadores, bool rejilla, bool marcas, int *parrafos)
{
    Vista v;
    v.tx->setTableGridLines(rejilla);
    v.tx->setControlChars(marcas);
    if (!v.tx->document()->loadFromMemory(documentoLargo(true, trabajadores), TxCodecs::Rtf, false))
        return -1;
    if (!QTest::qWaitFor([&v] { return v.listo(); }, 120000))
        return -1;
    QApplication::processEvents();
    v.tx->view()->viewport()->grab();
    *parrafos = v.body()->blockCount();
    return v.tx->view()->marksLookedAt();
}

void TstTxLongDocument::aPaintLooksOnlyAtWhatItShows_data()
{
    QTest::addColumn<bool>("rejilla");
    QTest::addColumn<bool>("marcas");
    QTest::newRow("grid lines") << true << false;
    QTest::newRow("control characters") << false << true;
}

// The marks of the same first page look at the same text in a document of ten companies' tables
// and of three hundred, and at a small part of the shorter one.
void TstTxLongDocument::aPaintLooksOnlyAtWhatItShows()
{
    QFETCH(bool, rejilla);
    QFETCH(bool, marcas);
    int parrafosCorto = 0;
    int parrafosLargo = 0;
    const int corto = miradoAlPintar(400, rejilla, marcas, &parrafosCorto);
    const int largo = miradoAlPintar(12000, rejilla, marcas, &parrafosLargo);
    qInfo("the first page's marks look at %d in %d paragraphs, %d in %d", corto, parrafosCorto, largo,
        parrafosLargo);
    QVERIFY(corto > 0);
    QVERIFY2(corto < parrafosCorto / 4, qPrintable(QStringLiteral("%1 of %2").arg(corto).arg(parrafosCorto)));
    QCOMPARE(largo, corto);
}

QTEST_MAIN(TstTxLongDocument)
#include "tst_txlongdocument.moc"
