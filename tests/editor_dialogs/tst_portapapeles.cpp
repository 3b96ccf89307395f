#include "editor/dialogs/PortapapelesEditor.h"

#include "platform/tx/TxCodes.h"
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
enum Contenido { SoloTexto, TextoYHtml, RtfYTexto, SoloRtf, RtfConOtroNombre, Vacio };

void poner(Contenido contenido)
{
    auto *mime = new QMimeData;
    if (contenido == RtfYTexto || contenido == SoloRtf)
        mime->setData(PortapapelesEditor::RtfMime, Rtf);
    if (contenido == RtfConOtroNombre)
        mime->setData(QStringLiteral("application/rtf"), Rtf);
    if (contenido == SoloTexto || contenido == TextoYHtml || contenido == RtfYTexto
        || contenido == RtfConOtroNombre)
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
    void pasteInsertsWhatWasCopied_data();
    void pasteInsertsWhatWasCopied();
};

// The paste command as the editor runs it: the reduction, then the control's paste.
void TstPortapapeles::pasteInsertsWhatWasCopied_data()
{
    QTest::addColumn<int>("contenido");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");

    QTest::newRow("plain text pastes its text") << int(SoloTexto) << "Negrita normal" << false;
    QTest::newRow("rich text pastes formatted") << int(RtfYTexto) << "Negrita normal" << true;
    QTest::newRow("rich text alone") << int(SoloRtf) << "Negrita normal" << true;
    QTest::newRow("rich text under another name") << int(RtfConOtroNombre) << "Negrita normal" << true;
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
    doc.clipboardAction(Tx::ClipPaste);
    QCOMPARE(doc.text(), text);
    if (!text.isEmpty()) {
        QTextCursor first(doc.part(TxDocument::Body));
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontWeight() >= QFont::Bold, bold);
    }
}

QTEST_MAIN(TstPortapapeles)
#include "tst_portapapeles.moc"
