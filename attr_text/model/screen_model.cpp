#include "screen_model.h"

screen_model screen;
void (*screen_scrolled)();

void screen_clear_page(int rows, int columns, int row, int column)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            screen.cells[r][c] = {' ', 0x07, false};
    screen.rows = rows;
    screen.columns = columns;
    screen.row = row;
    screen.column = column;
    screen.bells = 0;
    screen.scrolls = 0;
    screen.rules = RULES_IBM;
}

void screen_clear(int row, int column)
{
    screen_clear_page(SCREEN_ROWS, SCREEN_COLUMNS, row, column);
}

void screen_put(int row, int column, unsigned char ch, unsigned char attr)
{
    screen.cells[row][column] = {ch, attr, true};
}

void model_write_char_attr(unsigned char ch, unsigned char attr)
{
    screen.cells[screen.row][screen.column] = {ch, attr, true};
}

// Down one row; on the last row the page scrolls up and the new row is
// blanks in the fill attribute, read where the cursor now stands.
static void line_feed()
{
    if (screen.row < screen.rows - 1) {
        ++screen.row;
        return;
    }
    const unsigned char fill = screen.rules.fill == FILL_07
        ? 0x07 : screen.cells[screen.row][screen.column].attr;
    for (int r = 1; r < screen.rows; ++r)
        for (int c = 0; c < screen.columns; ++c)
            screen.cells[r - 1][c] = screen.cells[r][c];
    for (int c = 0; c < screen.columns; ++c)
        screen.cells[screen.rows - 1][c] = {' ', fill, false};
    ++screen.scrolls;
    if (screen_scrolled)
        screen_scrolled();
}

// The cells a teletype of ch draws from the cursor: none for the bytes it
// acts on, the blanks of a tab under the tab rule (counted as the BIOS
// draws them, a wrap taking the cursor to column 0), else one.
static int cells_drawn(unsigned char ch)
{
    switch (ch) {
    case 0x07:
    case 0x08:
    case 0x0A:
    case 0x0D:
        return 0;
    case 0x09:
        if (screen.rules.tab != TAB_GLYPH) {
            int n = 0;
            int column = screen.column;
            do {
                ++n;
                column = column + 1 == screen.columns ? 0 : column + 1;
            } while ((column % 8 == 0) == (screen.rules.tab == TAB_OFF_STOP));
            return n;
        }
        return 1;
    default:
        return 1;
    }
}

bool model_leaves_row(unsigned char ch)
{
    return ch == 0x0A || screen.column + cells_drawn(ch) >= screen.columns;
}

// Draws ch in the cell under the cursor, which keeps its attribute, and
// moves on, wrapping past the last column.
static void draw(unsigned char ch)
{
    screen_cell &cell = screen.cells[screen.row][screen.column];
    cell.ch = ch;
    cell.written = true;
    if (++screen.column == screen.columns) {
        screen.column = 0;
        line_feed();
    }
}

void model_teletype_char(unsigned char ch)
{
    switch (ch) {
    case 0x07:
        ++screen.bells;
        return;
    case 0x08:
        if (screen.column > 0)
            --screen.column;
        return;
    case 0x0A:
        line_feed();
        return;
    case 0x0D:
        screen.column = 0;
        return;
    case 0x09:
        if (screen.rules.tab != TAB_GLYPH) {
            for (int n = cells_drawn(ch); n > 0; --n)
                draw(' ');
            return;
        }
        break;
    default:
        break;
    }
    draw(ch);
}
