// DUMP FILE: writes the console's screen buffer to FILE: a line
// "columns rows cursor_row cursor_column attribute window_top
// window_bottom", then every cell, row by row, as its UTF-16 character and
// its attribute, each a little-endian 16-bit number.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info))
        return 3;
    const int columns = info.dwSize.X;
    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f)
        return 4;
    std::fprintf(f, "%d %d %d %d %d %d %d\n", columns, info.dwSize.Y, info.dwCursorPosition.Y,
                 info.dwCursorPosition.X, info.wAttributes, info.srWindow.Top,
                 info.srWindow.Bottom);
    constexpr int ROWS_PER_CALL = 64;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns * ROWS_PER_CALL));
    for (int top = 0; top < info.dwSize.Y; top += ROWS_PER_CALL) {
        const int rows = std::min(ROWS_PER_CALL, info.dwSize.Y - top);
        SMALL_RECT rect = {0, static_cast<SHORT>(top), static_cast<SHORT>(columns - 1),
                           static_cast<SHORT>(top + rows - 1)};
        if (!ReadConsoleOutputW(out, cells.data(),
                                {static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, {0, 0},
                                &rect))
            return 5;
        for (int i = 0; i < rows * columns; ++i) {
            const CHAR_INFO &cell = cells[static_cast<std::size_t>(i)];
            const unsigned short v[2] = {cell.Char.UnicodeChar, cell.Attributes};
            for (const unsigned short x : v) {
                std::fputc(x & 0xFF, f);
                std::fputc(x >> 8, f);
            }
        }
    }
    return std::fclose(f) == 0 ? 0 : 6;
}
