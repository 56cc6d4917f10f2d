// The screen model as the platform of the two video operations.
#include "screen_model.h"

#include "../video.h"

screen_model screen;
void (*screen_observer)(video_call, unsigned char, unsigned char);

void screen_clear(int row, int column)
{
    for (auto &line : screen.cells)
        for (auto &cell : line)
            cell = {' ', 0x07, false};
    screen.row = row;
    screen.column = column;
    screen.bells = 0;
    screen.rules = RULES_IBM;
}

void screen_put(int row, int column, unsigned char ch, unsigned char attr)
{
    screen.cells[row][column] = {ch, attr, true};
}

void write_char_attr(unsigned char ch, unsigned char attr)
{
    if (screen_observer)
        screen_observer(CALL_WRITE_CHAR_ATTR, ch, attr);
    screen.cells[screen.row][screen.column] = {ch, attr, true};
}

// Down one row; on the last row the page scrolls up and the new row is
// blanks in the fill attribute, read where the cursor now stands.
static void line_feed()
{
    if (screen.row < SCREEN_ROWS - 1) {
        ++screen.row;
        return;
    }
    const unsigned char fill = screen.rules.fill == FILL_07
        ? 0x07 : screen.cells[screen.row][screen.column].attr;
    for (int r = 1; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c)
            screen.cells[r - 1][c] = screen.cells[r][c];
    for (auto &cell : screen.cells[SCREEN_ROWS - 1])
        cell = {' ', fill, false};
}

// Draws ch in the cell under the cursor, which keeps its attribute, and
// moves on, wrapping past the last column.
static void draw(unsigned char ch)
{
    screen_cell &cell = screen.cells[screen.row][screen.column];
    cell.ch = ch;
    cell.written = true;
    if (++screen.column == SCREEN_COLUMNS) {
        screen.column = 0;
        line_feed();
    }
}

void teletype_char(unsigned char ch, unsigned char attr)
{
    if (screen_observer)
        screen_observer(CALL_TELETYPE_CHAR, ch, attr);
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
        if (screen.rules.tab == TAB_TO_STOP) {
            do
                draw(' ');
            while (screen.column % 8 != 0);
            return;
        }
        if (screen.rules.tab == TAB_OFF_STOP) {
            do
                draw(' ');
            while (screen.column % 8 == 0);
            return;
        }
        break;
    default:
        break;
    }
    draw(ch);
}

int finish_output()
{
    return 0;
}
