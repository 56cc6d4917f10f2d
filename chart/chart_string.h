// The whole chart as one attributed string, made at compile time from the
// texts of chart_texts.h, the row labels and the grid rule.  Written once
// from the cursor it makes exactly the calls of the chart: the escapes that
// come one after another draw nothing, and the attribute carries from one
// piece to the next as it does from one write to the next.
//
// Every program draws the chart from chart_string: the native ones through
// write_attr_string, COLCHART.COM through its own write loop.  So this file
// holds no run-time code: only constexpr routines and the constant.
#ifndef CHART_STRING_H
#define CHART_STRING_H

#include <cstddef>

#include "../attr_text/attr_text.h"
#include "chart_build.h"
#include "chart_texts.h"

// Above the grid: two blank lines, the banner, one blank line.
constexpr int LINES_ABOVE_GRID =
    BLANK_LINES_ABOVE + static_cast<int>(sizeof banner_lines / sizeof *banner_lines) + 1;

// Row r's label, after its sixteen cells: ROW_LABEL_BARS bars, then the
// name of background colour r and its value 16r, drawn in the foreground
// colour of the same number on black (colour_attr).
constexpr int ROW_LABEL_BARS = 4;

constexpr std::size_t put_row_label(char *out, std::size_t n, int r)
{
    n = put_select(out, n, colour_attr(r));
    for (int i = 0; i < ROW_LABEL_BARS; ++i)
        n = put_byte(out, n, GLYPH_H);
    return put_colour_label(out, n, r, static_cast<unsigned>(r * GRID_COLUMNS));
}

inline constexpr auto label_0 = built_text<put_row_label, 0>();
inline constexpr auto label_1 = built_text<put_row_label, 1>();
inline constexpr auto label_2 = built_text<put_row_label, 2>();
inline constexpr auto label_3 = built_text<put_row_label, 3>();
inline constexpr auto label_4 = built_text<put_row_label, 4>();
inline constexpr auto label_5 = built_text<put_row_label, 5>();
inline constexpr auto label_6 = built_text<put_row_label, 6>();
inline constexpr auto label_7 = built_text<put_row_label, 7>();

inline constexpr const char *row_labels[GRID_ROWS] = {label_0.s, label_1.s, label_2.s, label_3.s,
                                                      label_4.s, label_5.s, label_6.s, label_7.s};

// After the grid's columns every label and the blank of its row's line feed
// must fit on the screen's line.
constexpr bool row_labels_fit()
{
    for (const char *label : row_labels) {
        int columns = 0;
        attr_walk(label, attr_walk_on, [&](unsigned char) {
            ++columns;
            return true;
        });
        if (GRID_COLUMNS * CELL_WIDTH + columns + 1 > SCREEN_COLUMNS)
            return false;
    }
    return true;
}
static_assert(row_labels_fit(), "a row label too long for its line");

// One grid cell: the escape to attribute v, then v in decimal right-aligned
// in CELL_WIDTH columns, so the blanks show v's background too.
constexpr std::size_t put_grid_cell(char *out, std::size_t n, unsigned v)
{
    return put_number(out, put_select(out, n, v), v, static_cast<unsigned>(CELL_WIDTH));
}

// The chart from top to bottom, its terminator included, into out (or only
// counted); returns its length.
constexpr std::size_t build_chart(char *out)
{
    std::size_t n = 0;
    n = put_text(out, n, blank_line);
    n = put_text(out, n, blank_line);
    n = put_lines(out, n, banner_lines);
    n = put_text(out, n, blank_line);
    for (unsigned r = 0; r < GRID_ROWS; ++r) {
        for (unsigned k = 0; k < GRID_COLUMNS; ++k)
            n = put_grid_cell(out, n, r * GRID_COLUMNS + k);
        n = put_text(out, n, row_labels[r]);
        n = put_byte(out, put_select(out, n, 0x0F), '\n');
    }
    n = put_lines(out, n, legend_lines);
    n = put_text(out, n, blank_line);
    n = put_lines(out, n, note_lines);
    return put_byte(out, n, 0);
}

constexpr std::size_t CHART_SIZE = build_chart(nullptr);

struct chart_bytes {
    char s[CHART_SIZE];
};

constexpr chart_bytes make_chart()
{
    chart_bytes chart{};
    build_chart(chart.s);
    return chart;
}

// Compile-time checks of the whole string.

// The grid read back from s: after the lines above it, eight lines of
// sixteen cells, cell k of row r an escape to 16r + k and that number
// right-aligned in four columns without leading zeros, then the row's label
// and 0x0F for the line feed.  True when every line of the grid reads so.
constexpr bool grid_reads_back(const char *s, int lines_above)
{
    int line = 0;
    s = attr_walk(s, attr_walk_on,
                  [&](unsigned char c) { return c != '\n' || ++line < lines_above; });
    for (int r = 0; r < GRID_ROWS; ++r) {
        for (int k = 0; k < GRID_COLUMNS; ++k) {
            const int v = r * GRID_COLUMNS + k;
            if (static_cast<unsigned char>(*s++) != ATTR_ESCAPE ||
                static_cast<unsigned char>(*s++) != v)
                return false;
            int number = 0;
            bool seen_digit = false;
            for (int i = 0; i < CELL_WIDTH; ++i, ++s) {
                if (*s == ' ' && !seen_digit)
                    continue;
                if (*s < '0' || *s > '9' || (*s == '0' && !seen_digit && i != CELL_WIDTH - 1))
                    return false;
                seen_digit = true;
                number = number * 10 + (*s - '0');
            }
            if (!seen_digit || number != v)
                return false;
        }
        for (const char *label = row_labels[r]; *label != '\0';)
            if (*s++ != *label++)
                return false;
        if (static_cast<unsigned char>(*s++) != ATTR_ESCAPE || *s++ != 0x0F || *s++ != '\n')
            return false;
    }
    return true;
}

// The number of line feeds in the attributed string s.
constexpr int line_feeds(const char *s)
{
    int n = 0;
    attr_walk(s, attr_walk_on, [&](unsigned char c) {
        n += c == '\n';
        return true;
    });
    return n;
}

// The chart, in static storage: defined, and checked, in chart_string.cpp.
extern const chart_bytes chart_string;

#endif
