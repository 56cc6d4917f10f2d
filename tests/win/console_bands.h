// The console's screen buffer in bands of rows, for PREP.EXE and DUMP.EXE:
// a few console calls rather than one a row, since each is a round trip.
#ifndef CONSOLE_BANDS_H
#define CONSOLE_BANDS_H

#include <windows.h>

#include <algorithm>
#include <vector>

constexpr int BAND_ROWS = 64;

// Calls each(cells, top, rows, size, rect) for every band of the buffer,
// top to bottom: `cells` room for the band's rows x columns cells, `size`
// and `rect` the band as ReadConsoleOutputW and WriteConsoleOutputW take
// it.  Stops, false, at the first band for which each is false.
template <typename Each>
bool console_bands(const CONSOLE_SCREEN_BUFFER_INFO &info, Each each)
{
    const int columns = info.dwSize.X;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns * BAND_ROWS));
    for (int top = 0; top < info.dwSize.Y; top += BAND_ROWS) {
        const int rows = std::min(BAND_ROWS, info.dwSize.Y - top);
        SMALL_RECT rect = {0, static_cast<SHORT>(top), static_cast<SHORT>(columns - 1),
                           static_cast<SHORT>(top + rows - 1)};
        const COORD size = {static_cast<SHORT>(columns), static_cast<SHORT>(rows)};
        if (!each(cells.data(), top, rows, size, &rect))
            return false;
    }
    return true;
}

#endif
