#pragma once

#include "TxContent.h"

#include <QString>

// Work that makes a whole document while the editor already shows its beginning: a long report
// being written, a long file being read. The editor runs it a step at a time between events, so
// that its window is up with the first page at once and everything keeps repainting; a progress
// window says how far it is, with "Cancelar". When the job ends, the document it made takes the
// place of the beginning the editor showed.
class TxDocumentJob
{
public:
    virtual ~TxDocumentJob() = default;

    // What the progress window says, e.g. "Generando la comunicación...".
    virtual QString title() const = 0;
    // Works for about `budgetMs` milliseconds. False once nothing is left to do: finished, or
    // failed (error() says why).
    virtual bool step(int budgetMs) = 0;
    // How far it is, in the job's own units (records, bytes); total() 0 when not known.
    virtual qint64 done() const = 0;
    virtual qint64 total() const = 0;
    // Empty unless the job failed: the Spanish message the user is shown.
    virtual QString error() const = 0;
    // The whole document, once the job has finished without error.
    virtual TxContent takeResult() = 0;
    // The user cancelled, or the window closed, before the end: the job lets go of what it made.
    virtual void cancel() { }
};
