/*
 * Draws the chart with one write of a string built at compile time.
 */
#include "chart.h"

#include "../attr_text/attr_text.h"
#include "chart_string.h"

void show_chart()
{
    write_attr_string(chart_string.s);
}
