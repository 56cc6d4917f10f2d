/*
 * Walks a row once, left to right, tracking the colours in force so that an SGR goes out only
 * where they change.
 */
#include "vt_file_form.h"

#include <cstring>

#include "vt_encode.h"

namespace {

constexpr int DEFAULT_COLOURS = -1;
// Differs from DEFAULT_COLOURS, so a row that starts with an unwritten cell still opens with a
// reset.
constexpr int NONE_YET = -2;

}  // namespace

std::size_t vt_file_line(const screen_model &page, int row, char *out)
{
    const screen_cell *cells = &screen_at(page, row, 0);
    int end = page.columns < SCREEN_COLUMNS ? page.columns : SCREEN_COLUMNS;
    while (end > 0 && !cells[end - 1].written)
        --end;
    char *p = out;
    int in_force = NONE_YET;
    for (int c = 0; c < end; ++c) {
        const screen_cell &cell = cells[c];
        if (!cell.written) {
            if (in_force != DEFAULT_COLOURS)
                p += vt_put(p, "\033[0m");
            in_force = DEFAULT_COLOURS;
            *p++ = ' ';
            continue;
        }
        // At most 13 bytes here and 3 of glyph: the 16 per column in VT_LINE_MAX.
        if (in_force != cell.attr)
            p += vt_sgr(cell.attr, p);
        in_force = cell.attr;
        p += cp437_utf8(cell.ch, p);
    }
    // A row with nothing written is these five bytes alone.
    return static_cast<std::size_t>(p - out) + vt_put(p, "\033[0m\n");
}
