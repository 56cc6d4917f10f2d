// The chart's one copy.  Data only: the DOS build compiles this file for
// COLCHART.COM, which has no run-time code but its own start and loop.
#include "chart_string.h"

#include "chart.h"

constexpr chart_bytes chart_string = make_chart();

static_assert(is_attr_string(chart_string.s), "an escape cut off, or a 0x00 inside the chart");
static_assert(line_feeds(chart_string.s) == CHART_LINES, "the chart is 25 lines");
static_assert(drawn_columns(chart_string.s) >= 0, "a line of the chart too wide");
static_assert(drawn_columns(chart_string.s) == 64,
              "the chart's last line feed not at the note box's end, column 64");
static_assert(grid_reads_back(chart_string.s, LINES_ABOVE_GRID),
              "a grid cell that does not show its own attribute, or a label off its row");
