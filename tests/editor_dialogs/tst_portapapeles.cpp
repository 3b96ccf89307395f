/*
 * Puts one of six contents on the system clipboard, as another program might, then checks what
 * PortapapelesEditor::paraPegar takes from it. Rich text is taken when it is present under RtfMime
 * or "application/rtf", and otherwise the plain text is taken; HTML alone adds nothing. The
 * clipboard's formats are compared before and after to show the paste only reads them.
 */
#include "editor/dialogs/PortapapelesEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

namespace {
const QByteArray Rtf = "{\\rtf1\\ansi {\\b Negrita} normal}";

// What another program may leave on the clipboard.
enum Contenido { SoloTexto, TextoYHtml, RtfYTexto, SoloRtf, RtfConOtroNombre, Vacio };

// A fresh QMimeData is built on each call, and QClipboard::setMimeData takes ownership of it, so
// it is never deleted here.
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
    void pasteTakesTheRichTextFormElseTheText_data();
    void pasteTakesTheRichTextFormElseTheText();
};

// What a paste takes from what another program left on the clipboard; the clipboard is only
// read.
void TstPortapapeles::pasteTakesTheRichTextFormElseTheText_data()
{
    QTest::addColumn<int>("contenido");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("texto");

    const QString text = QStringLiteral("Negrita normal");
    QTest::newRow("plain text alone: its text") << int(SoloTexto) << QByteArray() << text;
    // When rich text is taken the text stays empty, even though plain text was also on the
    // clipboard: the result carries one form only.
    QTest::newRow("rich text and text: the rich text") << int(RtfYTexto) << Rtf << QString();
    QTest::newRow("rich text alone") << int(SoloRtf) << Rtf << QString();
    QTest::newRow("rich text under another name") << int(RtfConOtroNombre) << Rtf << QString();
    QTest::newRow("a web page's copy: its text") << int(TextoYHtml) << QByteArray() << text;
    QTest::newRow("empty clipboard: nothing") << int(Vacio) << QByteArray() << QString();
}

void TstPortapapeles::pasteTakesTheRichTextFormElseTheText()
{
    QFETCH(int, contenido);
    QFETCH(QByteArray, rtf);
    QFETCH(QString, texto);

    poner(Contenido(contenido));
    // The formats are read before the paste so the final compare shows paraPegar changed nothing
    // on the clipboard.
    const QStringList before = QGuiApplication::clipboard()->mimeData()->formats();
    const PortapapelesEditor::Contenido pegado
        = PortapapelesEditor::paraPegar(QGuiApplication::clipboard()->mimeData());
    QCOMPARE(pegado.rtf, rtf);
    QCOMPARE(pegado.texto, texto);
    // vacio() holds only when both forms are empty, which is the Vacio row.
    QCOMPARE(pegado.vacio(), rtf.isEmpty() && texto.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), before);
}

QTEST_MAIN(TstPortapapeles)
#include "tst_portapapeles.moc"
