#include "PlantillasTablaRTF.h"

#include "platform/tx/TxDocument.h"

#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QString kMarca = QStringLiteral("x");

// Tables made from one reading share its formats' data (the brushes of the borders, the lists of
// font names): Qt counts the references to them, and the threads that draw the pages of a long
// report at once would all be counting on the same few. Read again now and then, each stretch of
// the report has data of its own.
constexpr int kTablasPorLectura = 16;

// What the reader makes of an admitted text.
QString leido(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    return t;
}

} // namespace

struct PlantillasTablaRTF::Plantilla
{
    TxCodecs::Fragment fragmento;
    QTextTable *tabla = nullptr; // in fragmento's body
    std::vector<QTextCharFormat> formatos; // of each cell's text
    std::vector<QString> textos; // in each cell now
    int tablas = 0; // made from this reading
};

PlantillasTablaRTF::PlantillasTablaRTF(QObject *parent)
    : QObject(parent)
{
}

PlantillasTablaRTF &PlantillasTablaRTF::de(TxDocument &tx)
{
    auto *p = tx.findChild<PlantillasTablaRTF *>(QString(), Qt::FindDirectChildrenOnly);
    return p ? *p : *new PlantillasTablaRTF(&tx);
}

bool PlantillasTablaRTF::admite(const QString &texto)
{
    if (texto.isEmpty())
        return true;
    const auto borde
        = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    if (borde(texto.front()) || borde(texto.back()))
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto.at(i).unicode();
        if (u == '\r' && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (u < 0x20 || u == 0x7F || QChar::isSurrogate(u) || u == 0x2028 || u == 0x2029 || u == 0xFDD0
            || u == 0xFDD1 || u == 0xFFFC || u == 0xFEFF)
            return false;
    }
    return true;
}

PlantillasTablaRTF::Plantilla *PlantillasTablaRTF::plantilla(
    int filas, const QStringList &anchos, const Escritura &escritura)
{
    const QByteArray forma = QByteArray::number(filas) + ':' + anchos.join(QLatin1Char(',')).toUtf8();
    auto it = m_plantillas.find(forma);
    if (it != m_plantillas.end() && (!it->second || it->second->tablas < kTablasPorLectura))
        return it->second.get();
    if (it != m_plantillas.end())
        m_plantillas.erase(it);
    const qsizetype columnas = std::max<qsizetype>(anchos.size(), 1);
    const QByteArray rtf = escritura(std::vector<QString>(size_t(filas) * size_t(columnas), kMarca));
    auto p = std::make_unique<Plantilla>();
    QTextTable *tabla = nullptr;
    if (TxCodecs::readFragment(rtf, p->fragmento)) {
        QTextDocument &cuerpo = *p->fragmento.content.body;
        cuerpo.setUndoRedoEnabled(false);
        const QList<QTextFrame *> marcos = cuerpo.rootFrame()->childFrames();
        if (marcos.size() == 1)
            tabla = qobject_cast<QTextTable *>(marcos.first());
    }
    if (tabla && tabla->rows() == filas && tabla->columns() == columnas) {
        for (int r = 0; r < filas && tabla; ++r) {
            for (int c = 0; c < columnas; ++c) {
                const QTextTableCell celda = tabla->cellAt(r, c);
                const QTextBlock bloque = celda.firstCursorPosition().block();
                if (celda.row() != r || celda.column() != c || bloque.text() != kMarca
                    || celda.lastCursorPosition().block() != bloque || !bloque.begin().fragment().isValid()) {
                    tabla = nullptr;
                    break;
                }
                p->formatos.push_back(bloque.begin().fragment().charFormat());
                p->textos.push_back(kMarca);
            }
        }
    }
    p->tabla = tabla;
    if (!tabla)
        p.reset();
    return m_plantillas.emplace(forma, std::move(p)).first->second.get();
}

bool PlantillasTablaRTF::insertar(TxDocument &tx, const std::vector<QString> &celdas, int filas,
    const QStringList &anchos, const Escritura &rtf)
{
    for (const QString &t : celdas) {
        if (!admite(t))
            return false;
    }
    Plantilla *p = plantilla(filas, anchos, rtf);
    if (!p || celdas.size() != p->textos.size())
        return false;
    const int columnas = p->tabla->columns();
    // From the last cell to the first, so that no change moves a cell still to be changed.
    for (int i = int(celdas.size()) - 1; i >= 0; --i) {
        const QString texto = leido(celdas[size_t(i)]);
        if (texto == p->textos[size_t(i)])
            continue;
        const QTextTableCell celda = p->tabla->cellAt(i / columnas, i % columnas);
        QTextCursor c = celda.firstCursorPosition();
        c.setPosition(celda.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        if (texto.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(texto, p->formatos[size_t(i)]);
        p->textos[size_t(i)] = texto;
    }
    tx.insertFragment(p->fragmento);
    ++p->tablas;
    return true;
}
