/*
 * Reads a QTextDocument back into a flat list of paragraphs and tables carrying the formatting the
 * tests check. leerDocumento walks the root frame: a nested frame that is not a table is flattened
 * into the same list, a table becomes one element holding its cell grid and column widths, and
 * every other block becomes a paragraph element. lineas turns that list into text lines, and
 * lineasConTexto drops the empty ones.
 */
#include "DocumentoLeido.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Twips as the layer keeps them in format lengths (1/15 of the stored value per twip).
constexpr double kTwipsPorUnidad = 15.0;

// Boldness comes from the first fragment with non-blank text, so blank runs in another weight do
// not decide it; a block with no such fragment falls back to the block's own character format.
bool negritaDe(const QTextBlock &b)
{
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().text().trimmed().isEmpty())
            return it.fragment().charFormat().fontWeight() >= QFont::Bold;
    }
    return b.charFormat().fontWeight() >= QFont::Bold;
}

// Only the first fragment counts; an empty block falls back to the block's character format.
double puntosDe(const QTextBlock &b)
{
    for (auto it = b.begin(); !it.atEnd(); ++it)
        return it.fragment().charFormat().fontPointSize();
    return b.charFormat().fontPointSize();
}

// The flags are tested centre, justify, right in that order; left or no alignment at all gives 0.
int alineacionDe(const QTextBlock &b)
{
    const Qt::Alignment a = b.blockFormat().alignment();
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    if (a & Qt::AlignRight)
        return 1;
    return 0;
}

// The width is turned back into twips and must be 10 within half a twip, so a stored 0.6667 (×15 ≈
// 10.0) passes.
bool bordeSimple(double ancho, QTextFrameFormat::BorderStyle estilo)
{
    return qAbs(ancho * kTwipsPorUnidad - 10) < 0.5 && estilo == QTextFrameFormat::BorderStyle_Solid;
}

// A cell counts as bold only if its first valid block is; its blocks are joined with "\n", and
// line separators inside a block become "\n" too.
CeldaLeida celda(const QTextTableCell &c)
{
    CeldaLeida out;
    QStringList lineas;
    bool primera = true;
    for (auto it = c.begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (!b.isValid())
            continue;
        lineas << b.text();
        if (primera)
            out.negrita = negritaDe(b);
        primera = false;
    }
    out.texto = lineas.join(QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    const QTextTableCellFormat f = c.format().toTableCellFormat();
    // Only true when all four sides are single borders.
    out.bordes = bordeSimple(f.leftBorder(), f.leftBorderStyle())
        && bordeSimple(f.topBorder(), f.topBorderStyle())
        && bordeSimple(f.rightBorder(), f.rightBorderStyle())
        && bordeSimple(f.bottomBorder(), f.bottomBorderStyle());
    if (f.background().style() != Qt::NoBrush)
        out.fondo = f.background().color();
    return out;
}

void leerMarco(QTextFrame *marco, std::vector<ElementoLeido> &out)
{
    for (auto it = marco->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *hijo = it.currentFrame()) {
            auto *tabla = qobject_cast<QTextTable *>(hijo);
            if (!tabla) {
                leerMarco(hijo, out);
                continue;
            }
            ElementoLeido e;
            e.esTabla = true;
            for (int r = 0; r < tabla->rows(); ++r) {
                std::vector<CeldaLeida> fila;
                for (int c = 0; c < tabla->columns(); ++c)
                    fila.push_back(celda(tabla->cellAt(r, c)));
                e.filas.push_back(fila);
            }
            // Each constraint's raw value is scaled to twips whatever its length type.
            for (const QTextLength &l : tabla->format().columnWidthConstraints())
                e.anchos << l.rawValue() * kTwipsPorUnidad;
            out.push_back(e);
            continue;
        }
        const QTextBlock b = it.currentBlock();
        ElementoLeido e;
        e.texto = b.text();
        e.negrita = negritaDe(b);
        e.puntos = puntosDe(b);
        e.alineacion = alineacionDe(b);
        out.push_back(e);
    }
}

} // namespace

std::vector<ElementoLeido> leerDocumento(const QTextDocument &doc)
{
    std::vector<ElementoLeido> out;
    leerMarco(doc.rootFrame(), out);
    return out;
}

QStringList lineas(const QTextDocument &doc)
{
    QStringList out;
    for (const ElementoLeido &e : leerDocumento(doc)) {
        if (!e.esTabla) {
            out << e.texto;
            continue;
        }
        for (const auto &fila : e.filas) {
            QStringList celdas;
            for (const CeldaLeida &c : fila)
                celdas << QString(c.texto).replace(QLatin1Char('\n'), QChar(0xB6));
            out << celdas.join(QStringLiteral(" = "));
        }
    }
    return out;
}

QStringList lineasConTexto(const QTextDocument &doc)
{
    QStringList out = lineas(doc);
    out.removeAll(QString());
    return out;
}
