#pragma once

#include "registers/Resultado.h"

#include <QList>
#include <QString>
#include <functional>

class Pestanya;
class ProgramFolder;
struct ContextoInforme;

// The main window's tabs, in the order of the tab strip. Adding a register to the window is one
// entry here (and the register's own folder); the frame does the rest through the Pestanya
// interface.
struct DefinicionPestanya
{
    using Crear = std::function<Pestanya *(const ProgramFolder &)>;
    using Ficha = std::function<Resultado<>(const ContextoInforme &, const QString &)>;

    QString titulo; // the tab's caption
    QString clave; // the tab's key (kept, never used to tell tabs apart)
    Crear crear;
    // The data sheet the tab's "Imprimir" asks for, by the record's key; empty: the tab has none.
    // Its outcome's failure is the reason the sheet could not be shown.
    Ficha ficha;
    // A local page shown under the tab (relative to the program folder), with the frame's name
    // and the page's object and accessible names; empty: none.
    QString pagina;
    QString marco;
    QString nombrePagina;
    QString rotuloPagina;
    // The tab whose grid gives the contractor's communication its company: the row count and
    // the selected company's key (Pestanya::seleccion).
    bool empresaDelInforme = false;
};

const QList<DefinicionPestanya> &tablaPestanyas();
