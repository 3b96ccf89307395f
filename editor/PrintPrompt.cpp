/*
 * The print dialog. A handler kept in a function-local static answers when one is installed;
 * otherwise the platform's QPrintDialog is set up from the request and shown modally. On
 * acceptance the chosen range and copies go back into the request, the copies are kept at 1 or
 * more, and the printer's own copy count is reset to 1.
 */
#include "PrintPrompt.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintPrompt::Handler &installed()
{
    static PrintPrompt::Handler handler;
    return handler;
}

bool showPlatformDialog(QPrinter &printer, PrintDialogRequest &request)
{
    const auto dialog = PrintPrompt::platformDialog(printer, request, QApplication::activeWindow());
    // An arrow cursor covers any busy cursor while the dialog waits for the user.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    if (!accepted)
        return false;
    // The request's from and to pages are left as they were unless the user chose a page range.
    request.pageRange = dialog->printRange() == QAbstractPrintDialog::PageRange;
    if (request.pageRange) {
        request.fromPage = dialog->fromPage();
        request.toPage = dialog->toPage();
    }
    // The dialog writes its copies into the printer, so they are read back from it.
    request.copies = printer.copyCount();
    return true;
}

} // namespace

namespace PrintPrompt {

void install(Handler handler) { installed() = std::move(handler); }

std::unique_ptr<QPrintDialog> platformDialog(
    QPrinter &printer, const PrintDialogRequest &request, QWidget *parent)
{
    printer.setCopyCount(request.copies);
    // Every dialog opens on "all pages", whatever the printer kept from the last job.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(request.fromPage, request.toPage);
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setMinMax(request.minPage, request.maxPage);
    dialog->setFromTo(request.fromPage, request.toPage);
    return dialog;
}

bool show(QPrinter &printer, PrintDialogRequest &request)
{
    const bool accepted = installed() ? installed()(printer, request) : showPlatformDialog(printer, request);
    if (accepted) {
        request.copies = std::max(1, request.copies);
        printer.setCopyCount(1);
    }
    return accepted;
}

} // namespace PrintPrompt
