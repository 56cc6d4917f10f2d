// The colour chart: the banner, the grid of the text attributes 0 to 127
// with every number drawn in its own colours, the legend and the note, all
// written once from wherever the cursor stands.
#ifndef CHART_H
#define CHART_H

// The chart's lines, each ended by a line feed.
constexpr int CHART_LINES = 25;

// The program's main routine: writes the 25 lines of the chart
// (chart_string.h) through the attributed string writer and returns.  The
// cursor ends at column 0 of the line below the chart, with attribute 0x0F
// current.
void show_chart();

#endif
