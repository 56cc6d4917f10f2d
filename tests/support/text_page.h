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

// Every cell, glyph and attribute, and the cursor: empty when the model
// and the page agree, else the first few differences.  With
// unwritten_background_only, a cell no video call wrote (blank since the
// start, or scrolled in) need only be a blank in the model's background
// and blink bit: for a terminal that erases in its own foreground.
std::string page_differences(const screen_model &model, const text_page &page,
                             bool unwritten_background_only = false);

#endif
