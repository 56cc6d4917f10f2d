// A small terminal emulator for the tests: an 80x25 page fed with the bytes
// a terminal would receive, following xterm's rules for the sequences the
// terminal platform sends (and tmux's capture-pane prints), so its cells
// can be compared with the screen model's.
#ifndef VT_SCREEN_H
#define VT_SCREEN_H

#include <string>
#include <string_view>

#include "../../attr_text/model/screen_model.h"

struct vt_cell {
    char32_t ch;
    int fg;  // PC colour 0-15, -1 for the terminal's default
    int bg;  // PC colour 0-7, -1 for the terminal's default
    bool blink;
    bool written;  // a glyph was drawn here (not filled by a scroll)
};

struct vt_screen {
    vt_cell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int row, column;
    bool wrap_pending;  // a glyph went into the last column
    int fg, bg;
    bool blink;
    int saved_row, saved_column, saved_fg, saved_bg;
    bool saved_wrap, saved_blink;
    int bells;
    bool newline_mode;  // LF also returns to column 0, as in a capture
    std::string error;  // the first byte sequence it did not understand
    // partial input carried from one feed to the next
    std::string pending;
};

void vt_reset(vt_screen *vt, int row, int column);
void vt_feed(vt_screen *vt, std::string_view bytes);

// The PC attribute of a cell drawn in PC colours, -1 for default colours.
int vt_attr(const vt_cell &cell);

// Cells where the terminal differs from the model: for every cell the
// model says a program wrote, glyph, foreground, background and blink must
// agree; every other cell must hold no glyph but a blank.  Also the
// cursor.  Empty when they agree; else the first few differences.
std::string screen_differences(const screen_model &model, const vt_screen &vt);

#endif
