#pragma once

#include <QString>

class QTextDocument;
struct TxContent;

// A document as text, everything a file must keep spelled out (lengths in twips), so that two
// documents compare with one QCOMPARE and a failure shows where they differ. ownProperties adds
// what only the program's own format keeps (ids, field kinds, frames, list kinds).
QString describeDocument(const TxContent &content, bool ownProperties);
QString describePart(const QTextDocument &doc, bool ownProperties);
