#pragma once

#include <QStringList>

// The two value lists offered by the company entry controls.
namespace ListasEmpresa {

// The 53 provinces of the list-only combo, in the order shown; the first item (empty) means
// no province. Spelling kept as stored in existing projects ("Burgos " with its blank).
const QStringList &ListaProvincias();

// The roles a company may have on the site; the combo is editable, so any other text is allowed.
const QStringList &ModalidadEmpresa();

} // namespace ListasEmpresa
