// The colour chart: the banner, the grid of the text attributes 0 to 127
// with every number drawn in its own colours, the legend and the note, all
// written once from wherever the cursor stands.
#ifndef CHART_H
#define CHART_H

// The program's main routine: writes the 25 lines of the chart through the
// attributed string writer and returns.  The cursor ends at column 0 of the
// line below the chart, with attribute 0x0F current.
void show_chart();

// Ten blanks and a 0x00.  A cell's decimal number is written into it from
// index 3 on, with a 0x00 behind it; the first three bytes stay blanks, so
// the four bytes before the terminator are the number right-aligned.
extern char number_field[11];

// One label per grid row: an escape to the label's attribute, four bars
// and the name of the row's background colour with its first value.
extern const char *const row_labels[8];

#endif
