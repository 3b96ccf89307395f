// What an HTML document names (its pictures, style sheets, backgrounds) is read only from beside
// it: regular files of bounded size in its folder or below, or pictures it carries inside
// (data: addresses). Anything else is left out at once and the rest of the document loads.
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"
#include "platform/tx/TxPager.h"
#include "platform/tx/TxResources.h"
#include "platform/tx/TxTextDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <sys/stat.h>

class TstTxResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namesRefused_data();
    void namesRefused();
    void namesRead_data();
    void namesRead();
    void linkedStyleSheetBesideIt();

private:
    QString m_folder; // the document's folder
    QTemporaryDir m_root;
};

namespace {

enum Road { Open, Insert, Paste };

const QSize PictureSize(8, 6);

// Reads the document the road's way, lays it out, draws and writes it, and answers the picture its
// <img> shows (invalid: none).
QVariant pictureAfter(Road road, const QString &html, const QString &folder)
{
    const QString path = folder + QStringLiteral("/carta.html");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0)
        return QStringLiteral("not read");
    file.close();
    TxDocument doc;
    switch (road) {
    case Open:
        if (!doc.load(path, 0, TxCodecs::Html, false))
            return QStringLiteral("not read");
        break;
    case Insert:
        doc.setSelText(QStringLiteral("inicio "));
        if (!doc.load(path, 0, TxCodecs::Html, true))
            return QStringLiteral("not read");
        break;
    case Paste: {
        // A document of that folder, then the same HTML pasted into it.
        QFile base(folder + QStringLiteral("/base.txm"));
        if (!base.open(QIODevice::WriteOnly) || base.write("{\\rtf1 inicio }") < 0)
            return QStringLiteral("not read");
        base.close();
        if (!doc.load(base.fileName(), 0, TxCodecs::Txm, false))
            return QStringLiteral("not read");
        auto *mime = new QMimeData;
        mime->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(mime);
        doc.setSelStart(doc.textLength());
        doc.clipboardAction(Tx::ClipPaste);
        break;
    }
    }
    const QString text = doc.text();
    if (!text.contains(QStringLiteral("antes")) || !text.contains(QStringLiteral("después")))
        return QStringLiteral("the text is not whole");
    doc.pager()->renderPage(1, 0.2); // the pages lay out and draw copies of the document
    for (TxCodecs::Format format : {TxCodecs::Rtf, TxCodecs::Html}) { // they carry their pictures
        QByteArray written;
        if (!TxCodecs::save(doc.content(), format, &written))
            return QStringLiteral("a writer failed");
    }
    const QTextDocument *body = doc.activeDocument();
    for (QTextBlock b = body->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                return body->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()));
        }
    }
    return {};
}

QString page(const QString &src)
{
    return QStringLiteral("<html><body><p>antes</p><p><img src=\"%1\" width=\"30\" height=\"20\"></p>"
                          "<p>después</p></body></html>")
        .arg(src);
}

void addRoads(const char *name, const QString &html)
{
    QTest::newRow(qPrintable(QStringLiteral("%1, opened").arg(QLatin1String(name)))) << int(Open) << html;
    QTest::newRow(qPrintable(QStringLiteral("%1, inserted").arg(QLatin1String(name)))) << int(Insert) << html;
    QTest::newRow(qPrintable(QStringLiteral("%1, pasted").arg(QLatin1String(name)))) << int(Paste) << html;
}

}

void TstTxResources::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("obra"));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/fotos")));
    QImage picture(PictureSize, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_folder + QStringLiteral("/foto.png")));
    QVERIFY(picture.save(m_folder + QStringLiteral("/fotos/foto.png")));
    QVERIFY(picture.save(m_root.filePath(QStringLiteral("fuera.png"))));
    // A picture that reads well, followed by more bytes than a document may name.
    QFile big(m_folder + QStringLiteral("/grande.png"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QFile small(m_folder + QStringLiteral("/foto.png"));
    QVERIFY(small.open(QIODevice::ReadOnly));
    big.write(small.readAll());
    big.write(QByteArray(TxResources::MaxFileBytes + 1, '\0'));
    big.close();
    QVERIFY(::mkfifo(QFile::encodeName(m_folder + QStringLiteral("/tuberia.png")).constData(), 0600) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_folder + QStringLiteral("/enlace.png")));
}

void TstTxResources::namesRefused_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("html");
    addRoads("a device", page(QStringLiteral("/dev/zero")));
    addRoads("a device as a file address", page(QStringLiteral("file:///dev/zero")));
    addRoads("a FIFO beside it", page(QStringLiteral("tuberia.png")));
    addRoads("a FIFO beside it by its full name", page(m_folder + QStringLiteral("/tuberia.png")));
    addRoads("a link to a device beside it", page(QStringLiteral("enlace.png")));
    addRoads("a file outside its folder", page(m_root.filePath(QStringLiteral("fuera.png"))));
    addRoads("a file above its folder", page(QStringLiteral("../fuera.png")));
    addRoads("a file above through a subfolder", page(QStringLiteral("fotos/../../fuera.png")));
    addRoads("the network", page(QStringLiteral("http://127.0.0.1:9/foto.png")));
    addRoads("a file too big", page(QStringLiteral("grande.png")));
    addRoads("a background that is a device",
        QStringLiteral("<html><body background=\"/dev/zero\"><p>antes</p><p>después</p></body></html>"));
    addRoads("a style sheet that is a device",
        QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/dev/zero\"></head>"
                       "<body><p>antes</p><p>después</p></body></html>"));
}

void TstTxResources::namesRefused()
{
    QFETCH(int, road);
    QFETCH(QString, html);
    // A name that was followed would never come back (a device read without end, a pipe nobody
    // writes to): the test would not end, and its time limit says so.
    const QVariant shown = pictureAfter(Road(road), html, m_folder);
    QVERIFY2(!shown.isValid() || TxTextDocument::isMissingPicture(shown), qPrintable(shown.toString()));
}

void TstTxResources::namesRead_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("html");
    QFile png(m_folder + QStringLiteral("/foto.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));
    addRoads("beside it", page(QStringLiteral("foto.png")));
    addRoads("in a subfolder", page(QStringLiteral("fotos/foto.png")));
    addRoads("its own folder by its full name",
        page(QUrl::fromLocalFile(m_folder + QStringLiteral("/foto.png")).toString()));
    addRoads("inside it",
        page(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.readAll().toBase64())));
}

void TstTxResources::namesRead()
{
    QFETCH(int, road);
    QFETCH(QString, html);
    const QVariant read = pictureAfter(Road(road), html, m_folder);
    QVERIFY2(read.canConvert<QImage>(), qPrintable(read.toString()));
    const QImage shown = read.value<QImage>();
    QCOMPARE(shown.size(), PictureSize);
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
}

// A style sheet beside the document is read like a picture: its rules reach the text.
void TstTxResources::linkedStyleSheetBesideIt()
{
    QFile css(m_folder + QStringLiteral("/estilo.css"));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("p { font-weight: bold; }");
    css.close();
    const QString path = m_folder + QStringLiteral("/estilo.html");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"estilo.css\"></head>"
               "<body><p>negrita</p></body></html>");
    file.close();
    TxDocument doc;
    QVERIFY(doc.load(path, 0, TxCodecs::Html, false));
    QVERIFY(doc.activeDocument()->find(QStringLiteral("negrita")).charFormat().fontWeight() >= QFont::Bold);
}

QTEST_MAIN(TstTxResources)
#include "tst_txresources.moc"
