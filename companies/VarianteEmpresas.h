#pragma once

#include "ListasEmpresa.h"

#include <QString>
#include <QStringList>

// What sets the main window's companies tab apart from the standalone company form. The two
// share every control, check and record operation; only these differ.
struct VarianteEmpresas
{
    bool conClave = true; // registration key boxes, key column and key checks
    bool conContadores = false; // preventive resources and workers present, "Expulsiones de Obra"
    QStringList modalidades; // items of the editable modality combo
    QString prefijoEstado; // status text prefix; empty: the window has no status bar
    QString nombreObjeto; // the panel's object name and accessible name; empty: none of its own
    QString rotulo;

    static VarianteEmpresas pestanya()
    {
        VarianteEmpresas v;
        v.modalidades = ListasEmpresa::ModalidadEmpresa();
        v.prefijoEstado = QStringLiteral("Control de empresas / ");
        v.nombreObjeto = QStringLiteral("PanelEmpresas");
        v.rotulo = QStringLiteral("Datos Empresa");
        return v;
    }

    static VarianteEmpresas formulario()
    {
        VarianteEmpresas v;
        v.conClave = false;
        v.conContadores = true;
        v.modalidades = ListasEmpresa::ModalidadEmpresa().mid(0, 6);
        return v;
    }
};
