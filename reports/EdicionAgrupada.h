#pragma once

#include <QTextCursor>

class TxDocument;

// A long report written as one edit of the editor's document. At the end of every edit Qt files
// the new tables under their frames and lays out the changed document again, work that grows with
// the whole document; the communication writes one table per record, so edit by edit its cost
// would grow with the square of its length. Grouped, it is paid once.
//
// Once is still a layout of the whole report at the moment the group closes. The document is
// laid out instead as Qt lays out a document just loaded: from the start, a step at a time, as
// the view asks for it; the PDF and the printout lay out copies of their own in any case.
//
// While the group is open the new tables are not yet filed, so the text layer cannot give them
// the ids its table commands use; on closing, one empty fragment load lets the layer name every
// table it has not named yet, as it does after each load.
//
// A document given up half-written may be deleted with its group still open: the group then closes
// nothing, rather than make Qt file every table of a document about to go.
class EdicionAgrupada
{
public:
    explicit EdicionAgrupada(TxDocument &tx);
    ~EdicionAgrupada();
    EdicionAgrupada(const EdicionAgrupada &) = delete;
    EdicionAgrupada &operator=(const EdicionAgrupada &) = delete;

private:
    TxDocument &m_tx;
    QTextCursor m_grupo;
};
