/*
 * Seeds one complete set of sample records and lists the lines each data sheet is expected to
 * print for them. sembrar inserts the rows in a fixed order: company, worker, machine, auxiliary
 * means, document, then the link between company and document. The other functions return the
 * expected lines, heading first, in the order the sheet prints them. trabajador and documento
 * extend their block versions with the lines only some reports add, so a test can pick either
 * form.
 */
#pragma once

#include "BaseInformes.h"

#include <QStringList>

// One company with a worker, a machine, an auxiliary means and a document, every printed column
// filled (some with accents, RTF special characters and several lines), and what each data sheet
// shows for them, line by line.
namespace Semillas {

inline bool sembrar(const BaseInformes &b)
{
    // The && chain stops at the first fila that fails. sembrar then returns false, and every later
    // table stays empty.
    return b.fila(QStringLiteral("empresa"),
               {{"cif", "B12345678"}, {"nombre", "Construcciones Pérez, S.L."}, {"clave", "01123456789"},
                   {"nss", "28/1234567/89"}, {"telefono", "912 345 678"},
                   {"direccion", "C/ Mayor {1} \\ bajo"}, {"municipio", "Alcalá de Henares"},
                   {"cpostal", "28801"}, {"actividad", "Estructuras"}, {"modalidad", "Subcontratista"},
                   {"poblacion", "Madrid"}})
        && b.fila(QStringLiteral("personal"),
            {{"cif", "B12345678"}, {"dni", "12345678Z"}, {"nombre", "Ana"}, {"apellido1", "García"},
                {"apellido2", "López"}, {"nss", "281234567890"}, {"telefono_familiar", "600 111 222"},
                {"formacion_preventiva", "Curso de 60 horas\r\nPRL básico"},
                {"cualificacion_profesional", "Oficial de 1ª"}, {"revision_medica", 1},
                {"autorizaciones", "Grúa torre"}, {"carnets_profesionales", "TPC"},
                {"oficio_profesion", "Encofradora"}, {"capacidades_laborales", "Trabajos en altura"},
                {"aptitud", "Apta"}, {"direccion_facultativa", "No"}, {"cargo", "Encargada"},
                {"entrega_epis", 0}, {"recurso_preventivo", -1}, {"email", "ana@example.com"},
                {"presente_en_obra", 0}})
        && b.fila(QStringLiteral("maquinaria"),
            {{"prefijo", "mqGRUA-01"}, {"maquinaria", "Grúa torre"}, {"matricula", "M-1234-XX"},
                {"estado_conservacion", 2}, {"actuacion_preventiva", "Revisión diaria"},
                {"instrucciones_manejo", "1"}, {"responsable_mantenimiento", "11111111H"},
                {"maquinista", "12345678Z"}, {"regimen", "Alquiler"}, {"marcado_ce", "0"},
                {"propietario", "B12345678"}, {"situacion", "Zona norte"}, {"acta_aprobacion_uso", "1"},
                {"fecha_ultima_revision", "2024-03-05"}, {"tiene_fecha_ultima_revision", 1},
                {"observaciones", "Sin incidencias"}})
        && b.fila(QStringLiteral("medios_auxiliares"),
            {{"prefijo", "maAND-01"}, {"medio_auxiliar", "Andamio tubular"}, {"estado_conservacion", 1},
                {"actuacion_preventiva", "Arriostrar"}, {"prueba_de_servicio", "1"}, {"vida_util", "10 años"},
                {"situacion", "Fachada sur"}, {"acta_aprobacion_uso", "0"},
                {"observaciones", "Montado por {X}"}, {"propietario", "B12345678"}})
        && b.fila(QStringLiteral("documentos"),
            {{"id", "doPSS"}, {"nombre", "Plan de seguridad y salud"}, {"estado", "Entregado"},
                {"observaciones", "Aprobado por la D.F."}})
        && b.fila(QStringLiteral("empresa_documento"), {{"cif", "B12345678"}, {"id_doc", "doPSS"}});
}

inline QStringList empresa()
{
    // The seeded poblacion column has no line of its own in the company's sheet.
    return {"Construcciones Pérez, S.L.", "CIF/NIF = B12345678",
        "Clave individualizada de identificación registral = 01123456789",
        "Número de la seguridad social = 28/1234567/89", "Teléfono = 912 345 678",
        "Dirección = C/ Mayor {1} \\ bajo", "Municipio = Alcalá de Henares", "Código postal = 28801",
        "Actividad = Estructuras", "Modalidad = Subcontratista"};
}

inline QStringList trabajadorBloque()
{
    // The heading is the surnames, then a comma, then the first name. The CR LF stored in
    // formacion_preventiva shows up as a single ¶. revision_medica 1 reads "Sí".
    return {"García López, Ana", "DNI = 12345678Z", "Número de la seguridad social = 281234567890",
        "Teléfono familiar = 600 111 222", "Formación preventiva = Curso de 60 horas¶PRL básico",
        "Cualificación profesional = Oficial de 1ª", "Revisión médica = Sí", "Autorizaciones = Grúa torre",
        "Carnets profesionales = TPC", "Oficio / profesión = Encofradora",
        "Capacidades profesionales = Trabajos en altura", "Aptitud = Apta", "Dirección facultativa = No",
        "Cargo = Encargada"};
}

inline QStringList trabajador()
{
    // Stored entrega_epis 0 reads "No" and recurso_preventivo -1 reads "Sí". presente_en_obra
    // prints no line.
    return trabajadorBloque() + QStringList {"Entrega de EPIs = No", "Es recurso preventivo = Sí"};
}

inline QStringList maquina()
{
    // Stored estado_conservacion 2 reads "Pendiente de revisión". The text flags "1" and "0" read
    // "Sí" and "No". The stored year-month-day date prints as day/month/year.
    return {"Grúa torre", "Código = mqGRUA-01", "Estado de conservación = Pendiente de revisión",
        "Actuación preventiva = Revisión diaria", "Tiene instrucciones de manejo = Sí",
        "DNI del responsable de mantenimiento = 11111111H", "DNI del maquinista = 12345678Z",
        "Regimen = Alquiler", "Marcado C.E. = No", "Propietario = B12345678", "Situación = Zona norte",
        "Tiene acta de aprobación de uso = Sí", "Fecha de la última revisión = 05/03/2024",
        "Observaciones = Sin incidencias"};
}

inline QStringList medio()
{
    // No revision date is seeded for the auxiliary means, so that line ends right after " = ".
    // estado_conservacion 1 reads "Mal".
    return {"Andamio tubular", "Código = maAND-01", "Estado de conservación = Mal",
        "Actuación preventiva = Arriostrar", "Prueba de servicio = Sí", "Vida útil = 10 años",
        "Situación = Fachada sur", "Acta de aprobación de uso = No",
        "Fecha de la última revisión = ", "Observaciones = Montado por {X}"};
}

inline QStringList documentoBloque()
{
    // The seeded estado "Entregado" prints no line in the document's block.
    return {"Plan de seguridad y salud", "Código = doPSS", "Observaciones = Aprobado por la D.F."};
}

inline QStringList documento()
{
    // The full form adds a line naming the owning company by its seeded name.
    return documentoBloque()
        + QStringList {"Tipo de documento = Documento de la empresa Construcciones Pérez, S.L."};
}

} // namespace Semillas
