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

// The chart's shape, which the texts below are laid out to and the checks
// at the end hold them to; the grid, the platforms' pages and the tests
// take it from here and from chart.h's line count.
constexpr int BLANK_LINES_ABOVE = 2;  // the chart's first lines, before the banner
constexpr int CELL_WIDTH = 4;         // a grid cell: three digits and at least one blank
constexpr int LEGEND_BAR = 2;         // the bar of colour k: column CELL_WIDTH * k + LEGEND_BAR
constexpr int BANNER_LEFT = 15, BANNER_RIGHT = 56;  // the banner box's edges
constexpr int NOTE_LEFT = 10, NOTE_RIGHT = 63;      // the note box's edges

// The texts are laid out by hand, a piece of the chart to a line.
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
#define BAR3 BOX_V "   "  // a legend bar and the blanks up to the next one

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

// The bar of foreground colour k stands in column 4k + 2, under cell k of
// the grid, in that colour on black (colour 0 in bright white).  Each label
// hangs from its bar's column; the labels step up from the bottom row.  The
// first run of a row selects nothing: its blanks take the attribute the row
// before ended in.
inline constexpr char legend_1[] =
    "  " SEL("\x0F") BAR3 SEL("\x01") BAR3 SEL("\x02") BAR3 SEL("\x03") BAR3
    SEL("\x04") BAR3 SEL("\x05") BAR3 SEL("\x06") BAR3 SEL("\x07") BAR3
    SEL("\x08") BAR3 SEL("\x09") BAR3 SEL("\x0A") BAR3 SEL("\x0B") BAR3
    SEL("\x0C") BAR3 SEL("\x0D") BAR3 SEL("\x0E") BAR3 SEL("\x0F") BOX_V "\n";
inline constexpr char legend_2[] =
    "  " SEL("\x0F") BAR3 SEL("\x01") BAR3 SEL("\x02") BAR3
    SEL("\x03") BOX_BL "Cyan(3)" SEL("\x05") BAR3 SEL("\x06") BAR3
    SEL("\x07") BOX_BL "White(7)" "   " SEL("\x0A") BAR3
    SEL("\x0B") BOX_BL "Lt Cyan(11)" SEL("\x0E") BAR3
    SEL("\x0F") BOX_BL "Brt White(15)" "\n";
inline constexpr char legend_3[] =
    "  " SEL("\x0F") BAR3 SEL("\x01") BAR3
    SEL("\x02") BOX_BL "Green(2)" "   " SEL("\x05") BAR3
    SEL("\x06") BOX_BL "Brown(6)" "   " SEL("\x09") BAR3
    SEL("\x0A") BOX_BL "Lt Green(10)" "   " SEL("\x0E") BOX_BL "Yellow(14)" "\n";
inline constexpr char legend_4[] =
    "  " SEL("\x0F") BAR3 SEL("\x01") BOX_BL "Blue(1)" SEL("\x03") "    "
    SEL("\x04") BAR3 SEL("\x05") BOX_BL "Magenta(5)" " " SEL("\x08") BAR3
    SEL("\x09") BOX_BL "Lt Blue(9)" " " SEL("\x0C") BAR3
    SEL("\x0D") BOX_BL "Lt Magenta(13)" "\n";
inline constexpr char legend_5[] =
    "  " SEL("\x0F") BOX_BL "Black(0)" "       " SEL("\x04") BOX_BL "Red(4)"
    "         " SEL("\x08") BOX_BL "Grey(8)" "        "
    SEL("\x0C") BOX_BL "Lt Red(12)" "\n";

inline constexpr const char *legend_lines[5] = {legend_1, legend_2, legend_3,
                                                legend_4, legend_5};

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
#undef BAR3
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
// column of its colour k, CELL_WIDTH * k + LEGEND_BAR, drawn in attribute
// k (0x0F for colour 0).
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
            if (c == 0xB3 || c == 0xC0) {
                const int k = (column - LEGEND_BAR) / CELL_WIDTH;
                aligned = column >= LEGEND_BAR && (column - LEGEND_BAR) % CELL_WIDTH == 0 &&
                          attr == (k == 0 ? 0x0F : k);
            }
            ++column;
            return aligned;
        });
    return aligned;
}

static_assert(is_attr_string(blank_line) && is_attr_string(banner_1) && is_attr_string(banner_2) &&
                  is_attr_string(banner_3) && is_attr_string(banner_4) &&
                  is_attr_string(banner_5) && is_attr_string(legend_1) &&
                  is_attr_string(legend_2) && is_attr_string(legend_3) &&
                  is_attr_string(legend_4) && is_attr_string(legend_5) && is_attr_string(note_1) &&
                  is_attr_string(note_2) && is_attr_string(note_3),
              "an escape without its attribute byte, or a 0x00 inside a text");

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
static_assert(drawn_columns(legend_1) == 63 && drawn_columns(legend_2) == 76 &&
                  drawn_columns(legend_3) == 69 && drawn_columns(legend_4) == 69 &&
                  drawn_columns(legend_5) == 61,
              "a legend row has lost or gained a column");

// True when every legend row's bars and labels stand in their colours'
// columns.
template <std::size_t N>
constexpr bool legend_lines_up(const char *const (&rows)[N])
{
    for (const char *row : rows)
        if (!legend_aligned(row))
            return false;
    return true;
}

static_assert(legend_lines_up(legend_lines),
              "a legend bar or label stands off its colour's column");

#endif
