#include "screen_model.h"

void screen_clear(screen_model *m, screen_cell *cells, int rows, int columns, int row, int column)
{
    for (int i = 0; i < rows * columns; ++i)
        cells[i] = {' ', SCROLL_FILL_ATTR, false};
    *m = {cells, rows, columns, row, column, 0, 0, RULES_IBM};
}

void screen_put(screen_model *m, int row, int column, unsigned char ch, unsigned char attr)
{
    screen_at(*m, row, column) = {ch, attr, true};
}

void screen_write_char_attr(screen_model *m, unsigned char ch, unsigned char attr)
{
    screen_at(*m, m->row, m->column) = {ch, attr, true};
}

namespace {

// Down one row; on the last row the page scrolls up and the new row is
// blanks in the fill attribute, read where the cursor now stands.  The
// number of scrolls.
int line_feed(screen_model *m)
{
    if (m->row < m->rows - 1) {
        ++m->row;
        return 0;
    }
    const unsigned char fill =
        m->rules.fill == FILL_07 ? SCROLL_FILL_ATTR : screen_at(*m, m->row, m->column).attr;
    screen_cell *const last = &screen_at(*m, m->rows - 1, 0);
    for (screen_cell *cell = m->cells; cell < last; ++cell)
        *cell = cell[m->columns];
    for (int c = 0; c < m->columns; ++c)
        last[c] = {' ', fill, false};
    ++m->scrolls;
    return 1;
}

// The cells a teletype of ch draws from the cursor: none for the bytes it
// acts on, the blanks of a tab under the tab rule (counted as the BIOS
// draws them, a wrap taking the cursor to column 0), else one.
int cells_drawn(const screen_model &m, unsigned char ch)
{
    if (teletype_acts_on(ch))
        return 0;
    if (ch != 0x09 || m.rules.tab == TAB_GLYPH)
        return 1;
    int n = 0;
    int column = m.column;
    do {
        ++n;
        column = column + 1 == m.columns ? 0 : column + 1;
    } while ((column % 8 == 0) == (m.rules.tab == TAB_OFF_STOP));
    return n;
}

// Draws ch in the cell under the cursor, which keeps its attribute, and
// moves on, wrapping past the last column.
int draw(screen_model *m, unsigned char ch)
{
    screen_cell &cell = screen_at(*m, m->row, m->column);
    cell.ch = ch;
    cell.written = true;
    if (++m->column < m->columns)
        return 0;
    m->column = 0;
    return line_feed(m);
}

}  // namespace

bool screen_leaves_row(const screen_model &m, unsigned char ch)
{
    return ch == 0x0A || m.column + cells_drawn(m, ch) >= m.columns;
}

int screen_teletype(screen_model *m, unsigned char ch)
{
    switch (ch) {
    case 0x07:
        ++m->bells;
        return 0;
    case 0x08:
        if (m->column > 0)
            --m->column;
        return 0;
    case 0x0A:
        return line_feed(m);
    case 0x0D:
        m->column = 0;
        return 0;
    case 0x09:
        if (m->rules.tab != TAB_GLYPH) {
            int scrolls = 0;
            for (int n = cells_drawn(*m, ch); n > 0; --n)
                scrolls += draw(m, ' ');
            return scrolls;
        }
        break;
    default:
        break;
    }
    return draw(m, ch);
}
