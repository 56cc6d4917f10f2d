// libvterm as the tests' terminal: the terminal library that vim's and
// neovim's terminals, among others, are built on.  A page is fed the bytes
// a terminal would get; its cells are then read back and compared with the
// screen model's.
#ifndef TERM_PAGE_H
#define TERM_PAGE_H

#include <string>
#include <string_view>

#include <vterm.h>

#include "../../attr_text/model/screen_model.h"

struct term_page {
    VTerm *vt;
    VTermScreen *screen;
    int rows, columns;
    int bells;

    // Cleared, the cursor at 0,0, taking UTF-8.
    explicit term_page(int width = SCREEN_COLUMNS, int height = SCREEN_ROWS);
    ~term_page();
    term_page(const term_page &) = delete;
    term_page &operator=(const term_page &) = delete;
};

void term_feed(term_page *t, std::string_view bytes);

struct term_cell {
    char32_t ch;  // 0 where nothing was drawn or a scroll erased
    int attr;     // the PC attribute; -1 where a colour is the default
    int bg;       // the PC background colour 0-7; -1 the default
};

term_cell term_cell_at(const term_page &t, int row, int column);
void term_cursor(const term_page &t, int *row, int *column);

// True when the terminal draws in its default colours, without blink.
bool term_default_rendition(const term_page &t);

// Where the terminal differs from the model: every cell the model says a
// program wrote must have its glyph and attribute; every other cell, the
// columns past the model's 80 too, must hold no glyph but a blank, and
// where the model filled it in another attribute than the cleared page's
// 0x07 (a scrolled-in row), its background, which a terminal that erases in
// the current background shows; and the cursor.  Empty when they agree;
// else the first few differences.
// filled_backgrounds false leaves the filled cells' backgrounds out, for a
// page read back from a terminal that does not report them.
std::string term_differences(const screen_model &model, const term_page &t,
                             bool filled_backgrounds = true);

// Where a terminal draws the cursor in its cell's colours, the cell under
// the model's cursor must be in the model's attribute, foreground too, even
// where a scroll filled it; empty when it is.
std::string term_cursor_cell_differs(const screen_model &model, const term_page &t);

// Every cell and the cursor alike; empty when they are.
std::string term_pages_differ(const term_page &a, const term_page &b);

// The bytes as a tty with ONLCR set passes them on: LF as CR LF.
std::string with_onlcr(std::string_view bytes);

#endif
