/*
 * Fills a working database with one company plus a chosen number of workers, machines, auxiliary
 * means and documents, for the communication benchmarks. Tamanyo holds the four counts and derives
 * scaled or halved sizes. llenarComunicacion writes the rows inside one transaction through
 * DbConnection, stops at the first failing insert and rolls back on failure. Every row refers to
 * the company with kCif.
 */
#pragma once

// The data of the communication benchmarks: one company with many workers, machines, auxiliary
// means and documents, written into a working database with the program's own connections.
#include "platform/DbConnection.h"

#include <QString>
#include <cstdio>

namespace bench {

struct Tamanyo
{
    int trabajadores, maquinas, medios, documentos;
    // Scales every count alike, e.g. kComunicacion.por(2) gives {4000, 1000, 1000, 1000}.
    Tamanyo por(int factor) const
    {
        return {trabajadores * factor, maquinas * factor, medios * factor, documentos * factor};
    }
    // Integer division rounds odd counts down: 501 becomes 250.
    Tamanyo mitad() const { return {trabajadores / 2, maquinas / 2, medios / 2, documentos / 2}; }
};

// The size the benchmarks call 1x: about a thousand pages of communication.
constexpr Tamanyo kComunicacion {2000, 500, 500, 500};
// Used as the company's cif, as each worker's cif, as each machine's and means' owner, and in each
// document link.
constexpr const char *kCif = "B12345678";

inline bool llenarComunicacion(const QString &base, const Tamanyo &t)
{
    DbConnection db(base);
    // When no transaction can be opened, nothing is inserted.
    if (!db.transaction())
        return false;
    bool ok = db.run(
        QStringLiteral("INSERT INTO empresa (cif, nombre, clave, nss, telefono, direccion, municipio, "
                       "cpostal, actividad, modalidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {kCif, "Construcciones Pérez, S.L.", "01123456789", "28/1234567/89", "912 345 678", "C/ Mayor 1",
            "Alcalá de Henares", "28801", "Estructuras", "Subcontratista"});
    // Each loop tests ok first, so after one failure no further insert runs. Worker i gets a DNI
    // of eight padded digits plus Z and an NSS of "28" plus ten digits: i = 7 gives "00000007Z"
    // and "280000000007".
    for (int i = 0; ok && i < t.trabajadores; ++i)
        ok = db.run(
            QStringLiteral("INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, nss, "
                           "telefono_familiar, formacion_preventiva, cualificacion_profesional, "
                           "revision_medica, autorizaciones, carnets_profesionales, oficio_profesion, "
                           "capacidades_laborales, aptitud, direccion_facultativa, cargo, entrega_epis, "
                           "recurso_preventivo) VALUES (?, ?, ?, 'García', 'López', ?, '600 111 222', "
                           "'Curso de 60 horas\r\nPRL básico', 'Oficial de 1ª', 1, 'Grúa', 'TPC', "
                           "'Encofrador', 'Trabajos en altura', 'Apto', 'No', 'Operario', 0, 0)"),
            {kCif, QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')),
                QStringLiteral("Trabajador %1").arg(i),
                QStringLiteral("28%1").arg(i, 10, 10, QLatin1Char('0'))});
    // Prefixes "mq0", "mq1", … and, below, "ma0", … differ for each row.
    for (int i = 0; ok && i < t.maquinas; ++i)
        ok = db.run(
            QStringLiteral("INSERT INTO maquinaria (prefijo, maquinaria, estado_conservacion, "
                           "actuacion_preventiva, instrucciones_manejo, regimen, marcado_ce, propietario, "
                           "situacion, acta_aprobacion_uso, fecha_ultima_revision, observaciones) "
                           "VALUES (?, ?, 0, 'Revisión diaria', '1', 'Alquiler', '1', ?, 'Zona norte', "
                           "'1', '2024-03-05', 'Sin incidencias')"),
            {QStringLiteral("mq%1").arg(i), QStringLiteral("Máquina %1").arg(i), kCif});
    for (int i = 0; ok && i < t.medios; ++i)
        ok = db.run(
            QStringLiteral("INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, estado_conservacion, "
                           "actuacion_preventiva, prueba_de_servicio, vida_util, situacion, "
                           "acta_aprobacion_uso, observaciones, propietario) VALUES (?, ?, 1, "
                           "'Arriostrar', '1', '10 años', 'Fachada sur', '0', 'Montado por {X}', ?)"),
            {QStringLiteral("ma%1").arg(i), QStringLiteral("Andamio %1").arg(i), kCif});
    for (int i = 0; ok && i < t.documentos; ++i) {
        const QString id = QStringLiteral("do%1").arg(i);
        // Each document takes two inserts; && skips the link to the company when the document's
        // own insert fails.
        ok = db.run(QStringLiteral("INSERT INTO documentos (id, nombre, observaciones) VALUES (?, ?, ?)"),
                 {id, QStringLiteral("Documento %1").arg(i), QStringLiteral("Entregado")})
            && db.run(
                QStringLiteral("INSERT INTO empresa_documento (cif, id_doc) VALUES (?, ?)"), {kCif, id});
    }
    if (!ok) {
        // The connection's error text is printed before the rollback.
        std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
        db.rollback();
        return false;
    }
    // The answer is whether the commit succeeded.
    return db.commit();
}

} // namespace bench
