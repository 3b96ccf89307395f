#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Joins PDF files written by Qt's PDF writer into one: the pages drawn apart (on several threads)
// become one document. Each file keeps its own fonts, colour spaces and graphics states; only the
// catalogue, the page tree and the object numbers are made anew. The reader knows the shape Qt
// writes (one classic cross-reference table, no object streams), not every PDF there is.
namespace TxPdfMerge {

struct PageRef
{
    int file = 0; // index into the files
    int page = 0; // 0-based, in the order the file's page tree lists them
};

// The pages in `order` from `files`, in that order; the document information (title, creator,
// date) is the first file's. False, with a reason, when a file is not what Qt writes.
bool merge(const std::vector<QByteArray> &files, const std::vector<PageRef> &order, QByteArray *out,
    QString *error = nullptr);

}
