// A PC text page as the hardware holds it, a character byte and an
// attribute byte per cell (B800:0000 on a PC, /dev/vcsa on Linux), with
// its cursor, read back from a real machine and compared with the model.
#ifndef TEXT_PAGE_H
#define TEXT_PAGE_H

#include <string>

#include "../../attr_text/model/screen_model.h"

struct text_page {
    unsigned char cells[SCREEN_ROWS * SCREEN_COLUMNS * 2];  // character, attribute
    int row, column;
};

// The order of the cursor's two bytes where a page is sent: DUMP.COM's and
// the bare boot sector's row first, the BIOS data area's (0450h) and
// /dev/vcsa's column first.
enum cursor_order { ROW_THEN_COLUMN, COLUMN_THEN_ROW };

// The page whose cells stand in data from byte cells_at on, its cursor's
// two bytes from cursor_at on, in order; false where data is too short.
bool text_page_read(const std::string &data, std::size_t cells_at, std::size_t cursor_at,
                    cursor_order order, text_page *page);

// Every cell, glyph and attribute, and the cursor: empty when the model
// and the page agree, else the first few differences.  With
// unwritten_background_only, a cell no video call wrote (blank since the
// start, or scrolled in) need only be a blank in the model's background
// and blink bit: for a terminal that erases in its own foreground.
std::string page_differences(const screen_model &model, const text_page &page,
                             bool unwritten_background_only = false);

#endif
