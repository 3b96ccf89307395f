#pragma once

#include "registers/IdentificadorElemento.h"

#include <QList>
#include <QString>

// One field of the machinery or auxiliary-means register: its column, grid header, control,
// label and how it is entered.
struct CampoEquipo
{
    enum Tipo {
        Identificador, // the key, typed behind the own prefix
        Texto, // one line
        TextoLargo, // several lines
        Estado, // the conservation-state list
        Indicador, // a check box stored as "0" / "1"
        Fecha, // the optional revision date
        Persona, // a worker chosen by name, stored by DNI
        Propietario, // a company chosen by name, stored by CIF
        Regimen, // an editable list of suggestions
    };
    QString columna;
    QString cabecera;
    QString control;
    QString etiqueta;
    Tipo tipo = Texto;
    int maximo = 0; // characters the box takes; 0: no limit
    QString controlClave; // the hidden key list of a pick-list pair
};

// What sets the machinery tab and the auxiliary-means tab apart. The two share every control
// kind, check, flow and record operation; only the data below differs.
struct VarianteEquipo
{
    enum Clase { Maquinaria, MediosAuxiliares };
    Clase clase = Maquinaria; // which data sheet "Imprimir" asks for
    QString tabla; // "maquinaria"
    QString propio; // the own prefix, "mq"
    QList<IdentificadorElemento::PrefijoAjeno> ajenosAlta; // add command and search
    QList<IdentificadorElemento::PrefijoAjeno> ajenosEdicion;
    QList<CampoEquipo> campos; // in the grid's order, after its empty fixed column

    QString marco; // "Frame55"
    QString rotulo; // the tab's accessible name
    QString prefijoEstado; // "Control de maquinaria / "
    QString estadoAlElegir; // written when the tab is chosen; empty: the mode's status text
    bool progresoAlRecargar = false; // the reload of all tabs colours with the progress window

    // Object names of the controls around the record.
    QString rejilla, fijo, fijoBusqueda, busqueda, buscar, anyadir, editar, eliminar, salir, imprimir;
    QString textoFecha; // the read-only date box the picker takes the place of

    static const VarianteEquipo &maquinaria();
    static const VarianteEquipo &mediosAuxiliares();

    const CampoEquipo *campo(CampoEquipo::Tipo tipo) const;
    // Grid column of a field (column 0 is the fixed one).
    int columnaRejilla(const QString &columna) const;
};
