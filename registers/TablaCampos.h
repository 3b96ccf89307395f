#pragma once

#include "platform/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The fields of one record in one place: for each field its table column, its grid header, the
// member of the record struct that holds it and the object name of the control that shows it.
// The SQL column lists, the grid's header and fill, the display and the read-back are all derived
// from this table, so a field is added, renamed or reordered in one line.
//
// Grid columns follow the table's order; a field without a header is read and written but not
// shown in the grid. A field without a control is shown by the form itself (the registration key
// split over three boxes, for instance). A field marked soloLectura is read but never written by
// the register (counts kept by other registers).
template <class R> class TablaCampos
{
public:
    struct Campo
    {
        QString columna;
        QString cabecera;
        QString control;
        std::function<QVariant(const R &)> leer;
        std::function<void(R &, const QVariant &)> escribir;
        // The text the grid shows for a stored value; unset: the stored text itself. The stored
        // value stays with the cell, so nothing is ever read back from the display text.
        std::function<QString(const QVariant &)> formato;
        bool soloLectura = false;
    };

    // One field held in member `miembro` (QString, bool, QDate, QDateTime or int).
    template <class T>
    static Campo campo(const char *columna, const QString &cabecera, const char *control, T R::*miembro)
    {
        Campo c;
        c.columna = QLatin1String(columna);
        c.cabecera = cabecera;
        c.control = QLatin1String(control);
        c.leer = [miembro](const R &r) { return QVariant::fromValue(r.*miembro); };
        c.escribir = [miembro](R &r, const QVariant &v) { r.*miembro = desdeVariant<T>(v); };
        return c;
    }

    TablaCampos(std::initializer_list<Campo> campos)
        : m_campos(campos)
    {
    }
    // A table built field by field (a register whose fields are data).
    explicit TablaCampos(std::vector<Campo> campos)
        : m_campos(std::move(campos))
    {
    }

    const std::vector<Campo> &campos() const { return m_campos; }

    // Marks fields as read but never written by the register.
    void soloLectura(const QStringList &columnas)
    {
        for (Campo &c : m_campos)
            if (columnas.contains(c.columna))
                c.soloLectura = true;
    }
    // The same table without one field (a variant of a form that does not show it).
    TablaCampos sin(const QString &columna) const
    {
        TablaCampos t = *this;
        t.m_campos.erase(std::remove_if(t.m_campos.begin(), t.m_campos.end(),
                             [&columna](const Campo &c) { return c.columna == columna; }),
            t.m_campos.end());
        return t;
    }
    const Campo *porColumna(const QString &columna) const
    {
        for (const Campo &c : m_campos)
            if (c.columna == columna)
                return &c;
        return nullptr;
    }

    // "cif, nombre, ...": every column, in the table's order.
    QString columnas() const
    {
        return unir([](const Campo &) { return true; });
    }
    // The grid's columns only, in the grid's order.
    QString columnasRejilla() const
    {
        return unir([](const Campo &c) { return !c.cabecera.isEmpty(); });
    }
    // The grid's header as a format string: an empty fixed column, then one per grid field.
    QString formatoRejilla() const
    {
        QString f;
        for (const Campo &c : m_campos)
            if (!c.cabecera.isEmpty())
                f += QLatin1Char('|') + c.cabecera;
        return f;
    }
    // Grid column of a field (column 0 is the fixed one); -1 when the field is not in the grid.
    int columnaRejilla(const QString &columna) const
    {
        int col = 1;
        for (const Campo &c : m_campos) {
            if (c.cabecera.isEmpty())
                continue;
            if (c.columna == columna)
                return col;
            ++col;
        }
        return -1;
    }

    // A record from the values of a "SELECT columnas()" row.
    R deConsulta(const QSqlQuery &q) const
    {
        R r;
        for (int i = 0; i < int(m_campos.size()); ++i)
            m_campos[size_t(i)].escribir(r, q.value(i));
        return r;
    }

    // The written columns with their values for an INSERT: only fields that hold something, so
    // the table's own defaults (NULL) stay for the rest.
    void paraAlta(const R &r, QStringList *columnas, QVariantList *valores) const
    {
        for (const Campo &c : m_campos) {
            if (c.soloLectura)
                continue;
            const QVariant v = c.leer(r);
            if (vacio(v))
                continue;
            columnas->append(c.columna);
            valores->append(v);
        }
    }

    // The whole INSERT into `tabla` for paraAlta's columns, with their values to bind in order.
    QString sqlAlta(const QString &tabla, const R &r, QVariantList *valores) const
    {
        QStringList columnas;
        paraAlta(r, &columnas, valores);
        if (columnas.isEmpty())
            return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabla, columnas.join(QStringLiteral(", ")),
                QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }

    // "col = ?, col = ?" for an UPDATE of every written column but those in `sinTocar`, with
    // their values (empty text as NULL).
    QString paraEdicion(const R &r, const QStringList &sinTocar, QVariantList *valores) const
    {
        QStringList asignaciones;
        for (const Campo &c : m_campos) {
            if (c.soloLectura || sinTocar.contains(c.columna))
                continue;
            asignaciones.append(c.columna + QStringLiteral(" = ?"));
            const QVariant v = c.leer(r);
            if (v.typeId() == QMetaType::QString)
                valores->append(Db::textOrNull(v.toString()));
            else
                valores->append(vacio(v) ? QVariant(v.metaType()) : v);
        }
        return asignaciones.join(QStringLiteral(", "));
    }

    // The grid's rows read straight from the database (the fast fill), each preceded by `huecos`
    // empty fixed columns; `parametros` are bound to the statement. Fields with a display format
    // show the formatted text and keep the stored value in `valores`; `valores` stays empty when
    // no field has a format.
    struct Filas
    {
        std::vector<QStringList> textos;
        std::vector<QVariantList> valores;
    };
    std::optional<Filas> filasRejilla(
        DbConnection &db, const QString &sql, int huecos, const QVariantList &parametros = {}) const
    {
        auto textos = db.textRows(sql, huecos, parametros);
        if (!textos)
            return std::nullopt;
        Filas filas;
        filas.textos = std::move(*textos);
        std::vector<int> conFormato;
        std::vector<const Campo *> formatos;
        int col = huecos;
        for (const Campo &c : m_campos) {
            if (c.cabecera.isEmpty())
                continue;
            if (c.formato) {
                conFormato.push_back(col);
                formatos.push_back(&c);
            }
            ++col;
        }
        if (conFormato.empty())
            return filas;
        filas.valores.resize(filas.textos.size());
        // Formats are plain functions of the stored text, and a column repeats its values from
        // one row to the next (states, flags, dates): the text formatted for the row above serves
        // again while the stored text is the same.
        std::vector<QString> guardado(conFormato.size()), mostrado(conFormato.size());
        std::vector<bool> hecho(conFormato.size(), false);
        // A row's values reach its last formatted cell only: the grid takes a short row's other
        // cells as their text.
        for (size_t r = 0; r < filas.textos.size(); ++r) {
            QStringList &fila = filas.textos[r];
            QVariantList &valores = filas.valores[r];
            // Cells after the last formatted one keep no value of their own: the grid shows
            // and keeps their text.
            valores.resize(qMin(int(fila.size()), conFormato.back() + 1));
            for (size_t i = 0; i < conFormato.size(); ++i) {
                const int c = conFormato[i];
                if (c >= fila.size())
                    break;
                const QString &texto = fila.at(c);
                if (!hecho[i] || texto.isNull() != guardado[i].isNull() || texto != guardado[i]) {
                    guardado[i] = texto;
                    mostrado[i] = formatos[i]->formato(texto);
                    hecho[i] = true;
                }
                valores[c] = texto;
                fila[c] = mostrado[i];
            }
        }
        return filas;
    }

private:
    template <class T> static T desdeVariant(const QVariant &v)
    {
        if constexpr (std::is_same_v<T, QString>)
            return Db::text(v);
        else if constexpr (std::is_same_v<T, bool>)
            return Db::boolean(v);
        else
            return v.isNull() ? T() : v.value<T>();
    }

    // Nothing to store: a null value, an empty text, no date.
    static bool vacio(const QVariant &v)
    {
        if (v.isNull())
            return true;
        switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString().isEmpty();
        case QMetaType::QDate:
            return !v.toDate().isValid();
        case QMetaType::QDateTime:
            return !v.toDateTime().isValid();
        default:
            return false;
        }
    }

    template <class F> QString unir(F incluir) const
    {
        QStringList out;
        for (const Campo &c : m_campos)
            if (incluir(c))
                out.append(c.columna);
        return out.join(QStringLiteral(", "));
    }

    std::vector<Campo> m_campos;
};
