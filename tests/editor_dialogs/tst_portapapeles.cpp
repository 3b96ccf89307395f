#include "editor/dialogs/PortapapelesEditor.h"

#include "platform/tx/TxDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {
const QByteArray Rtf = "{\\rtf1\\ansi {\\b Negrita} normal}";

// What another program may leave on the clipboard.
enum Contenido { SoloTexto, TextoYHtml, RtfYTexto, SoloRtf, Vacio };

void poner(Contenido contenido)
{
    auto *mime = new QMimeData;
    if (contenido == RtfYTexto || contenido == SoloRtf)
        mime->setData(PortapapelesEditor::RtfMime, Rtf);
    if (contenido == SoloTexto || contenido == TextoYHtml || contenido == RtfYTexto)
        mime->setText(QStringLiteral("Negrita normal"));
    if (contenido == TextoYHtml)
        mime->setHtml(QStringLiteral("<b>Negrita</b> normal"));
    QGuiApplication::clipboard()->setMimeData(mime);
}
} // namespace

class TstPortapapeles : public QObject
{
    Q_OBJECT
private slots:
    void keysReduceOnlyForPaste_data();
    void keysReduceOnlyForPaste();
    void pasteInsertsWhatWasCopied_data();
    void pasteInsertsWhatWasCopied();
};

void TstPortapapeles::keysReduceOnlyForPaste_data()
{
    QTest::addColumn<int>("contenido");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QStringList>("formats"); // on the clipboard afterwards

    const QStringList all {"text/plain", "text/rtf"};
    const QStringList rtfOnly {"text/rtf"};
    QTest::newRow("capital letter keeps everything") << int(RtfYTexto) << 65 << 1 << all;
    QTest::newRow("Shift+Enter keeps everything") << int(RtfYTexto) << 13 << 1 << all;
    QTest::newRow("plain V keeps everything") << int(RtfYTexto) << 86 << 0 << all;
    QTest::newRow("Ctrl+Shift+V keeps everything") << int(RtfYTexto) << 86 << 3 << all;
    QTest::newRow("Ctrl+C keeps everything") << int(RtfYTexto) << 67 << 2 << all;
    QTest::newRow("Ctrl+V keeps the rich text") << int(RtfYTexto) << 86 << 2 << rtfOnly;
    QTest::newRow("Shift+Insert keeps the rich text") << int(RtfYTexto) << 45 << 1 << rtfOnly;
    QTest::newRow("Ctrl+V leaves plain text") << int(SoloTexto) << 86 << 2 << QStringList {"text/plain"};
    QTest::newRow("Ctrl+V leaves a web page's copy")
        << int(TextoYHtml) << 86 << 2 << QStringList {"text/html", "text/plain"};
}

void TstPortapapeles::keysReduceOnlyForPaste()
{
    QFETCH(int, contenido);
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(QStringList, formats);

    poner(Contenido(contenido));
    PortapapelesEditor::alPulsarTecla(key, shift);
    QStringList after = QGuiApplication::clipboard()->mimeData()->formats();
    after.sort();
    QCOMPARE(after, formats);
    if (formats.contains(PortapapelesEditor::RtfMime))
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(PortapapelesEditor::RtfMime), Rtf);
}

// The paste command as the editor runs it: the reduction, then the control's paste.
void TstPortapapeles::pasteInsertsWhatWasCopied_data()
{
    QTest::addColumn<int>("contenido");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");

    QTest::newRow("plain text pastes its text") << int(SoloTexto) << "Negrita normal" << false;
    QTest::newRow("rich text pastes formatted") << int(RtfYTexto) << "Negrita normal" << true;
    QTest::newRow("rich text alone") << int(SoloRtf) << "Negrita normal" << true;
    QTest::newRow("a web page's copy pastes formatted") << int(TextoYHtml) << "Negrita normal" << true;
    QTest::newRow("empty clipboard pastes nothing") << int(Vacio) << "" << false;
}

void TstPortapapeles::pasteInsertsWhatWasCopied()
{
    QFETCH(int, contenido);
    QFETCH(QString, text);
    QFETCH(bool, bold);

    poner(Contenido(contenido));
    TxDocument doc;
    PortapapelesEditor::soloRtf();
    doc.clipboardAction(3);
    QCOMPARE(doc.text(), text);
    if (!text.isEmpty()) {
        QTextCursor first(doc.part(TxDocument::Body));
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontWeight() >= QFont::Bold, bold);
    }
}

QTEST_MAIN(TstPortapapeles)
#include "tst_portapapeles.moc"
