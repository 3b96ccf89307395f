#pragma once

#include <QString>

// Where and how a register's form shows one field, as data beside the field's column and control
// in its TablaCampos entry: the form's builder (DisposicionFormulario) makes the widget of the
// field's kind, its label and its cell from it. A field of kind Ninguno is not placed by the
// builder (it has no control, or the form's own code shows it).
struct SitioCampo
{
    enum Tipo {
        Ninguno,
        Linea, // a one-line box
        Varias, // a multi-line box
        Lista, // a pick-list (editable: a list of suggestions)
        Casilla, // a check box, its caption beside it
        Propio, // a widget only the register's own hook knows how to make
    };
    // Where the caption goes: in the grid column left of the field's, or above the field in its
    // cell. A check box carries its caption itself.
    enum Rotulo { Izquierda, Encima };

    Tipo tipo = Ninguno;
    QString rotulo; // the visible caption, "Nombre:"; the accessible name is it without the colon
    int fila = 0;
    int columna = 0; // the field's grid column (its caption's is the one before when Izquierda)
    int columnas = 1; // grid columns the field spans
    Rotulo posicion = Izquierda;
    int bloque = 0; // the grid the field goes to, for a form of several blocks
    int limite = 0; // characters a one-line box takes; 0: no limit
    int lineas = 0; // lines a multi-line box shows
    bool editable = false; // a list that takes typed text
    bool oculto = false; // kept with the record but shown by nothing: field and caption hidden
    QString nombreRotulo; // the caption's object name, when the form names its labels

    // A field of kind `tipo` captioned `rotulo` at row `fila`, grid column `columna`; the
    // modifiers below change one thing each, so a table reads one field a line.
    static SitioCampo en(Tipo tipo, const QString &rotulo, int fila, int columna, int columnas = 1)
    {
        SitioCampo s;
        s.tipo = tipo;
        s.rotulo = rotulo;
        s.fila = fila;
        s.columna = columna;
        s.columnas = columnas;
        return s;
    }
    SitioCampo rotuloEncima() const { return con(&SitioCampo::posicion, Encima); }
    SitioCampo enBloque(int b) const { return con(&SitioCampo::bloque, b); }
    SitioCampo hasta(int caracteres) const { return con(&SitioCampo::limite, caracteres); }
    SitioCampo deLineas(int n) const { return con(&SitioCampo::lineas, n); }
    SitioCampo escribible() const { return con(&SitioCampo::editable, true); }
    SitioCampo escondido() const { return con(&SitioCampo::oculto, true); }
    SitioCampo rotuloNombrado(const QString &nombre) const { return con(&SitioCampo::nombreRotulo, nombre); }

    // Reading order: block by block, row by row, left to right. The Tab key follows it.
    bool antesQue(const SitioCampo &otro) const
    {
        if (bloque != otro.bloque)
            return bloque < otro.bloque;
        if (fila != otro.fila)
            return fila < otro.fila;
        return columna < otro.columna;
    }

private:
    template <class T, class V> SitioCampo con(T SitioCampo::*miembro, V valor) const
    {
        SitioCampo s = *this;
        s.*miembro = valor;
        return s;
    }
};

// A field's control, by object name, with its place on the form.
struct CampoColocado
{
    QString control;
    SitioCampo sitio;
};
