// The chart's one copy.  Data only: the DOS build compiles this file for
// COLCHART.COM, which has no run-time code but its own start and loop.
#include "chart_string.h"

constexpr chart_bytes chart_string = make_chart();

static_assert(is_attr_string(chart_string.s), "an escape cut off, or a 0x00 inside the chart");
static_assert(line_feeds(chart_string.s) == 25, "the chart is 25 lines");
static_assert(drawn_columns(chart_string.s) == 64, "a line of the chart too wide");
static_assert(grid_reads_back(chart_string.s),
              "a grid cell that does not show its own attribute, or a label off its row");
