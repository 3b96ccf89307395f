#pragma once

// How a caller wants the editor window: the page it starts on and whether closing it asks to
// store the report. The caller hands them over with the call that loads or shows the window;
// nothing keeps them between two uses of the editor.
struct OpcionesEditor
{
    // The window starts on a landscape A4 page. It chooses only the page the start-up writes the
    // default header on: the caller may set another page afterwards.
    bool apaisada = false;
    // Closing the window asks whether to save the report.
    bool informe = false;
};
