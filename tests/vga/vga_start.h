// The page the VGA platform's tests start from, for the tests' page
// (vga_page.cpp) and the model they compare with alike: blanks in 07h, or
// the tests' pattern in three attributes, so that a cell the chart leaves
// keeps what it had.
#ifndef VGA_START_H
#define VGA_START_H

#include "../support/prefill.h"

struct vga_start_cell {
    unsigned char ch, attr;
};

constexpr vga_start_cell vga_start_at(int row, int column, bool prefilled)
{
    if (!prefilled)
        return {' ', 0x07};
    return {static_cast<unsigned char>(prefill_at(row, column)),
            static_cast<unsigned char>(0x1E + (row + column) % 3)};
}

#endif
