#pragma once

#include "EditorInforme.h"
#include "PrimitivasInforme.h"
#include "registers/Resultado.h"

#include <QSqlRecord>
#include <QString>
#include <functional>
#include <vector>

// The shape every data sheet and block shares: a list of labelled rows, each a column of the
// record and the rule that turns its value into the text printed; a heading; the table. The
// registers differ only in these lists, kept as data by each report module.
namespace FichaInforme {

enum class Regla {
    Texto, // the value as text; NULL prints ""
    SiNo, // "Sí" / "No" (a check-box "1"/"0" or a boolean); NULL prints ""
    Estado, // a conservation-state code through TextoEstado; NULL prints ""
    Fecha // the short date dd/MM/yyyy; NULL or the zero date prints ""
};

struct Fila
{
    QString etiqueta;
    QString columna;
    Regla regla = Regla::Texto;
};

using Filas = std::vector<Fila>;

QString valor(const QSqlRecord &registro, const QString &columna, Regla regla);
// The record's name, or "Identificador no especificado" when it has none.
QString nombreOIdentificador(const QSqlRecord &registro, const QString &columna);
// Column 0 the labels, column 1 the values of the record.
TablaInforme tabla(const Filas &filas, const QSqlRecord &registro);

// `lineasEnBlanco` empty lines (none for 0), the bold 10-point heading, then the table.
void escribir(TxDocument &tx, int lineasEnBlanco, const QString &encabezado, const TablaInforme &tabla);
// A4 portrait, as every report sets it before writing.
void paginaA4Vertical(TxDocument &tx);

// The protocol of a single data sheet once its rows are read: with none, nothing is loaded or
// shown; otherwise the editor is loaded with the reports' options, its page set, each record
// written by `escribirRegistro` and the editor shown modally. The editor is unloaded
// on every path. Rows that could not be read are the outcome's failure, with its reason, and
// nothing is loaded or shown: the window that asked for the sheet says why. A failure thrown on
// the way is caught and answered as the failure, never ending the program.
Resultado<> mostrarFicha(const EditorInforme &editor, const Resultado<std::vector<QSqlRecord>> &registros,
    const std::function<void(TxDocument &, const QSqlRecord &)> &escribirRegistro);

// What the user is told of a report that could not be made: the reason in Spanish, then
// `motivo` (the database's own words, or what failed).
QString falloDelInforme(const QString &motivo);

// Runs a report step so that no failure inside it escapes to the event loop: the outcome says
// whether the step ran to its end, or carries the failure as falloDelInforme words it, for the
// window that started the report to show under "Gestión de errores".
Resultado<> protegido(const std::function<void()> &paso);

// The first of two outcomes that failed; when both did, one failure with both reasons, a line
// each, so that neither is lost.
Resultado<> primerFallo(const Resultado<> &antes, const Resultado<> &despues);

} // namespace FichaInforme
