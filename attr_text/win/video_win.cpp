// The Windows console as the platform of the two video operations.  A
// console cell's attribute is bit for bit a PC text attribute, so the chart
// goes into the console's cells as a PC's BIOS draws it on its text page.
//
// Every console call is a round trip to the console host, so the page of
// the screen buffer that the chart can touch is read once into the screen
// model, the BIOS operations are carried out there (IBM's rules), and the
// page is written back once at the end: about five console calls for the
// whole chart, whatever the buffer's size.  The console's own text
// attribute, the one the prompt uses, is never set.
//
// When standard output is not a console (a file, a pipe, a terminal that
// is a pipe), the output takes the file form (vt_form.h), byte for byte as
// the terminal program writes it to a file.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "../cp437/cp437.h"
#include "../model/screen_model.h"
#include "../vt/byte_sink.h"
#include "../vt/vt_form.h"

namespace {

HANDLE console;
DWORD console_error;  // the first failed console call's error; drawing stops there

// The page: the buffer's rows page_top to page_top + page.rows - 1, its
// columns 0 to page.columns - 1 (all of them up to PAGE_COLUMNS; a wider
// buffer wraps there).  The cursor's row and the program's lines below it
// (as many rows as the file form's page, vt_file_rows) are in it where the
// buffer has them, and as many rows above as fit.
constexpr int PAGE_ROWS = 52;
constexpr int PAGE_COLUMNS = 1024;
screen_cell page_cells[PAGE_ROWS * PAGE_COLUMNS];
screen_model page;
int page_top;
int buffer_rows, buffer_columns;

// What the console holds in the page's cells, moved along as the model's
// page scrolls (the model counts the scrolls since the page was loaded):
// it goes back wherever the model has drawn nothing.
CHAR_INFO console_cells[PAGE_ROWS][PAGE_COLUMNS];

// One console transfer moves at most this many cells: older consoles fail
// on more than 64 KB at once.
constexpr int TRANSFER_CELLS = 8192;
CHAR_INFO transfer[TRANSFER_CELLS];

// Row i of a transfer of rows `columns` cells wide.
CHAR_INFO *transfer_row(int i, int columns)
{
    return transfer + static_cast<std::size_t>(i) * static_cast<std::size_t>(columns);
}

bool console_ok(BOOL ok)
{
    if (!ok && console_error == 0)
        console_error = GetLastError();
    return ok && console_error == 0;
}

// Reads the page's cells into console_cells, or writes console_cells back to the console.
bool move_page(bool write)
{
    const int columns = page.columns;
    const std::size_t row_bytes = sizeof(CHAR_INFO) * static_cast<std::size_t>(columns);
    const int step = std::max(1, TRANSFER_CELLS / columns);
    for (int r = 0; r < page.rows; r += step) {
        const int rows = std::min(step, page.rows - r);
        const COORD size = {static_cast<SHORT>(columns), static_cast<SHORT>(rows)};
        SMALL_RECT rect = {0, static_cast<SHORT>(page_top + r), static_cast<SHORT>(columns - 1),
                           static_cast<SHORT>(page_top + r + rows - 1)};
        if (write) {
            for (int i = 0; i < rows; ++i)
                std::memcpy(transfer_row(i, columns), console_cells[r + i], row_bytes);
            if (!console_ok(WriteConsoleOutputW(console, transfer, size, {0, 0}, &rect)))
                return false;
        } else {
            if (!console_ok(ReadConsoleOutputW(console, transfer, size, {0, 0}, &rect)))
                return false;
            for (int i = 0; i < rows; ++i)
                std::memcpy(console_cells[r + i], transfer_row(i, columns), row_bytes);
        }
    }
    return true;
}

// Reads the page around the cursor's cell into the model.
void load_page(int cursor_row, int cursor_column)
{
    const int rows = std::min(buffer_rows, PAGE_ROWS);
    const int columns = std::min(buffer_columns, PAGE_COLUMNS);
    page_top = std::clamp(cursor_row - (rows - vt_file_rows()), 0, buffer_rows - rows);
    screen_clear(&page, page_cells, rows, columns, cursor_row - page_top,
                 std::min(cursor_column, columns - 1));
    if (!move_page(false))
        return;
    // Drawn cells are the model's; only the attribute of one it has not
    // drawn can matter (the teletype fills a scrolled-in row from it).
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            screen_at(page, r, c).attr = static_cast<unsigned char>(console_cells[r][c].Attributes);
}

// Puts the page back: first, when it scrolled, the rows above it move up
// as far (the rows it lost were still as the console holds them), then
// every cell the model drew goes over what console_cells keeps.
void store_page()
{
    const int lost = page.scrolls;
    if (lost > 0 && page_top > 0) {
        const SMALL_RECT rows_above = {0, static_cast<SHORT>(lost),
                                       static_cast<SHORT>(buffer_columns - 1),
                                       static_cast<SHORT>(page_top + lost - 1)};
        const CHAR_INFO fill = {{L' '}, SCROLL_FILL_ATTR};
        if (!console_ok(ScrollConsoleScreenBufferW(console, &rows_above, nullptr, {0, 0}, &fill)))
            return;
    }
    for (int r = 0; r < page.rows; ++r)
        for (int c = 0; c < page.columns; ++c) {
            const screen_cell &cell = screen_at(page, r, c);
            if (cell.written)
                console_cells[r][c] = {{static_cast<WCHAR>(CP437_UNICODE[cell.ch])}, cell.attr};
        }
    move_page(true);
}

// The model's page scrolled up one row: so do the console's cells, the new
// last row blanks in the attributes the model filled it with.
void follow_scroll()
{
    const int last = page.rows - 1;
    const std::size_t row_bytes = sizeof(CHAR_INFO) * static_cast<std::size_t>(page.columns);
    for (int r = 0; r < last; ++r)
        std::memcpy(console_cells[r], console_cells[r + 1], row_bytes);
    for (int c = 0; c < page.columns; ++c)
        console_cells[last][c] = {{L' '}, screen_at(page, last, c).attr};
}

// Whether the page's top row, the one a scroll loses, is no longer as the
// console holds it: the model drew on it, or it is a row scrolled in.
bool top_row_changed()
{
    if (page.scrolls >= page.rows - 1)
        return true;
    for (int c = 0; c < page.columns; ++c)
        if (screen_at(page, 0, c).written)
            return true;
    return false;
}

// Before a teletype call that would take the cursor off the page's last
// row.  Off a page that ends above the buffer's last row, the page moves
// down.  At the buffer's last row the buffer scrolls: the page can follow
// as long as the row it loses, which goes to the rows above it, is as the
// console holds it.
void make_room(unsigned char ch)
{
    if (page.row != page.rows - 1 || !screen_leaves_row(page, ch))
        return;
    const bool above_bottom = page_top + page.rows < buffer_rows;
    if (above_bottom || (page_top > 0 && top_row_changed())) {
        const int row = page_top + page.row;
        const int column = page.column;
        store_page();
        load_page(row, column);
    }
}

}  // namespace

// The console, where standard output is one.
bool live_form_start()
{
    console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (console == nullptr || console == INVALID_HANDLE_VALUE ||
        !GetConsoleScreenBufferInfo(console, &info))
        return false;
    buffer_rows = info.dwSize.Y;
    buffer_columns = info.dwSize.X;
    load_page(info.dwCursorPosition.Y, info.dwCursorPosition.X);
    return true;
}

void live_form_char_attr(unsigned char ch, unsigned char attr)
{
    if (console_error == 0)
        screen_write_char_attr(&page, ch, attr);
}

void live_form_teletype(unsigned char ch)
{
    if (console_error != 0)
        return;
    make_room(ch);
    if (screen_teletype(&page, ch) != 0)
        follow_scroll();
    if (ch == '\a')
        Beep(800, 200);
}

int live_form_finish()
{
    if (console_error == 0) {
        store_page();
        const COORD cursor = {static_cast<SHORT>(page.column),
                              static_cast<SHORT>(page_top + page.row)};
        // The window follows the cursor, so that it shows.
        console_ok(SetConsoleCursorPosition(console, cursor));
    }
    if (console_error == 0)
        return 0;
    sink_report(static_cast<int>(console_error));
    return 1;
}

// Standard output as a file or a pipe: every byte written, through short
// writes.
int sink_write(const char *bytes, std::size_t n)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (n > 0) {
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
        if (!WriteFile(out, bytes, chunk, &done, nullptr))
            return static_cast<int>(GetLastError());
        if (done == 0)
            return ERROR_WRITE_FAULT;
        bytes += done;
        n -= done;
    }
    return 0;
}

int sink_close()
{
    return 0;  // WriteFile has told of every failure already
}

// The system's own words for the error, in one line.
void sink_report(int error)
{
    char cause[448];
    std::size_t length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(error), 0, cause,
                                        static_cast<DWORD>(sizeof cause), nullptr);
    while (length > 0 && (cause[length - 1] == '\r' || cause[length - 1] == '\n' ||
                          cause[length - 1] == ' ' || cause[length - 1] == '.'))
        --length;
    if (length == 0) {
        // No words for it: its number.
        char digits[12];
        int count = 0;
        unsigned value = static_cast<unsigned>(error);
        do
            digits[count++] = static_cast<char>('0' + value % 10);
        while ((value /= 10) != 0);
        for (const char *word = "error "; *word != '\0'; ++word)
            cause[length++] = *word;
        while (count > 0)
            cause[length++] = digits[--count];
    }
    char line[512];
    const std::size_t n = write_error_line(line, sizeof line, cause, length);
    DWORD done;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(n), &done, nullptr);
}
