/*
 * Writes report text at a document's caret: headings and blank lines through the control's
 * selection, tables as RTF. A table's texts are first laid out one per cell width;
 * InsertarTablaRTF then offers them to the document's template set and, when that refuses, loads
 * the RTF assembled from header, row definitions, escaped cells and footer. Both paths build their
 * RTF with the same fragmento function, so a template is read from exactly what the fallback would
 * load.
 */
#include "PrimitivasInforme.h"

#include "PlantillasTablaRTF.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace PrimitivasInforme {

namespace {

const QString kSaltoLinea = QStringLiteral("\r\n");

void cursorAlFinal(TxDocument &tx)
{
    // A zero-length selection at the text's length makes the next setSelText append at the end of
    // the document.
    tx.setSelStart(tx.textLength());
    tx.setSelLength(0);
}

// The fixed pieces fragmento assembles in order: header, each row's definition, cells with their
// separators or row end, then the footer.
const char *const kCabecera
    = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab1134{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
      "{\\colortbl ;\\red192\\green192\\blue192;}\r\n"
      "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1\\pard\\lang3082\\f0\\fs16\\par\r\n";
const char *const kFila = "\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100\\trpaddb50"
                          "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3\r\n";
const char *const kSombreado = "\\clcbpat1";
const char *const kBordes = "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                            "\\clbrdrb\\brdrw10\\brdrs\\cellx";
const char *const kInicioCeldas = "\\pard\\b\\intbl\\  ";
const char *const kSeparadorCelda = " \\b0\\cell ";
const char *const kFinFila = " \\cell\\row";
const char *const kPie = "\\pard\\b\\par\r\n\\par\r\n}";

// A width entry is decimal twips; anything else counts as 0 rather than reaching the RTF.
QByteArray ancho(const QString &texto)
{
    // " 2256 " is trimmed and gives 2256; "22.5" fails toInt and gives 0.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return QByteArray::number(ok ? valor : 0);
}

QByteArray definicionFila(const QStringList &anchos)
{
    // Only the first cell is shaded, and the last cell's edge is always AnchoTabla whatever its
    // own width says; an empty list still yields one cell ending at 9026.
    QByteArray def(kFila);
    const qsizetype celdas = std::max<qsizetype>(anchos.size(), 1);
    for (qsizetype i = 0; i < celdas; ++i) {
        if (i == 0)
            def += kSombreado;
        def += kBordes;
        def += i + 1 < celdas ? ancho(anchos.at(i)) : QByteArray::number(AnchoTabla);
    }
    def += kInicioCeldas;
    return def;
}

// The text of each cell, row by row, one cell per width: a row's texts past the last width go
// into its last cell on lines of their own.
std::vector<QString> textosDeCeldas(const TablaInforme &tabla, qsizetype celdas)
{
    std::vector<QString> textos;
    textos.reserve(tabla.size() * size_t(celdas));
    for (const QStringList &columnas : tabla) {
        for (qsizetype c = 0; c < celdas; ++c) {
            // With two widths the row {"A","B","C"} gives "A" and "B\r\nC"; the row {"A"} gives
            // "A" and "", since value() past the end is empty.
            if (c + 1 == celdas && columnas.size() > celdas)
                textos.push_back(columnas.mid(c).join(kSaltoLinea));
            else
                textos.push_back(columnas.value(c));
        }
    }
    return textos;
}

QByteArray fragmento(const std::vector<QString> &textos, qsizetype celdas, const QStringList &anchos)
{
    const QByteArray fila = definicionFila(anchos);
    QByteArray rtf(kCabecera);
    // Each row's definition goes before its first cell; its last cell closes the row and every
    // other cell ends with the separator. The text count is a whole number of rows, as
    // textosDeCeldas builds it.
    for (size_t i = 0; i < textos.size(); ++i) {
        const bool ultima = qsizetype(i % size_t(celdas)) + 1 == celdas;
        if (i % size_t(celdas) == 0)
            rtf += fila;
        rtf += EscaparTextoRTF(textos[i]);
        rtf += ultima ? kFinFila : kSeparadorCelda;
    }
    rtf += kPie;
    return rtf;
}

// Never below one, so the divisions by the cell count in fragmento cannot be by zero.
qsizetype celdasPorFila(const QStringList &anchos) { return std::max<qsizetype>(anchos.size(), 1); }

} // namespace

const QStringList &AnchosFicha()
{
    static const QStringList anchos {QStringLiteral("2256"), QStringLiteral("9026")};
    return anchos;
}

void EscribirTitulo(TxDocument &tx, const QString &texto, qint16 tamanyo, bool negrita)
{
    tx.setFormatSelection(true);
    tx.setFontBold(negrita ? 1 : 0);
    tx.setFontSize(tamanyo);
    tx.setSelText(texto + kSaltoLinea);
    cursorAlFinal(tx);
}

void EscribirLineasEnBlanco(TxDocument &tx, qint16 lineas)
{
    tx.setFormatSelection(true);
    tx.setFontBold(1);
    // A count of zero or less writes no line but still leaves bold on.
    for (int i = 0; i < lineas; ++i)
        tx.setSelText(kSaltoLinea);
    cursorAlFinal(tx);
}

QString TextoEstado(const QString &codigo)
{
    // The code must match exactly: " 0" or "00" gives "".
    if (codigo == QLatin1String("0"))
        return QStringLiteral("Bien");
    if (codigo == QLatin1String("1"))
        return QStringLiteral("Mal");
    if (codigo == QLatin1String("2"))
        return QStringLiteral("Pendiente de revisión");
    if (codigo == QLatin1String("3"))
        return QStringLiteral("Pendiente de modificación");
    return QString();
}

QByteArray EscaparTextoRTF(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size() + 8);
    QStringEncoder cp1252("windows-1252");
    // One UTF-16 unit at a time; control characters below 0x80, CR and LF among them, pass through
    // unchanged.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x80) {
            out += char(u);
        } else if (u >= 0xA0 && u <= 0xFF) {
            // Latin-1's letters sit at the same codes in Windows-1252.
            out += "\\'";
            // u is at least 0xA0 here, so the hex is always two digits: é (0xE9) becomes \'e9.
            out += QByteArray::number(u, 16);
        } else {
            // Letters of the declared code page go as \'xx; the rest (and each half of a pair
            // beyond the basic plane) as \uN with '?' for readers that do not know \u.
            const QByteArray enc
                = c.isSurrogate() ? QByteArray() : QByteArray(cp1252.encode(QStringView(&c, 1)));
            // A single byte at 0x80 or above, with no encoding error, means the character has a
            // place of its own in the declared code page.
            if (enc.size() == 1 && !cp1252.hasError() && static_cast<unsigned char>(enc.at(0)) >= 0x80) {
                out += "\\'";
                out += enc.toHex();
            } else {
                out += "\\u";
                out += QByteArray::number(qint16(u));
                out += '?';
            }
            // Reset after every character, so an error from one encode cannot mark the next
            // character as unencodable.
            cp1252.resetState();
        }
    }
    return out;
}

QByteArray FragmentoTablaRTF(const TablaInforme &tabla, const QStringList &anchos)
{
    const qsizetype celdas = celdasPorFila(anchos);
    return fragmento(textosDeCeldas(tabla, celdas), celdas, anchos);
}

void InsertarTablaRTF(TxDocument &tx, const TablaInforme &tabla, const QStringList &anchos)
{
    const qsizetype celdas = celdasPorFila(anchos);
    const std::vector<QString> textos = textosDeCeldas(tabla, celdas);
    const auto escritura
        = [celdas, &anchos](const std::vector<QString> &t) { return fragmento(t, celdas, anchos); };
    // insertar does nothing and returns false when a text is not admitted or the shape's reading
    // gave no usable template; the table's own RTF is then loaded at the caret instead.
    if (!PlantillasTablaRTF::de(tx).insertar(tx, textos, int(tabla.size()), anchos, escritura))
        tx.loadFromMemory(fragmento(textos, celdas, anchos), TxCodecs::Rtf, true);
}

} // namespace PrimitivasInforme
