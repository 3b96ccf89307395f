/*
 * Builds RTF byte strings for the text layer's benchmarks. `generate` writes numbered 10-point
 * paragraphs and inserts a six-row table after every `every`-th paragraph. `generateCommunication`
 * writes one heading and one fifteen-row table per record, under a header and a footer with page
 * fields. Both emit a font table and a colour table first, and the row helpers' cell shading
 * refers to those colours by index.
 */
#include "BenchRtfGenerator.h"

namespace {
constexpr int LinesPerPage = 62; // 10-point lines in the body of an A4 page with 2 cm margins
constexpr int RowsPerTable = 6;
constexpr int LinesPerRow = 1; // a bordered row with its padding takes about a line

// One table row in RTF: two bordered cells whose right edges are at 2256 and 9026 twips. The first
// cell takes colour 1 of `generate`'s colour table and holds a bold label. Only `table` and `r`
// vary, numbered from 1 in the text.
QByteArray row(int table, int r)
{
    QByteArray s = "\\trowd\\trgaph100\\trleft0\\trpaddl100\\trpaddt50\\trpaddr100\\trpaddb50"
                   "\\clcbpat1\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                   "\\clbrdrb\\brdrw10\\brdrs\\cellx2256"
                   "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                   "\\clbrdrb\\brdrw10\\brdrs\\cellx9026\\pard\\intbl\\b ";
    s += "Campo " + QByteArray::number(r + 1) + " \\b0\\cell ";
    s += "Valor " + QByteArray::number(table + 1) + "." + QByteArray::number(r + 1)
        + " de la tabla de la obra \\cell\\row\r\n";
    return s;
}

constexpr int CommunicationRows = 15;

// The labels use RTF hex escapes for non-ASCII characters. Index `r` must stay below
// CommunicationRows.
const char *const CommunicationLabels[CommunicationRows] = {"Raz\\'f3n social", "CIF", "Domicilio",
    "Localidad", "Provincia", "C\\'f3digo postal", "Tel\\'e9fono", "Fax", "Representante", "N\\'famero REA",
    "Fecha de alta", "Actividad", "Trabajadores", "Nivel de subcontrataci\\'f3n", "Empresa comitente"};

// One row of the communication table. The label cell takes colour 2 of `generateCommunication`'s
// colour table.
QByteArray communicationRow(int record, int r)
{
    // The label column is shaded; every cell has its four lines and the row its padding.
    QByteArray s = "\\trowd\\trgaph70\\trleft0\\trpaddl70\\trpaddt50\\trpaddr70\\trpaddb50"
                   "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3"
                   "\\clcbpat2\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                   "\\clbrdrb\\brdrw10\\brdrs\\cellx3402"
                   "\\clbrdrl\\brdrw10\\brdrs\\clbrdrt\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
                   "\\clbrdrb\\brdrw10\\brdrs\\cellx9638\r\n"
                   "\\pard\\intbl\\ql\\f0\\fs18\\b ";
    s += CommunicationLabels[r];
    s += "\\b0\\cell \\pard\\intbl\\ql\\f0\\fs18 ";
    s += "Dato " + QByteArray::number(r + 1) + " de la empresa n\\'famero " + QByteArray::number(record + 1)
        + " de la obra\\cell\\row\r\n";
    return s;
}
}

QByteArray BenchRtfGenerator::generateCommunication(int records)
{
    // A zero or negative count still yields one record.
    records = std::max(1, records);
    QByteArray out;
    // Only a capacity hint; the array grows past it if a record runs longer.
    out.reserve(records * 6600 + 1024);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
           "{\\colortbl ;\\red0\\green0\\blue0;\\red217\\green217\\blue217;}\r\n"
           "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"
           "\\headery567\\footery567\r\n"
           "{\\header\\pard\\qr\\f0\\fs16 Comunicaci\\'f3n del contratista al coordinador de "
           "seguridad y salud\\par}\r\n"
           "{\\footer\\pard\\qc\\f0\\fs16 P\\'e1gina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} de "
           "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\r\n";
    for (int record = 0; record < records; ++record) {
        // `\keepn` keeps each heading on the same page as the table that follows it.
        out += "\\pard\\sb240\\sa120\\keepn\\f0\\fs24\\b Empresa " + QByteArray::number(record + 1)
            + ": datos de la subcontrata\\b0\\par\r\n";
        for (int r = 0; r < CommunicationRows; ++r)
            out += communicationRow(record, r);
    }
    out += "\\pard\\par}\r\n";
    return out;
}

QByteArray BenchRtfGenerator::generate(int pages, int tables)
{
    pages = std::max(1, pages);
    tables = std::max(0, tables);
    // Each table counts as its six rows plus two lines, so 50 tables take 400 lines.
    const int tableLines = tables * (RowsPerTable * LinesPerRow + 2);
    // The result is at least tables + 1 paragraphs. Example: pages 10 and tables 50 give 620 - 400
    // = 220 paragraphs. Pages 1 and tables 50 give 51.
    const int paragraphs = std::max(tables + 1, pages * LinesPerPage - tableLines);
    // Since every × tables ≤ paragraphs, all tables get placed: 220 / 50 gives a table after
    // paragraphs 4, 8, … 200. With no tables, the step exceeds the paragraph count, so the test
    // below never fires.
    const int every = tables > 0 ? std::max(1, paragraphs / tables) : paragraphs + 1;

    QByteArray out;
    out.reserve(paragraphs * 100 + tables * RowsPerTable * 400);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
           "{\\colortbl ;\\red192\\green192\\blue192;}\r\n"
           "\\paperw11906\\paperh16837\\margl1134\\margr1134\\margt1134\\margb1134\r\n"
           "{\\header\\pard\\f0\\fs16 Coordinaci\\'f3n de seguridad y salud\\par}\r\n"
           "{\\footer\\pard\\qc\\f0\\fs16 Documento de prueba\\par}\r\n"
           "\\pard\\f0\\fs20 ";
    int made = 0;
    for (int p = 0; p < paragraphs; ++p) {
        out += "\\pard\\f0\\fs20 P\\'e1rrafo " + QByteArray::number(p + 1)
            + " del informe: datos de la empresa, los trabajadores y la maquinaria.\\par\r\n";
        if (made < tables && (p + 1) % every == 0) {
            for (int r = 0; r < RowsPerTable; ++r)
                out += row(made, r);
            // A blank paragraph ends the table before the next text paragraph.
            out += "\\pard\\par\r\n";
            ++made;
        }
    }
    out += "}\r\n";
    return out;
}
