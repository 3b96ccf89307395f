/*
 * Builds a small test database holding one company with a chosen number of workers, machines,
 * auxiliary means and document links, and turns a document into the program's own file format so
 * that two documents can be compared byte for byte. sembrar writes everything in one transaction
 * on the base's path. It inserts the company first and then each kind of record. It stops at the
 * first insert that fails and commits only when every insert succeeded.
 */
#pragma once

#include "BaseInformes.h"
#include "platform/DbConnection.h"
#include "platform/tx/TxCodecs.h"
#include "platform/tx/TxDocument.h"

#include <QByteArray>
#include <QMetaType>

// The company with `trabajadores` workers, `maquinas` machines, `medios` auxiliary means and
// `documentos` links to one document (or, with `documentoExiste` false, to one that is gone).
struct EmpresaDePrueba
{
    int trabajadores = 0;
    int maquinas = 0;
    int medios = 0;
    int documentos = 0;
    bool documentoExiste = true;

    bool sembrar(const BaseInformes &b) const
    {
        DbConnection db(b.path());
        auto fila = [&db](const QString &sql, const QVariantList &valores) { return db.run(sql, valores); };
        bool ok = db.transaction()
            && fila(QStringLiteral("INSERT INTO empresa (cif, nombre, direccion) VALUES (?, ?, ?)"),
                {"B1", "Obras Ñandú, S.A.", "C/ {Mayor} \\ 1"});
        // Workers carry the CIF in lower case ('b1'), so a reader that matches the company's CIF
        // case-sensitively will miss them. revision_medica alternates 0, 1, 0… through i % 2.
        for (int i = 0; ok && i < trabajadores; ++i)
            ok = fila(
                QStringLiteral("INSERT INTO personal (cif, dni, nombre, apellido1, formacion_preventiva, "
                               "revision_medica) VALUES ('b1', ?, ?, 'Ruiz', ?, ?)"),
                {QStringLiteral("D%1").arg(i), QStringLiteral("T%1").arg(i), "Curso\r\nPRL básico", i % 2});
        // estado_conservacion cycles through 0 to 3 via i % 4; the fifth machine (i = 4) gets 0
        // again.
        for (int i = 0; ok && i < maquinas; ++i)
            ok = fila(QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, propietario, "
                                     "estado_conservacion) VALUES (?, ?, 'B1', ?)"),
                {QStringLiteral("mq%1").arg(i), QStringLiteral("Grúa %1").arg(i), i % 4});
        for (int i = 0; ok && i < medios; ++i)
            ok = fila(QStringLiteral("INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, propietario) "
                                     "VALUES (?, ?, 'B1')"),
                {QStringLiteral("ma%1").arg(i), QStringLiteral("Andamio %1").arg(i)});
        // With documentoExiste false, every link below points at a 'doA' that was never inserted.
        if (ok && documentoExiste)
            ok = fila(QStringLiteral("INSERT INTO documentos (id, nombre) VALUES ('doA', 'Contrato')"), {});
        // Every link is the same (B1, doA) pair, so documentos = 3 gives three duplicate links to
        // one document.
        for (int i = 0; ok && i < documentos; ++i)
            ok = fila(QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES ('B1', 'doA')"), {});
        return ok && db.commit();
    }
};

Q_DECLARE_METATYPE(EmpresaDePrueba)

// The program's own file of the document: what two roads that must make the same document compare.
inline QByteArray txm(const TxDocument &tx)
{
    QByteArray out;
    // If saving fails, the result is an empty array.
    return TxCodecs::save(tx.content(), TxCodecs::Txm, &out) ? out : QByteArray();
}
