#pragma once

#include <QString>

class ProgramFolder;
class QPrinter;

// What an editor window asks of whoever made it: the state every window of a run shares (the
// table ids, the printer, the export folder, the page dialog's options) and the program folder.
// The window is handed this when it is made, so it builds and runs without
// knowing its owner; the editor module is the one implementation.
class ServiciosEditor
{
public:
    virtual const ProgramFolder &carpeta() const = 0;

    // The next table id, counted across every window of the run.
    virtual qint16 SiguienteIdTabla() = 0;
    // Whether printing and making a PDF append a contents index.
    virtual bool incluirIndice() const = 0;
    virtual void setIncluirIndice(bool incluir) = 0;
    // The dialogs' unit: 1 inches, 2 centimetres.
    virtual qint16 unidadesMedida() const = 0;
    virtual void setUnidadesMedida(qint16 unidades) = 0;

    // Where the file dialogs start.
    virtual QString carpetaDialogos() const = 0;
    // Where the export dialogs start, and where the last export went.
    virtual QString carpetaExportacion() const = 0;
    virtual void exportadoEn(const QString &fichero) = 0;
    // The printer every window prints on, kept with its settings between jobs.
    virtual QPrinter &impresora() = 0;
    // A private temporary folder of the program's; empty when it cannot be made.
    virtual QString carpetaTemporal() = 0;

protected:
    ServiciosEditor() = default;
    ServiciosEditor(const ServiciosEditor &) = default;
    ServiciosEditor &operator=(const ServiciosEditor &) = default;
    ~ServiciosEditor() = default;
};
