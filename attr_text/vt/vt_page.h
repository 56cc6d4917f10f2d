// The file form of the chart: a page of the screen model as plain coloured
// lines, for a file, a pipe or a viewer rather than a live terminal.  Each
// line holds the row's cells up to the last one drawn, glyphs in UTF-8;
// each run of cells in one attribute opens with an SGR that sets it whole,
// from a reset, so that every line stands alone; a cell nothing drew, in
// the default colours; SGR 0 and LF at the end.  No other control byte or
// sequence: no CR, no cursor move.
#ifndef VT_PAGE_H
#define VT_PAGE_H

#include <cstddef>

#include "../model/screen_model.h"

// The file form's page: the chart drawn from its top-left corner, on a
// page tall enough that nothing scrolls.  Clears it, the cursor at 0,0.
constexpr int VT_PAGE_ROWS = SCREEN_ROWS + 1;
void vt_page_start();

// The most bytes one line of a page up to SCREEN_COLUMNS wide takes.
constexpr std::size_t VT_LINE_MAX = SCREEN_COLUMNS * 16 + 8;

// Writes row `row` of the page into out; returns the number of bytes.
std::size_t vt_page_line(const screen_model &page, int row, char *out);

#endif
