#pragma once

class QPainter;
class QRectF;
class QTextDocument;
class QTransform;

// Tab leaders (the dots, hyphens or line across the gap a tab leaves before a stop that has a
// leader): Qt lays tabs out but draws nothing in them. Called right after a document's layout has
// drawn it, with the same painter and clip, so that the leaders lie under the text they lead to.
namespace TxTabLeaders {
void draw(QPainter &painter, const QTextDocument &document, const QRectF &clip);
// The same for a document shown through a transform (a view's item): clip in the painter's
// coordinates, toPainter from the document's layout to them.
void draw(QPainter &painter, const QTextDocument &document, const QRectF &clip, const QTransform &toPainter);
// Finds the paragraphs with leaders ahead of drawing, in the document's own thread: drawing then
// only reads the document, and may run on another thread.
void prepare(const QTextDocument &document);
}
