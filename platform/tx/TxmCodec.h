#pragma once

#include <QByteArray>
#include <QString>

struct TxContent;

// The program's own format (.txm): RTF that any word processor reads, plus extension groups
// ({\*\astrevia...}, which other readers skip) for what RTF cannot say: table ids and cell
// attributes, field ids and kinds, paragraph frames, list kinds, header/footer kinds. The RTF
// reader understands both, so a plain RTF file renamed .txm loads as well.
//
// The extension groups, each a destination that other readers skip:
//   {\*\astreviadoc \astkindsN \astsameN}  header/footer kinds (TxContent::Kind bits), after
//                                           the page words (\paperw... \headery \footery); the
//                                           first-page parts written as a copy of the regular
//                                           part for other readers' page 1, empty for us
//   {\*\astreviatable \astidN \astattrN... \astcolfN|\astcolpN|\astcolv ... \asttblpN|\asttblfN}
//                                           in each row definition: table id, cell attributes
//                                           8-12, each column's width (fixed twips, share of
//                                           the page in hundredths of a percent, or free) and
//                                           the table's width
//   {\*\astreviapara \astframeN \astframewN \astframedN \astlistkindN \astliststyleN
//                     \astlistindN \astlistidN}
//                                           after \pard: paragraph frame and list
//   {\*\astreviafld \astfidN \astfkindN}    first in a run's group: the run is that field
//   {\*\astreviaimg path}                   inside \pict: the file the image came from
class TxmCodec
{
public:
    static QByteArray write(const TxContent &content);
    static bool read(const QByteArray &data, TxContent &out, QString *error);

private:
    TxmCodec() = delete;
};
