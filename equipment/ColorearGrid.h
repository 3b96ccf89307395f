#pragma once

class FlexGrid;

// Paints each data row of `grid` whose cell in `columna` holds exactly "1", "2" or "3" with its
// conservation state's colours, from column 1 to the last (the fixed column and the header
// stay). When a row was painted the current row ends on the last painted row; otherwise it
// stays. The move is silent: the caller shows the final row. Answers the last painted row (0:
// none); with moverFila false the current row is left to the caller.
int ColorearGrid(FlexGrid *grid, int columna, bool moverFila = true);

// The same while the progress window shows how far it got; pending events run between rows,
// under the window's modality.
int ColorearGridConProgreso(FlexGrid *grid, int columna, bool moverFila = true);
