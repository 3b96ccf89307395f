#pragma once

#include "platform/tx/TxDocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Long documents for the pagination and PDF tests: RTF of headings, paragraphs and bordered,
// shaded two-column tables that run across pages (the shape of a long report), and a header
// reading "Página n de N" from its fields.
namespace DocumentosLargos {

inline QByteArray tableRow(int table, int row)
{
    return "\\trowd\\trgaph70\\clcbpat2\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10"
           "\\brdrs\\clbrdrb\\brdrw10\\brdrs\\cellx3000\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs"
           "\\clbrdrr\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs\\cellx9000\\pard\\intbl Campo "
        + QByteArray::number(row) + "\\cell Valor " + QByteArray::number(table) + "."
        + QByteArray::number(row) + "\\cell\\row\r\n";
}

// `period` > 0: the tables are numbered from 1000 on, over `period` numbers and again, each time
// from the top of a page, so that two such documents of whole periods begin and end with the very
// same text on the very same pages.
inline QByteArray tablesRtf(int tables, int rows, int period = 0)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;"
                     "\\red220\\green220\\blue220;}\\paperw11906\\paperh16838\r\n";
    for (int n = 1; n <= tables; ++n) {
        const int t = period > 0 ? 1000 + (n - 1) % period : n;
        const bool turn = period > 0 && n > 1 && (n - 1) % period == 0;
        rtf += QByteArray(turn ? "\\pard\\pagebb" : "\\pard") + "\\sb240\\sa120\\fs24\\b Empresa "
            + QByteArray::number(t) + "\\b0\\fs20\\par\r\n";
        rtf += "\\pard Texto previo a la tabla " + QByteArray::number(t) + "\\par\r\n";
        for (int r = 1; r <= rows; ++r)
            rtf += tableRow(t, r);
    }
    rtf += "\\pard\\par}";
    return rtf;
}

// A black square an inch wide (at the picture's 96 dpi) saved in `folder`: its file, or none.
inline QString blackInchPicture(const QString &folder)
{
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString file = folder + QStringLiteral("/negro.png");
    return picture.save(file) ? file : QString();
}

inline void writeHeaderWithFields(TxDocument &doc)
{
    doc.setHeaderFooterKinds(1);
    doc.activateHeaderFooter(Tx::HfHeader);
    doc.setSelText(QStringLiteral("Página "));
    doc.fields().setKind(doc.fields().insert(QStringLiteral("1")), Tx::FieldPageNumber);
    doc.setSelText(QStringLiteral(" de "));
    doc.fields().setKind(doc.fields().insert(QStringLiteral("1")), Tx::FieldPageCount);
    doc.activateHeaderFooter(Tx::HfBody);
}

}
