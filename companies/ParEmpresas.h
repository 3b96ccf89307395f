#pragma once

#include <QString>

class QComboBox;

// The pick-list pair of companies that other tabs offer: names in one list, CIFs at the same
// positions in the other, in table order, with no blank entry and nothing chosen. Both lists are
// emptied first, so a failed read leaves them empty rather than showing another project's
// companies. Answers whether the companies could be read.
bool cargarParEmpresas(QComboBox *nombres, QComboBox *cifs, const QString &databasePath);
