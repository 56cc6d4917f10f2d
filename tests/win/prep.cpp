// PREP ROW COLUMN FILL [ROWS [COLUMNS]]: sets up the console before a
// program under test.  With ROWS (and COLUMNS) the screen buffer gets that
// size, the window staying as it is.  Every cell of the buffer becomes a
// blank in 07h, or with FILL not 0 the tests' pattern in 07h (row r,
// column c holds PATTERN[(7r + c) mod 36]); the console's text attribute
// becomes 5Bh, which the program under test must leave alone; the cursor
// goes to ROW, COLUMN.
#include <windows.h>

#include <cstdlib>

#include "../support/prefill.h"
#include "console_bands.h"

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info))
        return 3;
    if (argc > 4) {
        const COORD size = {argc > 5 ? static_cast<SHORT>(std::atoi(argv[5])) : info.dwSize.X,
                            static_cast<SHORT>(std::atoi(argv[4]))};
        if (!SetConsoleScreenBufferSize(out, size) || !GetConsoleScreenBufferInfo(out, &info))
            return 4;
    }
    const bool fill = std::atoi(argv[3]) != 0;
    const int columns = info.dwSize.X;
    const bool written =
        console_bands(info, [&](CHAR_INFO *cells, int top, int rows, COORD size, SMALL_RECT *rect) {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    cells[r * columns + c] = {
                        {static_cast<WCHAR>(fill ? prefill_at(top + r, c) : ' ')}, 0x07};
            return WriteConsoleOutputW(out, cells, size, {0, 0}, rect) != 0;
        });
    if (!written)
        return 5;
    SetConsoleTextAttribute(out, 0x5B);
    const COORD cursor = {static_cast<SHORT>(std::atoi(argv[2])),
                          static_cast<SHORT>(std::atoi(argv[1]))};
    return SetConsoleCursorPosition(out, cursor) ? 0 : 6;
}
