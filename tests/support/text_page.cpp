/*
 * Lifts a text page out of a received byte string and compares it with the screen model.
 * text_page_read fills a text_page with the cells and the cursor; page_differences collects the
 * cells that disagree in a cell_differences, then adds a line for the cursor.
 */
#include "text_page.h"

#include "cell_differences.h"

bool text_page_read(const std::string &data, std::size_t cells_at, std::size_t cursor_at,
                    cursor_order order, text_page *page)
{
    // Both ranges are checked before anything is stored, so page is unchanged when this returns
    // false.
    if (data.size() < cells_at + sizeof page->cells || data.size() < cursor_at + 2)
        return false;
    // Plain char may be signed, and 0xB3 would then come out negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    for (std::size_t i = 0; i < sizeof page->cells; ++i)
        page->cells[i] = byte(cells_at + i);
    const int first = byte(cursor_at), second = byte(cursor_at + 1);
    page->row = order == ROW_THEN_COLUMN ? first : second;
    page->column = order == ROW_THEN_COLUMN ? second : first;
    return true;
}

std::string page_differences(const screen_model &model, const text_page &page,
                             bool unwritten_background_only)
{
    cell_differences cells;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const screen_cell &m = screen_at(model, r, c);
            const unsigned char ch = page.cells[(r * SCREEN_COLUMNS + c) * 2];
            const unsigned char attr = page.cells[(r * SCREEN_COLUMNS + c) * 2 + 1];
            // 0xF0 keeps the background and blink bits: an unwritten cell the model has in 0x07
            // may be a blank in 0x0A, but not in 0x17.
            const bool same = unwritten_background_only && !m.written
                                  ? ch == ' ' && (attr & 0xF0) == (m.attr & 0xF0)
                                  : m.ch == ch && m.attr == attr;
            if (same)
                continue;
            cells.note(r, c, "want %02X in %02X%s, got %02X in %02X", m.ch, m.attr,
                       m.written ? "" : " (unwritten)", ch, attr);
        }
    }
    std::string out = cells.report();
    if (model.row != page.row || model.column != page.column)
        out += "cursor: want " + std::to_string(model.row) + "," + std::to_string(model.column) +
               " got " + std::to_string(page.row) + "," + std::to_string(page.column) + "\n";
    return out;
}
