#include "ColorearGrid.h"

#include "EstadoConservacion.h"
#include "frmProgreso.h"
#include "platform/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <functional>

namespace {

// Walks the data rows, paints, and tells `avance` how many cells were visited of how many.
int colorear(FlexGrid *grid, int columna, bool moverFila, const std::function<void(qint64, qint64)> &avance)
{
    const int filas = grid->Rows();
    const int columnas = grid->Cols();
    const qint64 total = qint64(filas - 1) * qint64(qMax(0, columnas - 1));
    int ultima = 0;
    {
        // One repaint for the whole grid rather than a change notice per painted row.
        const QSignalBlocker callado(grid->model());
        for (int r = 1; r < filas; ++r) {
            if (const auto colores = EstadoConservacion::coloresDe(grid->TextMatrix(r, columna))) {
                // The fixed selector column keeps the grid's own colours.
                grid->setRowColors(r, colores->fondo, colores->texto, 1);
                ultima = r;
            }
            if (avance)
                avance(qint64(r) * qint64(qMax(0, columnas - 1)), total);
        }
    }
    grid->viewport()->update();
    if (ultima > 0 && moverFila) {
        // The last painted row becomes the current one; the view keeps its column, so it still
        // opens on the first data columns.
        const QSignalBlocker bloqueo(grid);
        grid->setRow(ultima);
    }
    return ultima;
}

} // namespace

int ColorearGrid(FlexGrid *grid, int columna, bool moverFila)
{
    return grid ? colorear(grid, columna, moverFila, {}) : 0;
}

int ColorearGridConProgreso(FlexGrid *grid, int columna, bool moverFila)
{
    if (!grid)
        return 0;
    frmProgreso progreso;
    progreso.show();
    progreso.repaint();
    QElapsedTimer reloj;
    reloj.start();
    return colorear(grid, columna, moverFila, [&](qint64 hechas, qint64 total) {
        // Let the window breathe a few times a second, not on every cell: the bar moves and the
        // screen repaints, while the modality keeps the user's input off the grid.
        if (reloj.elapsed() < 40 && hechas < total)
            return;
        reloj.restart();
        progreso.PBplanes->setValue(total > 0 ? int(hechas * 100 / total) : 100);
        QCoreApplication::processEvents();
    });
}
