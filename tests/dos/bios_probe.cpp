#include "bios_probe.h"

#include "../../attr_text/video.h"

void probe_bios_rules()
{
    // A line feed on the last row, from a cell in 1Eh: the new row in 1Eh
    // (the cell under the cursor) or in 07h.
    write_char_attr(' ', 0x1E);
    teletype_char('\n', 0x1E);
    // Back to column 0, painted 5Eh, along the row to its last cell,
    // painted 2Fh, and a glyph there: the wrap scrolls, and the new row
    // takes 5Eh (the cell under the cursor once it has wrapped to column
    // 0), 2Fh (the cell the glyph went to) or 07h.
    teletype_char('\r', 0x1E);
    write_char_attr(' ', 0x5E);
    for (int i = 0; i < 79; ++i)
        teletype_char('a', 0x5E);
    write_char_attr(' ', 0x2F);
    teletype_char('B', 0x2F);
    // A tab at column 0 of the new row, and one at column 7: glyphs, or
    // blanks to the next multiple of 8, or blanks while on one.
    write_char_attr(' ', 0x3F);
    teletype_char('\t', 0x3F);
    teletype_char('T', 0x3F);
    teletype_char('\r', 0x3F);
    for (int i = 0; i < 7; ++i)
        teletype_char('c', 0x3F);
    teletype_char('\t', 0x3F);
    teletype_char('T', 0x3F);
}
