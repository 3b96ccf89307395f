#pragma once

class QTextDocument;
class QPaintDevice;

// Every part of a document is laid out on a 1440-dpi device so that one layout unit is one twip,
// the unit the control speaks. Qt scales most format lengths by dpi/96, so those are handed over
// as twips / 15: frame and table lengths (margins, widths, column widths, borders, cell padding
// and spacing), documentMargin, image sizes, the indent level, and a block's TOP and BOTTOM
// margins. A block's LEFT and RIGHT margins and its first-line textIndent are NOT scaled: they
// are given in twips as they are (checked on Qt 6.4).
namespace TxTwips {
constexpr double PerFormatUnit = 15.0; // twips in one 1/96-inch format unit

QPaintDevice *device();
// Lays out the document in twips (page size, when set, is taken in twips as it is).
void attach(QTextDocument *document);

inline double toFormat(double twips) { return twips / PerFormatUnit; }
inline double fromFormat(double units) { return units * PerFormatUnit; }
}
