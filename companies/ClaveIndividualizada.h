#pragma once

#include <QString>

// The registration key (clave individualizada de identificación registral) is either absent or
// 11 characters whose first two are a province code from "01" to "19"; nothing else is checked.
bool valida_claveindividualizada(const QString &clave);

// The key as stored: the three boxes joined without separators.
QString une_claveindividualizada(const QString &b1, const QString &b2, const QString &b3);
