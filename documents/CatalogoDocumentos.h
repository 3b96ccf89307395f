#pragma once

#include "registers/Resultado.h"

#include <QString>
#include <QStringList>

// The read-only catalogue of standard document names (data/seguridad/docs.mdb): the groups in
// GruposDocumentos ordered by Orden, and for the k-th group of that order (from 1) its names in
// the table Documentos<k>. The table is found by the group's position, not by its Orden value.
class CatalogoDocumentos
{
public:
    explicit CatalogoDocumentos(QString databasePath);

    // The group names in Orden order.
    Resultado<QStringList> cargar_grupos_documentos() const;
    // The names of the group at list position `posicion` (from 0), in table order; a NULL name
    // reads as "".
    Resultado<QStringList> documentos_grupo(int posicion) const;

private:
    QString m_path;
};
