#pragma once

#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

// What the print dialog is asked and what it answers: the page range the user may choose from,
// the range and copies offered, and what was chosen.
struct PrintDialogRequest
{
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    bool pageRange = false; // the user chose "Páginas" rather than every page
};

// The print dialog of the editor and of its preview. The program shows the platform's dialog on
// the printer given; tests install a handler that sets up a PDF-file printer and answers at once.
// On acceptance the printer's own copy count is set back to 1: the copies are printed by the
// caller, so that the printer does not repeat each of them again.
namespace PrintPrompt {

using Handler = std::function<bool(QPrinter &printer, PrintDialogRequest &request)>;

// Installs a handler for every later dialog; an empty one goes back to the real dialog.
void install(Handler handler);
// False when the user cancelled.
bool show(QPrinter &printer, PrintDialogRequest &request);
// The platform's dialog as show() puts it up without a handler, not yet shown.
std::unique_ptr<QPrintDialog> platformDialog(
    QPrinter &printer, const PrintDialogRequest &request, QWidget *parent);

} // namespace PrintPrompt
