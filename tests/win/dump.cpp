// DUMP FILE: writes the console's screen buffer to FILE: a line
// "columns rows cursor_row cursor_column attribute window_top
// window_bottom", then every cell, row by row, as its UTF-16 character and
// its attribute, each a little-endian 16-bit number.
#include <windows.h>

#include <cstdio>

#include "console_bands.h"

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
    const bool read =
        console_bands(info, [&](CHAR_INFO *cells, int, int rows, COORD size, SMALL_RECT *rect) {
            if (!ReadConsoleOutputW(out, cells, size, {0, 0}, rect))
                return false;
            for (int i = 0; i < rows * columns; ++i) {
                const unsigned short v[2] = {cells[i].Char.UnicodeChar, cells[i].Attributes};
                for (const unsigned short x : v) {
                    std::fputc(x & 0xFF, f);
                    std::fputc(x >> 8, f);
                }
            }
            return true;
        });
    if (!read)
        return 5;
    return std::fclose(f) == 0 ? 0 : 6;
}
