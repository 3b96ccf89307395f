/*
 * Turns a record's column values into printed text by a per-row rule, builds label/value tables
 * from the row lists and writes each under its heading through the primitives. mostrarFicha drives
 * a whole sheet: it checks the read outcome, writes every record inside protegido so that anything
 * thrown becomes a failed Resultado, then unloads the editor in a second protected step.
 * primerFallo joins the two outcomes, so a failure while writing and a failure while unloading
 * both reach the window that asked.
 */
#include "FichaInforme.h"

#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"

#include <QDate>
#include <QVariant>
#include <exception>

namespace FichaInforme {

namespace {

// The number is tried first, so "1" and "0" stored as text or as integers both convert; any
// non-zero number, "2" for instance, gives "Sí". Only a value that does not convert reaches the
// word comparison, where anything but the four true words gives "No".
QString siNo(const QVariant &v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n != 0 ? QStringLiteral("Sí") : QStringLiteral("No");
    const QString s = v.toString().trimmed().toLower();
    const bool cierto = s == QLatin1String("true") || s == QLatin1String("sí") || s == QLatin1String("si")
        || s == QLatin1String("verdadero");
    return cierto ? QStringLiteral("Sí") : QStringLiteral("No");
}

QString fecha(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // The variant's own date types are tried before any text parsing, so a value the driver
    // already typed is never formatted and parsed again.
    QDate d;
    if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (v.metaType().id() == QMetaType::QDate)
        d = v.toDate();
    else
        d = QDate::fromString(v.toString().left(10), Qt::ISODate); // ISO text, with or without a time
    if (!d.isValid())
        return v.toString(); // not a date the program wrote: shown as stored rather than lost
    if (d == QDate(1899, 12, 30))
        return QString(); // the platform's zero date means "no date"
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString valor(const QSqlRecord &registro, const QString &columna, Regla regla)
{
    // A column the record lacks gives a null QVariant, which each of the four rules prints as "".
    const QVariant v = registro.value(columna);
    switch (regla) {
    case Regla::Texto:
        return v.isNull() ? QString() : v.toString();
    case Regla::SiNo:
        return siNo(v);
    case Regla::Estado:
        return v.isNull() ? QString() : PrimitivasInforme::TextoEstado(v.toString());
    case Regla::Fecha:
        return fecha(v);
    }
    // Reached only by a Regla value outside the four listed.
    return QString();
}

QString nombreOIdentificador(const QSqlRecord &registro, const QString &columna)
{
    const QString nombre = valor(registro, columna, Regla::Texto);
    return nombre.isEmpty() ? QStringLiteral("Identificador no especificado") : nombre;
}

TablaInforme tabla(const Filas &filas, const QSqlRecord &registro)
{
    TablaInforme t;
    // One row per Fila, in the list's order, so the table's length is the list's length.
    t.reserve(filas.size());
    for (const Fila &f : filas)
        t.push_back({f.etiqueta, valor(registro, f.columna, f.regla)});
    return t;
}

void escribir(TxDocument &tx, int lineasEnBlanco, const QString &encabezado, const TablaInforme &t)
{
    if (lineasEnBlanco > 0)
        PrimitivasInforme::EscribirLineasEnBlanco(tx, qint16(lineasEnBlanco));
    PrimitivasInforme::EscribirTitulo(tx, encabezado, 10, true);
    PrimitivasInforme::InsertarTablaRTF(tx, t, PrimitivasInforme::AnchosFicha());
}

void paginaA4Vertical(TxDocument &tx)
{
    tx.setPageWidth(Tx::A4Short);
    tx.setPageHeight(Tx::A4Long);
}

Resultado<> protegido(const std::function<void()> &paso)
{
    QString motivo;
    try {
        paso();
        return Hecho {};
    } catch (const std::exception &e) {
        // The text is decoded as local 8-bit.
        motivo = QString::fromLocal8Bit(e.what());
    } catch (...) {
        motivo = QStringLiteral("Error desconocido");
    }
    return Resultado<>::fallo(falloDelInforme(motivo));
}

Resultado<> primerFallo(const Resultado<> &antes, const Resultado<> &despues)
{
    // With exactly one failure that one is returned unchanged: a good write followed by a failed
    // unload gives the unload's reason.
    if (antes && despues)
        return Hecho {};
    if (!antes && !despues)
        return Resultado<>::fallo(antes.error() + QLatin1Char('\n') + despues.error());
    return antes ? despues : antes;
}

QString falloDelInforme(const QString &motivo)
{
    return QStringLiteral("No se ha podido generar el informe: %1").arg(motivo);
}

Resultado<> mostrarFicha(const EditorInforme &editor, const Resultado<std::vector<QSqlRecord>> &leidos,
    const std::function<void(TxDocument &, const QSqlRecord &)> &escribirRegistro)
{
    // Even with unreadable rows the editor is unloaded; a failure of that unload is joined to the
    // read's reason rather than hiding it.
    if (!leidos) {
        const Resultado<> cerrado = protegido([&] { editor.cerrar(); });
        return primerFallo(cerrado, Resultado<>::fallo(falloDelInforme(leidos.error())));
    }
    const std::vector<QSqlRecord> &registros = *leidos;
    const Resultado<> escrito = protegido([&] {
        // Returning before documento() means an empty result never loads the editor window, since
        // the Tx hook's first use is what loads it.
        if (registros.empty())
            return;
        TxDocument *tx = editor.documento();
        // No Tx hook means no editor; nothing is written or shown.
        if (!tx)
            return;
        paginaA4Vertical(*tx);
        for (const QSqlRecord &r : registros)
            escribirRegistro(*tx, r);
        editor.mostrar();
    });
    // The unload is a separate protected step, so it runs even when writing threw.
    return primerFallo(escrito, protegido([&] { editor.cerrar(); }));
}

} // namespace FichaInforme
