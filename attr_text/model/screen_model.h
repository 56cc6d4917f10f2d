// An in-memory 80x25 PC text page that stands in for the BIOS video
// services: it does what the writer relies on from function 09h and 0Eh,
// including wrapping past the last column and scrolling at the bottom.
// The tests draw on it and then read its cells.
#ifndef SCREEN_MODEL_H
#define SCREEN_MODEL_H

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;

struct screen_cell {
    unsigned char ch;
    unsigned char attr;
    bool written;  // set by a video call or screen_fill; false after a scroll
};

// Whose teletype the model follows where BIOSes differ.
enum bios_rules {
    // IBM: a scroll fills the new row in the attribute of the cell under
    // the cursor; 0x09 is drawn as a glyph like any other byte.
    RULES_IBM,
    // DOSBox 0.74: a scroll fills the new row in 0x07; 0x09 moves on to the
    // next multiple of 8 columns by drawing blanks that keep their cells'
    // attributes.
    RULES_DOSBOX,
};

struct screen_model {
    screen_cell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int row;
    int column;
    int bells;
    bios_rules rules;
};

extern screen_model screen;

// When set, told of every video call before the model carries it out, so
// a test can send the same calls to another platform.
enum video_call { CALL_WRITE_CHAR_ATTR, CALL_TELETYPE_CHAR };
extern void (*screen_observer)(video_call call, unsigned char ch, unsigned char attr);

// A page of blanks in attribute 0x07, as after CLS, that no call has
// written, the cursor at (row, column) and the IBM rules.
void screen_clear(int row, int column);

// Sets a cell as a program before the chart would have left it.
void screen_put(int row, int column, unsigned char ch, unsigned char attr);

#endif
