/*
 * Keeps a grid's cell texts as UTF-8 in append-only pieces and records, for each cell, only the
 * offset where its text ends; a cell starts where the cell before it ended. Values kept beside
 * texts form a separate sparse list of cell indices. That list stays sorted because values are
 * added in cell order, so valor() finds one by binary search.
 */
#include "TextosRejilla.h"

#include <algorithm>

namespace {
// Each piece reserves at least 1 MiB; a longer text gets a piece of its own size.
constexpr size_t kTrozo = size_t(1) << 20;
}

qsizetype TextosRejilla::Texto::anyadir(QByteArrayView utf8)
{
    const size_t n = size_t(utf8.size());
    // A new piece starts when the text does not fit in the room left, so a piece's string never
    // reallocates and views into earlier texts stay valid.
    if (m_trozos.empty() || m_trozos.back().capacity() - m_trozos.back().size() < n) {
        m_trozos.emplace_back();
        m_trozos.back().reserve(qMax(kTrozo, n));
        m_bases.push_back(m_total);
    }
    m_trozos.back().append(utf8.data(), n);
    m_total += qsizetype(n);
    return m_total;
}

QByteArrayView TextosRejilla::Texto::entre(qsizetype inicio, qsizetype fin) const
{
    if (fin <= inicio)
        return QByteArrayView("");
    // upper_bound finds the first piece starting past inicio, and the piece before it holds
    // inicio: with bases {0, 1000000}, inicio 1000004 gives k = 1 and offset 4.
    const size_t k = size_t(std::upper_bound(m_bases.begin(), m_bases.end(), inicio) - m_bases.begin()) - 1;
    return QByteArrayView(m_trozos[k].data() + (inicio - m_bases[k]), fin - inicio);
}

TextosRejilla::TextosRejilla(int columnas)
    : m_columnas(qMax(0, columnas))
{
}

void TextosRejilla::nuevaFila()
{
    // The row before ends with empty cells where it had none of its own.
    if (m_filas > 0)
        anyadirVacias(m_columnas - m_enFila);
    ++m_filas;
    m_enFila = 0;
}

void TextosRejilla::anyadir(QByteArrayView utf8)
{
    // Cells before the first nuevaFila, or beyond the column count, are dropped.
    if (m_filas == 0 || m_enFila >= m_columnas)
        return;
    m_fines.push_back(m_textos.anyadir(utf8));
    m_nulas.push_back(utf8.isNull());
    ++m_enFila;
}

void TextosRejilla::anyadir(const QString &texto)
{
    if (texto.isNull())
        anyadir(QByteArrayView());
    else
        anyadir(QByteArrayView(texto.toUtf8()));
}

void TextosRejilla::anyadirVacias(int cuantas)
{
    for (int i = 0; i < cuantas; ++i)
        anyadir(QByteArrayView(""));
}

void TextosRejilla::valorTexto(QByteArrayView utf8)
{
    if (m_fines.empty() || m_enFila == 0)
        return;
    m_celdaValor.push_back(qsizetype(m_fines.size()) - 1);
    m_tipos.push_back(utf8.isNull() ? TextoNulo : TextoValor);
    m_finesValor.push_back(m_textosValor.anyadir(utf8));
}

void TextosRejilla::valorBooleano(bool valor)
{
    if (m_fines.empty() || m_enFila == 0)
        return;
    m_celdaValor.push_back(qsizetype(m_fines.size()) - 1);
    m_tipos.push_back(valor ? Verdadero : Falso);
    // A boolean repeats the previous end, so its text range is empty and m_finesValor keeps
    // exactly one entry per value.
    m_finesValor.push_back(m_textosValor.fin());
}

QString TextosRejilla::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= m_filas || columna < 0 || columna >= m_columnas)
        return QString();
    // Every finished row is padded to the column count, so cell (1, 2) of a 3-column grid is index
    // 5; a cell the current row has not reached lies past m_fines and reads as null.
    const size_t i = size_t(fila) * size_t(m_columnas) + size_t(columna);
    if (i >= m_fines.size() || m_nulas[i])
        return QString();
    return QString::fromUtf8(m_textos.entre(i == 0 ? 0 : m_fines[i - 1], m_fines[i]));
}

QStringList TextosRejilla::fila(int fila) const
{
    QStringList textos;
    for (int c = 0; c < m_columnas; ++c)
        textos.append(texto(fila, c));
    return textos;
}

QVariant TextosRejilla::valor(int fila, int columna) const
{
    if (fila < 0 || fila >= m_filas || columna < 0 || columna >= m_columnas)
        return {};
    const qsizetype celda = qsizetype(fila) * m_columnas + columna;
    const auto donde = std::lower_bound(m_celdaValor.begin(), m_celdaValor.end(), celda);
    if (donde == m_celdaValor.end() || *donde != celda)
        return {};
    const size_t i = size_t(donde - m_celdaValor.begin());
    switch (m_tipos[i]) {
    case Falso:
        return false;
    case Verdadero:
        return true;
    case TextoNulo:
        return QString();
    case TextoValor:
        break;
    }
    return QString::fromUtf8(m_textosValor.entre(i == 0 ? 0 : m_finesValor[i - 1], m_finesValor[i]));
}
