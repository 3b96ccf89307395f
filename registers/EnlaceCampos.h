#pragma once

#include "TablaCampos.h"
#include "ValorControl.h"
#include "platform/FlexGrid.h"

#include <QList>
#include <QWidget>

// A field table bound to the controls of one form: the display (record -> controls), the
// read-back (controls -> record) and the grid row -> record, all from the table. The controls are
// found once, by object name, under the form's widget.
template <class R>
class EnlaceCampos
{
public:
    EnlaceCampos(TablaCampos<R> tabla, const QWidget *raiz)
        : m_tabla(std::move(tabla))
    {
        for (const auto &c : m_tabla.campos())
            m_controles.append(c.control.isEmpty() ? nullptr : raiz->findChild<QWidget *>(c.control));
    }

    const TablaCampos<R> &tabla() const { return m_tabla; }

    // The controls present, in the table's order (the order they lock, unlock and empty).
    QList<QWidget *> controles() const
    {
        QList<QWidget *> out;
        for (QWidget *w : m_controles)
            if (w)
                out.append(w);
        return out;
    }
    QWidget *control(const QString &columna) const
    {
        const auto &campos = m_tabla.campos();
        for (size_t i = 0; i < campos.size(); ++i)
            if (campos[i].columna == columna)
                return m_controles.at(int(i));
        return nullptr;
    }

    void mostrar(const R &r) const
    {
        forEach([&r](const typename TablaCampos<R>::Campo &c, QWidget *w) { ValorControl::poner(w, c.leer(r)); });
    }
    // `base` holds what the controls do not show.
    R leer(R base = R()) const
    {
        forEach([&base](const typename TablaCampos<R>::Campo &c, QWidget *w) {
            c.escribir(base, ValorControl::leer(w));
        });
        return base;
    }
    void vaciar() const
    {
        for (QWidget *w : controles())
            ValorControl::vaciar(w);
    }

    // The record as grid row `fila` holds it: the real value each cell keeps, never a value
    // parsed back from the text the grid shows.
    R deFila(const FlexGrid &rejilla, int fila, R base = R()) const
    {
        int col = 1;
        for (const auto &c : m_tabla.campos()) {
            if (c.cabecera.isEmpty())
                continue;
            if (col < rejilla.Cols())
                c.escribir(base, rejilla.CellValue(fila, col));
            ++col;
        }
        return base;
    }

private:
    template <class F>
    void forEach(F f) const
    {
        const auto &campos = m_tabla.campos();
        for (size_t i = 0; i < campos.size(); ++i)
            if (QWidget *w = m_controles.at(int(i)))
                f(campos[i], w);
    }

    TablaCampos<R> m_tabla;
    QList<QWidget *> m_controles;
};
