#pragma once

#include "SitioCampo.h"
#include "platform/DbConnection.h"
#include "platform/TextosRejilla.h"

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
// the register (counts kept by other registers). A field's sitio says where the form shows it,
// with what kind of widget and caption; the form's builder lays the form out from it.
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
        SitioCampo sitio;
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
    // Places fields on the form, by column: the grid's order and the form's reading order differ.
    void colocar(std::initializer_list<std::pair<const char *, SitioCampo>> sitios)
    {
        for (const auto &[columna, sitio] : sitios)
            for (Campo &c : m_campos)
                if (c.columna == QLatin1String(columna))
                    c.sitio = sitio;
    }
    // The fields the form's builder places, in the form's reading order.
    std::vector<CampoColocado> colocados() const
    {
        std::vector<CampoColocado> out;
        for (const Campo &c : m_campos)
            if (c.sitio.tipo != SitioCampo::Ninguno)
                out.push_back({c.control, c.sitio});
        std::stable_sort(out.begin(), out.end(),
            [](const CampoColocado &a, const CampoColocado &b) { return a.sitio.antesQue(b.sitio); });
        return out;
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
    // empty fixed columns; `parametros` are bound to the statement, which selects the grid's
    // columns in the table's order. Fields with a display format show the formatted text and keep
    // the stored text as their value. The cell of the grid column `calculada` (0: none) is not
    // read but appended by `calcular` from the row, with its value.
    using Filas = TextosRejilla;
    using Calculo = std::function<void(const DbConnection::RawRow &, TextosRejilla &)>;
    std::optional<Filas> filasRejilla(DbConnection &db, const QString &sql, int huecos,
        const QVariantList &parametros = {}, int calculada = 0, const Calculo &calcular = {}) const
    {
        std::vector<const Campo *> rejilla;
        for (const Campo &c : m_campos)
            if (!c.cabecera.isEmpty())
                rejilla.push_back(&c);
        const int columnas = int(rejilla.size());
        Filas filas(huecos + columnas);
        // Formats are plain functions of the stored text, and a column repeats a few values from
        // row to row (states, flags, dates): each column remembers the texts it formatted last.
        struct Formateado
        {
            QByteArray guardado;
            bool nulo = false;
            QByteArray mostrado;
        };
        constexpr size_t kRecordados = 8;
        std::vector<std::vector<Formateado>> recordados(rejilla.size());
        std::vector<size_t> siguiente(rejilla.size(), 0);
        const bool leido = db.eachRow(sql, parametros, [&](const DbConnection::RawRow &fila) {
            filas.nuevaFila();
            filas.anyadirVacias(huecos);
            const int leidas = qMin(columnas, fila.columns());
            for (int i = 0; i < leidas; ++i) {
                if (calcular && i + 1 == calculada) {
                    calcular(fila, filas);
                    continue;
                }
                const QByteArrayView texto = fila.utf8(i);
                const Campo &c = *rejilla[size_t(i)];
                if (!c.formato) {
                    filas.anyadir(texto);
                    continue;
                }
                auto &vistos = recordados[size_t(i)];
                auto u = std::find_if(vistos.begin(), vistos.end(), [&](const Formateado &f) {
                    return f.nulo == texto.isNull() && QByteArrayView(f.guardado) == texto;
                });
                if (u == vistos.end()) {
                    Formateado f;
                    f.guardado = texto.toByteArray();
                    f.nulo = texto.isNull();
                    const QString mostrado = c.formato(
                        texto.isNull() ? QVariant(QString()) : QVariant(QString::fromUtf8(texto)));
                    f.mostrado = mostrado.isNull() ? QByteArray() : mostrado.toUtf8();
                    if (!mostrado.isNull() && f.mostrado.isNull())
                        f.mostrado = QByteArray("");
                    if (vistos.size() < kRecordados) {
                        vistos.push_back(std::move(f));
                        u = vistos.end() - 1;
                    } else {
                        u = vistos.begin() + qsizetype(siguiente[size_t(i)]++ % kRecordados);
                        *u = std::move(f);
                    }
                }
                filas.anyadir(QByteArrayView(u->mostrado));
                filas.valorTexto(texto);
            }
            return true;
        });
        if (!leido)
            return std::nullopt;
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
