// The file form of the chart: a page of the screen model as plain coloured
// lines, for a file, a pipe or a viewer rather than a live terminal.  Each
// line holds the row's cells up to the last one drawn, glyphs in UTF-8;
// each run of cells in one attribute opens with an SGR that sets it whole,
// from a reset, so that every line stands alone; a cell nothing drew, in
// the default colours; SGR 0 and LF at the end.  No other control byte or
// sequence: no CR, no cursor move.
#ifndef VT_FILE_FORM_H
#define VT_FILE_FORM_H

#include <cstddef>

#include "../model/screen_model.h"

// The most bytes one line of a page up to SCREEN_COLUMNS wide takes.
constexpr std::size_t VT_LINE_MAX = SCREEN_COLUMNS * 16 + 8;

// Writes row `row` of the page into out; returns the number of bytes.
std::size_t vt_file_line(const screen_model &page, int row, char *out);

#endif
