#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The rows of a grid as read from the database, kept as UTF-8 in one buffer: a fill of 100,000
// rows costs a handful of allocations instead of one string per cell, and a cell becomes a
// QString only when it is shown or asked for. Rows are appended one after another, their cells
// in column order; cells a row does not append are empty, cells beyond the column count are not
// kept. A cell may keep a value of its own beside its text (the stored value behind a formatted
// text, a worked-out Yes/No); a cell without one has its text as its value.
class TextosRejilla
{
public:
    explicit TextosRejilla(int columnas = 0);

    int filas() const { return m_filas; }
    int columnas() const { return m_columnas; }

    // Starts the next row.
    void nuevaFila();
    // The next cell of the current row: UTF-8 bytes (a null view is a null text) or a text.
    void anyadir(QByteArrayView utf8);
    void anyadir(const QString &texto);
    void anyadirVacias(int cuantas);
    // The value kept beside the text of the cell appended last.
    void valorTexto(QByteArrayView utf8);
    void valorBooleano(bool valor);

    QString texto(int fila, int columna) const;
    // Every cell of a row as text.
    QStringList fila(int fila) const;
    // The cell's value of its own; invalid when it has none.
    QVariant valor(int fila, int columna) const;

private:
    enum Tipo : std::uint8_t { TextoValor, TextoNulo, Falso, Verdadero };

    // Texts one after another, as if in one buffer, kept in pieces that are never moved: a large
    // fill neither copies what it has read each time its buffer grows nor touches fresh memory
    // twice. A text never spans two pieces.
    class Texto
    {
    public:
        // Appends; answers where the text ends.
        qsizetype anyadir(QByteArrayView utf8);
        QByteArrayView entre(qsizetype inicio, qsizetype fin) const;
        qsizetype fin() const { return m_total; }

    private:
        std::vector<std::string> m_trozos;
        std::vector<qsizetype> m_bases; // where each piece starts
        qsizetype m_total = 0;
    };

    int m_columnas = 0;
    int m_filas = 0;
    int m_enFila = 0;
    Texto m_textos;
    std::deque<qsizetype> m_fines; // where each cell's text ends
    std::vector<bool> m_nulas; // cells whose text is null
    // Values, only for the cells that have one, in the order of the cells.
    std::deque<qsizetype> m_celdaValor;
    std::vector<Tipo> m_tipos;
    Texto m_textosValor;
    std::deque<qsizetype> m_finesValor;
};
