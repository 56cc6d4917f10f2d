// An in-memory PC text page that carries out the BIOS video services: what
// the writer relies on from function 09h and 0Eh, including wrapping past
// the last column and scrolling at the bottom.  The tests draw on it, 80x25
// as a PC's, and then read its cells; the Windows console platform draws
// on it as on a page of the console's buffer, which may be wider; and both
// programs draw the file form's page on it.
#ifndef SCREEN_MODEL_H
#define SCREEN_MODEL_H

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;
// The largest page it holds: room for a narrow console's whole buffer in
// the tests.
constexpr int MODEL_ROWS = 128;
constexpr int MODEL_COLUMNS = 1024;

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

struct screen_model {
    screen_cell cells[MODEL_ROWS][MODEL_COLUMNS];
    int rows, columns;  // the page's size
    int row;
    int column;
    int bells;
    int scrolls;  // how often the page scrolled up since it was cleared
    bios_rules rules;
};

extern screen_model screen;

// When set, told of every scroll of the page once the new last row is
// filled, so that a platform that keeps something beside the cells moves
// it along.
extern void (*screen_scrolled)();

// An 80x25 page of blanks in attribute 0x07, as after CLS, that no call
// has written, the cursor at (row, column) and the IBM rules.
void screen_clear(int row, int column);

// The same for a page of rows x columns (at most MODEL_ROWS x MODEL_COLUMNS).
void screen_clear_page(int rows, int columns, int row, int column);

// The two BIOS operations on the page (the platform functions of video.h
// that the tests link call these).
void model_write_char_attr(unsigned char ch, unsigned char attr);
void model_teletype_char(unsigned char ch);

// Whether a teletype of ch takes the cursor off its row: a line feed, or a
// byte that draws into the last column (a tab as many cells as its rule
// draws).
bool model_leaves_row(unsigned char ch);

// Sets a cell as a program before the chart would have left it.
void screen_put(int row, int column, unsigned char ch, unsigned char attr);

#endif
