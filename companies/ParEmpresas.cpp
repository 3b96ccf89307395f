/*
 * Fills two parallel company pick lists from one read of the table.
 */
#include "ParEmpresas.h"

#include "EmpresaRecords.h"

#include <QComboBox>

bool cargarParEmpresas(QComboBox *nombres, QComboBox *cifs, const QString &databasePath)
{
    // Blocked signals keep the clearing and filling from reaching the lists' change handlers; the
    // blockers release them on return.
    const QSignalBlocker blockNames(nombres);
    const QSignalBlocker blockCifs(cifs);
    nombres->clear();
    cifs->clear();
    const auto empresas = EmpresaRecords(databasePath).leer_empresas();
    if (!empresas)
        return false;
    for (const Empresa &e : *empresas) {
        nombres->addItem(e.nombre);
        cifs->addItem(e.cif);
    }
    nombres->setCurrentIndex(-1);
    cifs->setCurrentIndex(-1);
    if (cifs->isEditable())
        cifs->setEditText(QString());
    return true;
}
