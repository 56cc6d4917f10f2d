// An in-memory PC text page that carries out the BIOS video services: what
// the writer relies on from function 09h and 0Eh, including wrapping past
// the last column and scrolling at the bottom.  The tests draw on it, 80x25
// as a PC's, and then read its cells; the Windows and UEFI platforms draw
// on it as on a page of their console, which may be wider; and the file
// form is a page of it.
#ifndef SCREEN_MODEL_H
#define SCREEN_MODEL_H

#include <cstddef>

#include "../video.h"

// The attribute of the blanks a BIOS clears a page to (CLS) and, under
// FILL_07, scrolls in: light grey on black.
constexpr unsigned char SCROLL_FILL_ATTR = 0x07;

struct screen_cell {
    unsigned char ch;
    unsigned char attr;
    bool written;  // set by a video call or screen_fill; false after a scroll
};

// The two points on which the teletype of video BIOSes differs, each rule
// named for what it does.  Which BIOS follows which the tests measure with
// a probe on each BIOS they run on (DOSBox's, SeaVGABIOS, the LGPL VGA
// BIOS).
enum scroll_fill {
    // The new row takes the attribute of the cell under the cursor, read
    // once the cursor stands on the last row (after a wrap, in column 0):
    // the rule of IBM's BIOS, which the writer relies on, and the LGPL
    // VGA BIOS's, measured.
    FILL_FROM_CURSOR,
    // The new row is blanks in 07h, whatever was under the cursor
    // (DOSBox, SeaVGABIOS).
    FILL_07,
};

enum tab_rule {
    // 0x09 is drawn as its glyph like any other byte: IBM's BIOS acts on
    // BEL, BS, LF and CR only (SeaVGABIOS, measured).
    TAB_GLYPH,
    // 0x09 moves on to the next multiple of 8 columns by drawing blanks
    // that keep their cells' attributes (DOSBox).
    TAB_TO_STOP,
    // 0x09 draws such blanks for as long as the cursor then stands on a
    // multiple of 8: one blank, or two from column 7 (the LGPL VGA BIOS,
    // whose tab loop tests the wrong way round).
    TAB_OFF_STOP,
};

struct bios_rules {
    scroll_fill fill;
    tab_rule tab;
};

constexpr bios_rules RULES_IBM = {FILL_FROM_CURSOR, TAB_GLYPH};

// A page: its cells are its owner's storage, rows x columns of them, row
// by row, so that each program holds the page it needs.
struct screen_model {
    screen_cell *cells;
    int rows, columns;  // the page's size
    int row;
    int column;
    int bells;
    int scrolls;  // how often the page scrolled up since it was cleared
    bios_rules rules;
};

inline screen_cell &screen_at(screen_model &m, int row, int column)
{
    return m.cells[static_cast<std::ptrdiff_t>(row) * m.columns + column];
}

inline const screen_cell &screen_at(const screen_model &m, int row, int column)
{
    return m.cells[static_cast<std::ptrdiff_t>(row) * m.columns + column];
}

// Makes m a page of rows x columns blanks in 07h, as after CLS, that no
// call has written, on the cells given (at least rows x columns of them),
// the cursor at (row, column) and IBM's rules.
void screen_clear(screen_model *m, screen_cell *cells, int rows, int columns, int row, int column);

// The two BIOS operations on the page.  The teletype returns how often the
// page scrolled up (0 or 1), for an owner that keeps something beside the
// cells to move it along.
void screen_write_char_attr(screen_model *m, unsigned char ch, unsigned char attr);
int screen_teletype(screen_model *m, unsigned char ch);

// Whether a teletype of ch takes the cursor off its row: a line feed, or a
// byte that draws into the last column (a tab as many cells as its rule
// draws).
bool screen_leaves_row(const screen_model &m, unsigned char ch);

// Sets a cell as a program before the chart would have left it.
void screen_put(screen_model *m, int row, int column, unsigned char ch, unsigned char attr);

#endif
