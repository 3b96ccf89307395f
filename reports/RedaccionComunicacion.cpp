/*
 * Gathers everything one company's communication needs, then writes it into a TxDocument in a
 * fixed order. leer reads the company row. For each entry of kSecciones whose count is positive,
 * it also reads the company's key list and the whole register, and turns each key into a block of
 * rows. The result sits in a const Datos behind a shared pointer. Writing must go
 * escribirPrincipio, then escribirSiguiente or escribirRegistros until quedanRegistros is false,
 * then escribirFinal. Between calls, m_seccion, m_enSeccion and m_encabezadoEscrito track where
 * writing stands, and m_escritos counts blocks written against total.
 */
#include "RedaccionComunicacion.h"

#include "RegistrosInforme.h"
#include "ReservaMemoria.h"
#include "mdl_Informe_Documentos.h"
#include "mdl_Informe_Empresa.h"
#include "mdl_Informe_Maquinaria.h"
#include "mdl_Informe_MediosAuxiliares.h"
#include "mdl_Informe_Personal.h"
#include "platform/tx/TxCodes.h"
#include "platform/tx/TxDocument.h"
#include "registers/ContadoresEmpresa.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <utility>
#include <vector>

namespace {

using Filas = RegistrosInforme::Filas;
using Bloque = void (*)(const ContextoInforme &, const Filas &, TxDocument &);

// A run of n CRLF pairs: saltos(3) is six characters, three line breaks in the document.
QString saltos(int n) { return QStringLiteral("\r\n").repeated(n); }

// One section of the communication: written only when the company has records of its kind.
// Each listed key gets the block of every record with that key (in the whole register, as the
// block's own lookup finds them); the register is read once and its records grouped by key, so
// the section costs the register's length rather than that length once per record.
struct Seccion
{
    QString encabezado;
    // Decides whether the section appears at all: a count of zero or less skips it, heading
    // included.
    Resultado<int> (ContadoresEmpresa::*contar)(const QString &) const;
    // The company's keys in table order; their order becomes the order of the blocks.
    Resultado<QStringList> (RegistrosInforme::*listar)(const QString &) const;
    // The whole register, read once per section and grouped by porClave.
    Resultado<Filas> (RegistrosInforme::*todas)() const;
    // Column of the register rows that is compared against the listed keys.
    QString columnaClave;
    // Writes one block from the rows sharing a key; each lambda below builds a fresh writer for
    // every block.
    Bloque bloque;
};

// The order of this table is the order of the sections in the communication: personnel, documents,
// machinery, auxiliary means. Machinery and auxiliary means both key on prefijo, but each in its
// own register.
const Seccion kSecciones[] = {
    {QStringLiteral("Datos del personal :"), &ContadoresEmpresa::ContarRegistros_personalempresa,
        &RegistrosInforme::dnisDeEmpresa, &RegistrosInforme::todosLosTrabajadores, QStringLiteral("dni"),
        [](const ContextoInforme &c, const Filas &r, TxDocument &t) {
            mdl_Informe_Personal(c).InformePersonal(r, t);
        }},
    {QStringLiteral("Relación de documentos que aporta la empresa  :"),
        &ContadoresEmpresa::ContarRegistros_documentosempresa, &RegistrosInforme::documentosDeEmpresa,
        &RegistrosInforme::todosLosDocumentos, QStringLiteral("id"),
        [](const ContextoInforme &c, const Filas &r, TxDocument &t) {
            mdl_Informe_Documentos(c).InformeDocumentos(r, t);
        }},
    {QStringLiteral("Relación de maquinaria que aporta la empresa  :"),
        &ContadoresEmpresa::ContarRegistros_maquinariaempresa, &RegistrosInforme::maquinasDeEmpresa,
        &RegistrosInforme::todasLasMaquinas, QStringLiteral("prefijo"),
        [](const ContextoInforme &c, const Filas &r, TxDocument &t) {
            mdl_Informe_Maquinaria(c).InformeMaquinaria(r, t);
        }},
    {QStringLiteral("Relación de medios auxiliares que aporta la empresa  :"),
        &ContadoresEmpresa::ContarRegistros_mediosempresa, &RegistrosInforme::mediosDeEmpresa,
        &RegistrosInforme::todosLosMedios, QStringLiteral("prefijo"),
        [](const ContextoInforme &c, const Filas &r, TxDocument &t) {
            mdl_Informe_MediosAuxiliares(c).InformeMediosAuxiliares(r, t);
        }},
};

// Keys match as the database matches them: exactly, without regard to letter case.
QHash<QString, Filas> porClave(const Filas &registros, const QString &columna)
{
    // Maps each case-folded key to its rows in register order: rows keyed "ab1" and "AB1" end up
    // in one group, under "ab1".
    QHash<QString, Filas> indice;
    for (const QSqlRecord &r : registros) {
        const QVariant clave = r.value(columna);
        // Rows whose key column is null or absent (an invalid value is null) join no group, so no
        // listed key reaches them.
        if (!clave.isNull())
            indice[clave.toString().toCaseFolded()].push_back(r);
    }
    return indice;
}

// A section the company has records of, read: the blocks' rows in the order of its list.
struct SeccionLeida
{
    // The kSecciones entry this reading belongs to; the table is static, so the pointer stays
    // valid.
    const Seccion *seccion = nullptr;
    // One entry per listed key found in the register, each a copy of that key's rows.
    std::vector<Filas> bloques;
};

} // namespace

// Everything leer gathered; built once, then held const and shared by every copy of the writer.
struct RedaccionComunicacion::Datos
{
    ContextoInforme contexto;
    Filas empresa;
    std::vector<SeccionLeida> secciones;
    // Sum of the sections' block counts: the number of escribirSiguiente calls that write every
    // record.
    qint64 total = 0;
};

// Only leer builds one, so a writer always starts with its data read and its cursor at the first
// section.
RedaccionComunicacion::RedaccionComunicacion(std::shared_ptr<const Datos> datos)
    : m_datos(std::move(datos))
{
}

Resultado<RedaccionComunicacion> RedaccionComunicacion::leer(
    const ContextoInforme &contexto, const QString &cif)
{
    auto datos = std::make_shared<Datos>();
    datos->contexto = contexto;
    const ContadoresEmpresa contadores(contexto.baseDatos);
    const RegistrosInforme registros(contexto.baseDatos);
    // A company that is not found is no failure: the empty list is passed on to the company block
    // as it is.
    const Resultado<Filas> empresa = registros.empresa(cif);
    if (!empresa)
        return Resultado<RedaccionComunicacion>::fallo(empresa.error());
    datos->empresa = *empresa;
    for (const Seccion &s : kSecciones) {
        // Calls the section's counter through its member pointer; a failed count ends the whole
        // reading with its reason.
        const Resultado<int> cuantos = (contadores.*s.contar)(cif);
        if (!cuantos)
            return Resultado<RedaccionComunicacion>::fallo(cuantos.error());
        // No records: no entry in secciones, so neither heading nor blocks are written for this
        // kind.
        if (*cuantos <= 0)
            continue;
        const Resultado<QStringList> claves = (registros.*s.listar)(cif);
        if (!claves)
            return Resultado<RedaccionComunicacion>::fallo(claves.error());
        const Resultado<Filas> todas = (registros.*s.todas)();
        if (!todas)
            return Resultado<RedaccionComunicacion>::fallo(todas.error());
        const QHash<QString, Filas> indice = porClave(*todas, s.columnaClave);
        SeccionLeida leida {&s, {}};
        // Room for every key; keys missing from the register leave the vector shorter.
        leida.bloques.reserve(claves->size());
        // A key listed twice gives two identical blocks, both counted in total.
        for (const QString &clave : *claves) {
            // A key no row of the register has (a link to a deleted document) gives no block.
            const auto filas = indice.constFind(clave.toCaseFolded());
            if (filas != indice.constEnd())
                leida.bloques.push_back(*filas);
        }
        // Counts only the blocks found: a count of 5 with one key missing from the register adds
        // 4. A section whose keys all came out missing still enters secciones with no blocks, and
        // its heading is still written.
        datos->total += qint64(leida.bloques.size());
        datos->secciones.push_back(std::move(leida));
    }
    return RedaccionComunicacion(std::move(datos));
}

qint64 RedaccionComunicacion::total() const { return m_datos->total; }

// False once every block counted in total is written; escribirSiguiente advances m_escritos only
// when it writes a block.
bool RedaccionComunicacion::quedanRegistros() const { return m_escritos < m_datos->total; }

const QString &RedaccionComunicacion::textoLegal()
{
    // Built on the first call and kept for the program's life; every caller gets a reference to
    // that one string.
    static const QString texto = QStringLiteral(
        "La empresa, cuyos datos se reflejan abajo, comunica al Coordinador de Seguridad y Salud durante la "
        "ejecución de la obra, que durante la realización de sus actuaciones en la misma, en algún momento "
        "estarán presentes en obra, bajo mi responsabilidad y de acuerdo con lo establecido en el R.D. "
        "171/2004 "
        "en su Art. 10 Deber de vigilancia del empresario principal, los trabajadores abajo reseñados. ");
    return texto;
}

// To be completed by hand but the year, which is the year the communication is printed.
QString RedaccionComunicacion::lineaFecha(int anyo)
{
    // Blank runs of 13, 61, 9 and 18 spaces leave room to write the place, day and month by hand:
    // 13 + 2 + 61 + 1 + 9 + 2 + 18 + 3 + 4 = 113 characters for a four-digit year.
    return QString(13, QLatin1Char(' ')) + QStringLiteral("En") + QString(61, QLatin1Char(' '))
        + QStringLiteral("a") + QString(9, QLatin1Char(' ')) + QStringLiteral("de")
        + QString(18, QLatin1Char(' ')) + QStringLiteral("de ") + QString::number(anyo);
}

// Const: it writes only the opening and leaves the cursor where it is, so it can come before any
// record. Bold is on for the title, off for the legal paragraphs, and on again for the Obra and
// company headings; that bold is still set when the company block begins.
void RedaccionComunicacion::escribirPrincipio(TxDocument &tx) const
{
    tx.setFormatSelection(true);
    tx.setFontBold(1);
    tx.setFontSize(10);
    tx.setAlignment(Tx::AlignCenter);
    tx.setSelText(saltos(4));
    tx.setSelText(QStringLiteral("COMUNICACIÓN DEL CONTRATISTA/SUBCONTRATISTA"));
    tx.setSelText(saltos(1));
    tx.setSelText(QStringLiteral("RELACIÓN DE PERSONAL PRESENTE EN OBRA"));
    tx.setSelText(saltos(3));
    tx.setFontBold(0);
    tx.setAlignment(Tx::AlignJustify);
    tx.setSelText(textoLegal());
    tx.setSelText(saltos(1));
    tx.setSelText(QStringLiteral("Así mismo me comprometo a actualizar dicha relación en el momento que se "
                                 "produzcan cambios en la misma."));
    tx.setSelText(saltos(2));
    tx.setFontBold(1);
    tx.setSelText(QStringLiteral("Obra :"));
    tx.setSelText(saltos(2));
    tx.setSelText(QStringLiteral("Datos de la empresa Contratista/Subcontratista :"));
    tx.setSelText(saltos(2));
    mdl_Informe_Empresa(m_datos->contexto).InformeEmpresa(m_datos->empresa, tx);
}

// Writes the current section's heading if it is still due, then stops while that section has
// blocks left. A section with none left is passed, and the cursor is reset for the next. With
// sections of 0 and 3 blocks and nothing written, it writes both headings and returns in the
// second with m_enSeccion at 0. Past the last section it does nothing.
void RedaccionComunicacion::escribirEncabezadosPendientes(TxDocument &tx)
{
    const auto &secciones = m_datos->secciones;
    while (m_seccion < int(secciones.size())) {
        const SeccionLeida &s = secciones[size_t(m_seccion)];
        if (!m_encabezadoEscrito) {
            tx.setSelText(saltos(2));
            tx.setFontSize(10);
            tx.setSelText(s.seccion->encabezado);
            tx.setSelText(saltos(2));
            // Set before the check below, so a section whose blocks are still due gets its heading
            // exactly once across calls.
            m_encabezadoEscrito = true;
        }
        if (m_enSeccion < qint64(s.bloques.size()))
            return;
        ++m_seccion;
        m_enSeccion = 0;
        m_encabezadoEscrito = false;
    }
}

void RedaccionComunicacion::escribirSiguiente(TxDocument &tx)
{
    escribirEncabezadosPendientes(tx);
    // Everything is written: no block, and no change to the counters.
    if (m_seccion >= int(m_datos->secciones.size()))
        return;
    const SeccionLeida &s = m_datos->secciones[size_t(m_seccion)];
    // The index is in range: escribirEncabezadosPendientes returns inside a section only while
    // m_enSeccion is below its block count.
    s.seccion->bloque(m_datos->contexto, s.bloques[size_t(m_enSeccion)], tx);
    ++m_enSeccion;
    ++m_escritos;
}

QString RedaccionComunicacion::escribirRegistros(
    TxDocument &tx, const ReservaMemoria &reserva, const std::function<bool()> &seguir)
{
    // seguir is asked before each record, so once it answers false no further record starts; an
    // empty seguir lets all remaining records through.
    while (quedanRegistros() && (!seguir || seguir())) {
        escribirSiguiente(tx);
        // Checks after every 64th record written overall, asking room for those still to write.
        // With total 200, it asks for 136 after the 64th and for 72 after the 128th. A message
        // stops the loop, and what was written stays in the document.
        if (m_escritos % RegistrosEntreComprobaciones == 0) {
            const QString falta = reserva.comprobar(total() - m_escritos);
            if (!falta.isEmpty())
                return falta;
        }
    }
    return QString();
}

void RedaccionComunicacion::escribirFinal(TxDocument &tx)
{
    // Headings of trailing sections left with no blocks come out here, before the closing text.
    escribirEncabezadosPendientes(tx);
    tx.setSelText(saltos(2));
    tx.setFontSize(10);
    tx.setFontBold(0);
    tx.setSelText(QStringLiteral("Se remite relación de Personal, a efectos de informar al Coordinador de "
                                 "Seguridad y Salud de la Obra :"));
    tx.setSelText(saltos(3));
    // The year is read from the clock at the moment the end is written.
    tx.setSelText(lineaFecha(QDate::currentDate().year()));
    tx.setSelText(saltos(7));
    tx.setFontBold(1);
    tx.setSelText(QStringLiteral("Por la Empresa Contratista/Subcontratista (Sello y Firma)"));
    tx.setSelText(saltos(7));
    tx.setSelText(QStringLiteral("Fdo. D. "));
}
