// The fixed texts of the chart: the banner box above the grid, the legend
// of the sixteen foreground colours below it and the note box at the
// bottom.  Each is an attributed string that carries its own colour changes
// and ends with a line feed.  The static_asserts at the end keep a slip in
// a text from building.
#ifndef CHART_TEXTS_H
#define CHART_TEXTS_H

#include <cstddef>

#include "../attr_text/attr_text.h"
#include "../attr_text/video.h"
#include "chart_build.h"

// The chart's shape, which the texts below are laid out to and the checks
// at the end hold them to; the grid, the platforms' pages and the tests
// take it from here and from chart.h's line count.
constexpr int GRID_ROWS = 8;          // one for each background colour
constexpr int GRID_COLUMNS = 16;      // one for each foreground colour
constexpr int BLANK_LINES_ABOVE = 2;  // the chart's first lines, before the banner
constexpr int CELL_WIDTH = 4;         // a grid cell: three digits and at least one blank
constexpr int LEGEND_BAR = 2;         // the bar of colour k: column CELL_WIDTH * k + LEGEND_BAR
constexpr int BANNER_LEFT = 15, BANNER_RIGHT = 56;  // the banner box's edges
constexpr int NOTE_LEFT = 10, NOTE_RIGHT = 63;      // the note box's edges

// The sixteen colours by number, as the row labels and the legend name
// them.
inline constexpr const char *COLOUR_NAMES[GRID_COLUMNS] = {
    "Black", "Blue",    "Green",    "Cyan",    "Red",    "Magenta",    "Brown",  "White",
    "Grey",  "Lt Blue", "Lt Green", "Lt Cyan", "Lt Red", "Lt Magenta", "Yellow", "Brt White"};

// The attribute colour k's labels and bars are drawn in: k on black, and
// black's own in bright white.
constexpr unsigned colour_attr(int k)
{
    return k == 0 ? 0x0F : static_cast<unsigned>(k);
}

// Appends colour k's name and, in brackets, number: "Cyan(48)".
constexpr std::size_t put_colour_label(char *out, std::size_t n, int k, unsigned number)
{
    for (const char *c = COLOUR_NAMES[k]; *c != '\0'; ++c)
        n = put_byte(out, n, static_cast<unsigned char>(*c));
    n = put_byte(out, n, '(');
    return put_byte(out, put_number(out, n, number), ')');
}

// The first byte of a piece below, e.g. GLYPH_V, for the texts that
// are built.
constexpr unsigned char glyph(const char *piece)
{
    return static_cast<unsigned char>(piece[0]);
}

// The fixed texts are laid out by hand, a piece of the chart to a line.
// clang-format off

// Pieces of the texts.  Every piece is a literal of its own, so that a hex
// escape never runs on into a following letter or digit.
#define SEL(a) "\xFF" a  // an escape selecting attribute a, e.g. SEL("\x1F")
static_assert(static_cast<unsigned char>(SEL("")[0]) == ATTR_ESCAPE, "SEL's byte is the escape");
#define BOX_TL "\xDA"    // code page 437 box drawing
#define BOX_TR "\xBF"
#define BOX_BL "\xC0"
#define BOX_BR "\xD9"
#define BOX_V "\xB3"
#define BOX_H "\xC4"
#define BOX_H4 BOX_H BOX_H BOX_H BOX_H
#define BOX_H10 BOX_H4 BOX_H4 BOX_H BOX_H
#define BOX_H40 BOX_H10 BOX_H10 BOX_H10 BOX_H10
#define BLANKS5 "     "
#define BLANKS10 BLANKS5 BLANKS5
#define BLANKS15 BLANKS10 BLANKS5
#define BLANKS40 BLANKS10 BLANKS10 BLANKS10 BLANKS10

constexpr unsigned char GLYPH_V = glyph(BOX_V), GLYPH_BL = glyph(BOX_BL), GLYPH_H = glyph(BOX_H);

// Written between the pieces of the chart.
inline constexpr char blank_line[] = SEL("\x0F") "\n";

// Borders bright white on blue (0x1F), texts yellow on blue (0x1E); the box
// spans columns BANNER_LEFT to BANNER_RIGHT.
inline constexpr char banner_1[] =
    BLANKS15 SEL("\x1F") BOX_TL BOX_H40 BOX_TR SEL("\x0F") "\n";
inline constexpr char banner_2[] =
    BLANKS15 SEL("\x1F") BOX_V " " SEL("\x1E") "    "
    "Brastovellimquorindefexipulnat" SEL("\x1F") BLANKS5 BOX_V SEL("\x0F") "\n";
inline constexpr char banner_3[] =
    BLANKS15 SEL("\x1F") BOX_V BLANKS40 BOX_V SEL("\x0F") "\n";
// How a number of the grid is made up; exactly 36 characters.
#define BANNER_HINT "Value = background x 16 + foreground"
static_assert(sizeof BANNER_HINT - 1 == 36, "the hint must fill its row");
inline constexpr char banner_4[] =
    BLANKS15 SEL("\x1F") BOX_V SEL("\x1E") "  " BANNER_HINT "  " SEL("\x1F") BOX_V
    SEL("\x0F") "\n";
inline constexpr char banner_5[] =
    BLANKS15 SEL("\x1F") BOX_BL BOX_H40 BOX_BR SEL("\x0F") "\n";

inline constexpr const char *banner_lines[5] = {banner_1, banner_2, banner_3,
                                                banner_4, banner_5};

// clang-format on

// The legend: the bar of foreground colour k stands in column
// CELL_WIDTH * k + LEGEND_BAR, under cell k of the grid, in colour_attr(k);
// its label, a corner and the colour's name and number, hangs from the
// same column.  The labels step up from the bottom row, four to a row; a
// bar stands in every row above its label where no earlier label's text
// covers its column.  Blanks take the attribute drawn last, and the first
// run of a row selects nothing: its blanks take the attribute the row
// before ended in.
constexpr int LEGEND_ROWS = 5;

// The row (from 0, the bars' row) of colour k's label.
constexpr int legend_label_row(int k)
{
    return LEGEND_ROWS - 1 - k % (LEGEND_ROWS - 1);
}

// One exception, kept as the chart has always drawn it: in row 3 the
// blanks where colour 3's bar stood are selected in colour 3's attribute
// rather than left in the one before; on black both show the same.
constexpr int LEGEND_RESELECT_ROW = 3, LEGEND_RESELECT_COLOUR = 3;

constexpr std::size_t put_legend_row(char *out, std::size_t n, int row)
{
    int column = 0;  // the columns drawn so far
    for (; column < LEGEND_BAR; ++column)
        n = put_byte(out, n, ' ');
    for (int k = 0; k < GRID_COLUMNS; ++k) {
        const int at = CELL_WIDTH * k + LEGEND_BAR;
        const bool bar = legend_label_row(k) > row;
        const bool label = legend_label_row(k) == row;
        if (at < column ||
            !(bar || label || (row == LEGEND_RESELECT_ROW && k == LEGEND_RESELECT_COLOUR)))
            continue;
        for (; column < at; ++column)
            n = put_byte(out, n, ' ');
        n = put_select(out, n, colour_attr(k));
        if (bar) {
            n = put_byte(out, n, GLYPH_V);
            ++column;
        } else if (label) {
            const std::size_t end =
                put_colour_label(out, put_byte(out, n, GLYPH_BL), k, static_cast<unsigned>(k));
            column += static_cast<int>(end - n);
            n = end;
        }
    }
    return put_byte(out, n, '\n');
}

inline constexpr auto legend_1 = built_text<put_legend_row, 0>();
inline constexpr auto legend_2 = built_text<put_legend_row, 1>();
inline constexpr auto legend_3 = built_text<put_legend_row, 2>();
inline constexpr auto legend_4 = built_text<put_legend_row, 3>();
inline constexpr auto legend_5 = built_text<put_legend_row, 4>();

inline constexpr const char *legend_lines[LEGEND_ROWS] = {legend_1.s, legend_2.s, legend_3.s,
                                                          legend_4.s, legend_5.s};

// clang-format off

// The box spans columns NOTE_LEFT to NOTE_RIGHT.
inline constexpr char note_1[] =
    BLANKS10 SEL("\x1F") BOX_TL BOX_H40 BOX_H10 BOX_H BOX_H BOX_TR SEL("\x0F") "\n";
inline constexpr char note_2[] =
    BLANKS10 SEL("\x1F") BOX_V SEL("\x1E") "  "
    "Note: For flashing colors add 128 to the number" " " SEL("\x1F") "  " BOX_V
    SEL("\x0F") "\n";
inline constexpr char note_3[] =
    BLANKS10 SEL("\x1F") BOX_BL BOX_H40 BOX_H10 BOX_H BOX_H BOX_BR SEL("\x0F") "\n";

inline constexpr const char *note_lines[3] = {note_1, note_2, note_3};

// clang-format on

#undef SEL
#undef BOX_TL
#undef BOX_TR
#undef BOX_BL
#undef BOX_BR
#undef BOX_V
#undef BOX_H
#undef BOX_H4
#undef BOX_H10
#undef BOX_H40
#undef BLANKS5
#undef BLANKS10
#undef BLANKS15
#undef BLANKS40
#undef BANNER_HINT

// Compile-time checks of the texts.

// Columns drawn on the last line of s, before its line feed; -1 when a line
// of s (counting the blank its line feed leaves) needs more than
// SCREEN_COLUMNS columns or s does not end with a line feed.
constexpr int drawn_columns(const char *s)
{
    int column = 0;
    int last = -1;
    bool too_wide = false;
    attr_walk(s, attr_walk_on, [&](unsigned char c) {
        if (c == '\n') {
            too_wide = column + 1 > SCREEN_COLUMNS;
            last = column;
            column = 0;
        } else {
            ++column;
            last = -1;
        }
        return !too_wide;
    });
    return too_wide ? -1 : last;
}

// True when every bar and label corner of the legend row s stands in the
// column of its colour k, CELL_WIDTH * k + LEGEND_BAR, drawn in
// colour_attr(k).
constexpr bool legend_aligned(const char *s)
{
    int column = 0;
    int attr = -1;  // the attribute the row before ended in
    bool aligned = true;
    attr_walk(
        s,
        [&](unsigned char a) {
            attr = a;
            return true;
        },
        [&](unsigned char c) {
            if (c == GLYPH_V || c == GLYPH_BL) {
                const int k = (column - LEGEND_BAR) / CELL_WIDTH;
                aligned = column >= LEGEND_BAR && (column - LEGEND_BAR) % CELL_WIDTH == 0 &&
                          attr == static_cast<int>(colour_attr(k));
            }
            ++column;
            return aligned;
        });
    return aligned;
}

// True when s is one line of the screen's width: every escape with its
// attribute byte, and the one line feed its last byte.  A 0x00 inside a
// text ends it before its line feed; an escape cut off by the terminator
// reads past the array, which no constant expression may, so that fails to
// build too.
constexpr bool is_one_line(const char *s)
{
    int feeds = 0;
    bool ends_in_feed = false;
    attr_walk(
        s,
        [&](unsigned char) {
            ends_in_feed = false;
            return true;
        },
        [&](unsigned char c) {
            feeds += c == '\n';
            ends_in_feed = c == '\n';
            return true;
        });
    return feeds == 1 && ends_in_feed && drawn_columns(s) >= 0;
}

// True when test(text) holds for each of the texts.
template <std::size_t N, typename Test>
constexpr bool every_text(const char *const (&texts)[N], Test test)
{
    for (const char *text : texts)
        if (!test(text))
            return false;
    return true;
}

// A name is drawn as it is: not empty, no escape or line feed in it.
constexpr bool names_drawable()
{
    for (const char *name : COLOUR_NAMES) {
        if (*name == '\0')
            return false;
        for (; *name != '\0'; ++name)
            if (static_cast<unsigned char>(*name) == ATTR_ESCAPE || *name == '\n')
                return false;
    }
    return true;
}

static_assert(names_drawable(), "a colour name empty, or with an escape or a line feed in it");
static_assert(is_one_line(blank_line) && every_text(banner_lines, is_one_line) &&
                  every_text(legend_lines, is_one_line) && every_text(note_lines, is_one_line),
              "a text not one line: a 0x00 inside, a line feed lost or doubled, or too wide");

// The column of the first byte of s that is not a blank; -1 for none.
constexpr int first_glyph_column(const char *s)
{
    int column = 0;
    int found = -1;
    attr_walk(s, attr_walk_on, [&](unsigned char c) {
        if (c != ' ') {
            found = column;
            return false;
        }
        ++column;
        return true;
    });
    return found;
}

// True when every row of a box starts in its left edge and ends in its
// right edge.
template <std::size_t N>
constexpr bool box_lines_up(const char *const (&rows)[N], int left, int right)
{
    for (const char *row : rows)
        if (first_glyph_column(row) != left || drawn_columns(row) != right + 1)
            return false;
    return true;
}

static_assert(box_lines_up(banner_lines, BANNER_LEFT, BANNER_RIGHT),
              "a banner row off the box's edges");
static_assert(box_lines_up(note_lines, NOTE_LEFT, NOTE_RIGHT), "a note row off the box's edges");
static_assert(drawn_columns(blank_line) == 0, "a blank line draws nothing");
static_assert(drawn_columns(legend_lines[1]) == 76, "the widest legend row ends in column 75");

static_assert(every_text(legend_lines, legend_aligned),
              "a legend bar or label stands off its colour's column");

#endif
