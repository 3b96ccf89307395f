#pragma once

#include <QStringList>

struct TxContent;

// Small documents, one per feature a file must keep, built the way the editor builds them.
namespace RoundTripDocuments {
QStringList features();
void build(const QString &feature, TxContent &content);
// Everything above plus what only the program's own format keeps.
void buildEverything(TxContent &content);
}
