#pragma once

// Where a piece of the laid-out body begins, or could begin on one of its pages: at a paragraph
// of the body outside any table and list (its position), on a page (from 1), its first line that
// far below the page's top (twips; 0 for the first piece). Whatever lays out the body from one of
// these on a page of its own, with the first line put that far down, lays out the pages the pager
// does. `lines` are the lines laid out before it, every paragraph's (those in table cells
// included), as the status bar numbers them; -1 where they are not known.
struct TxInicioTramo
{
    int position = 0;
    int page = 1;
    double startY = 0;
    int lines = -1;
};
