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
#include <iterator>

#include "../attr_text/attr_text.h"
#include "chart_texts.h"

constexpr int GRID_ROWS = 8;
constexpr int GRID_COLUMNS = 16;
// Above the grid: two blank lines, the banner, one blank line.
constexpr int LINES_ABOVE_GRID = BLANK_LINES_ABOVE + static_cast<int>(std::size(banner_lines)) + 1;

// Each label is drawn in the foreground colour that has the number of the
// row's background colour, on black; black's own is bright white.
#define ROW_LABEL(attr, name) "\xFF" attr "\xC4\xC4\xC4\xC4" name
inline constexpr char label_0[] = ROW_LABEL("\x0F", "Black(0)");
inline constexpr char label_1[] = ROW_LABEL("\x01", "Blue(16)");
inline constexpr char label_2[] = ROW_LABEL("\x02", "Green(32)");
inline constexpr char label_3[] = ROW_LABEL("\x03", "Cyan(48)");
inline constexpr char label_4[] = ROW_LABEL("\x04", "Red(64)");
inline constexpr char label_5[] = ROW_LABEL("\x05", "Magenta(80)");
inline constexpr char label_6[] = ROW_LABEL("\x06", "Brown(96)");
inline constexpr char label_7[] = ROW_LABEL("\x07", "White(112)");
#undef ROW_LABEL

inline constexpr const char *row_labels[GRID_ROWS] = {label_0, label_1, label_2, label_3,
                                                      label_4, label_5, label_6, label_7};

// A label starts with its escape; after the grid's 64 columns its text and
// the blank of the row's line feed must fit on an 80-column line.
template <std::size_t N>
constexpr bool is_row_label(const char (&s)[N])
{
    return is_attr_string(s) && static_cast<unsigned char>(s[0]) == ATTR_ESCAPE &&
           static_cast<std::size_t>(GRID_COLUMNS * CELL_WIDTH) + (N - 3) + 1 <= SCREEN_COLUMNS;
}
static_assert(is_row_label(label_0) && is_row_label(label_1) && is_row_label(label_2) &&
                  is_row_label(label_3) && is_row_label(label_4) && is_row_label(label_5) &&
                  is_row_label(label_6) && is_row_label(label_7),
              "a row label too long or without its colour");

// Appends byte c at out[n] (out may be null: then only counts); returns
// n + 1.
constexpr std::size_t put_byte(char *out, std::size_t n, unsigned c)
{
    if (out != nullptr)
        out[n] = static_cast<char>(c);
    return n + 1;
}

// Appends the attributed string s without its terminator.
constexpr std::size_t put_text(char *out, std::size_t n, const char *s)
{
    attr_walk(
        s,
        [&](unsigned char attr) {
            n = put_byte(out, put_byte(out, n, ATTR_ESCAPE), attr);
            return true;
        },
        [&](unsigned char c) {
            n = put_byte(out, n, c);
            return true;
        });
    return n;
}

template <std::size_t N>
constexpr std::size_t put_lines(char *out, std::size_t n, const char *const (&lines)[N])
{
    for (const char *line : lines)
        n = put_text(out, n, line);
    return n;
}

// One grid cell: the escape to attribute v, then v in decimal right-aligned
// in CELL_WIDTH columns, so the blanks show v's background too.
constexpr std::size_t put_grid_cell(char *out, std::size_t n, unsigned v)
{
    n = put_byte(out, n, ATTR_ESCAPE);
    n = put_byte(out, n, v);
    unsigned digits = 1;
    for (unsigned rest = v / 10; rest != 0; rest /= 10)
        ++digits;
    for (unsigned i = digits; i < CELL_WIDTH; ++i)
        n = put_byte(out, n, ' ');
    unsigned place = 1;
    for (unsigned i = 1; i < digits; ++i)
        place *= 10;
    for (; place != 0; place /= 10)
        n = put_byte(out, n, '0' + v / place % 10);
    return n;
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
        n = put_byte(out, n, ATTR_ESCAPE);
        n = put_byte(out, n, 0x0F);
        n = put_byte(out, n, '\n');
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
