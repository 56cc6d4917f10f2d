// The VGA platform's hardware as a page of the tests' own (vga.h), in a
// program of its own: the start comes from the words "ROW COLUMN FILL
// MODE" in VGA_START (FILL 1: the tests' pattern, vga_start.h; MODE, the
// BIOS data area's video mode), and once the program waits for
// its key it writes the page as it stands to standard output and ends:
// the 4000 bytes of the buffer, the BIOS data area's cursor (column, row)
// and the CRTC's cursor cell (low byte, high byte), then what it said on
// the serial port.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../attr_text/vga/vga.h"
#include "../../attr_text/video.h"
#include "vga_start.h"

namespace {

std::uint16_t cells[SCREEN_ROWS * SCREEN_COLUMNS];
std::uint8_t bios_data[256];
unsigned crtc_cursor;
std::string said;

// The start, before the program's first call.
const bool started = [] {
    int row = 0, column = 0, fill = 0, mode = 3;
    if (const char *start = std::getenv("VGA_START"))
        std::sscanf(start, "%d %d %d %d", &row, &column, &fill, &mode);
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const vga_start_cell cell = vga_start_at(r, c, fill == 1);
            cells[r * SCREEN_COLUMNS + c] = static_cast<std::uint16_t>(cell.ch | cell.attr << 8);
        }
    bios_data[0x49] = static_cast<std::uint8_t>(mode);
    bios_data[0x4A] = SCREEN_COLUMNS;
    bios_data[0x50] = static_cast<std::uint8_t>(column);
    bios_data[0x51] = static_cast<std::uint8_t>(row);
    return true;
}();

}  // namespace

volatile std::uint16_t *vga_cells()
{
    return cells;
}

volatile std::uint8_t *vga_bios_data()
{
    return bios_data;
}

void vga_set_cursor(unsigned cell)
{
    crtc_cursor = cell;
}

void vga_say(const char *text)
{
    said += text;
}

void vga_wait_then_reset()
{
    for (const std::uint16_t cell : cells) {
        std::putchar(cell & 0xFF);
        std::putchar(cell >> 8);
    }
    std::putchar(bios_data[0x50]);
    std::putchar(bios_data[0x51]);
    std::putchar(static_cast<int>(crtc_cursor & 0xFF));
    std::putchar(static_cast<int>(crtc_cursor >> 8));
    std::fputs(said.c_str(), stdout);
    std::fflush(stdout);
    std::exit(started ? 0 : 1);
}
