// The PC's text page itself, as the platform of the two video operations,
// for a program that no BIOS serves (a boot loader started it in 32-bit
// protected mode): page 0 of the colour text buffer, the cursor as the
// BIOS data area has it.  The operations are carried out on the screen
// model over the page as found (IBM's rules, as a BIOS's teletype), and
// the page goes back once at the end, the cursor set where the BIOS keeps
// it (0450h) and in the CRTC.  Only in an 80x25 colour text mode (the BIOS
// data area's mode 2 or 3): on a framebuffer there is no text buffer to
// show, and nothing is drawn; the serial port says why, where there is
// one.  Then a key, and the machine's reset: there is nothing to return
// to.
//
// A freestanding program: of the C++ library it takes only <cstddef> and
// <cstdint>.
#include "../model/screen_model.h"
#include "../video.h"
#include "vga.h"

namespace {

// The BIOS data area's bytes, by their offsets from 400h.
constexpr int BDA_MODE = 0x49;
constexpr int BDA_COLUMNS = 0x4A;
constexpr int BDA_CURSOR = 0x50;  // page 0's column, then its row

screen_cell page_cells[SCREEN_ROWS * SCREEN_COLUMNS];
screen_model page;
bool text_mode;

// A loader that enters here on a framebuffer: GRUB's linux on UEFI without
// Secure Boot, or on a BIOS where it set a graphics mode.
constexpr char NO_TEXT[] = "colchart: the boot loader left no text mode, so the chart cannot "
                           "show: start colchart.lkrn by linux16 on a BIOS, by chainloader "
                           "(or linuxefi) on UEFI\r\n";

}  // namespace

void video_start(int)
{
    volatile std::uint8_t *bios = vga_bios_data();
    const int mode = bios[BDA_MODE];
    text_mode = (mode == 2 || mode == 3) && bios[BDA_COLUMNS] == SCREEN_COLUMNS;
    int column = bios[BDA_CURSOR], row = bios[BDA_CURSOR + 1];
    if (row >= SCREEN_ROWS || column >= SCREEN_COLUMNS)
        row = column = 0;
    screen_clear(&page, page_cells, SCREEN_ROWS, SCREEN_COLUMNS, row, column);
    if (!text_mode)
        return;
    volatile std::uint16_t *cells = vga_cells();
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const std::uint16_t cell = cells[r * SCREEN_COLUMNS + c];
            screen_cell &to = screen_at(page, r, c);
            to.ch = static_cast<unsigned char>(cell & 0xFF);
            to.attr = static_cast<unsigned char>(cell >> 8);
        }
}

void write_char_attr(unsigned char ch, unsigned char attr)
{
    screen_write_char_attr(&page, ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    screen_teletype(&page, ch);
}

int finish_output()
{
    if (text_mode) {
        volatile std::uint16_t *cells = vga_cells();
        for (int r = 0; r < SCREEN_ROWS; ++r)
            for (int c = 0; c < SCREEN_COLUMNS; ++c) {
                const screen_cell &from = screen_at(page, r, c);
                cells[r * SCREEN_COLUMNS + c] =
                    static_cast<std::uint16_t>(from.ch | from.attr << 8);
            }
        volatile std::uint8_t *bios = vga_bios_data();
        bios[BDA_CURSOR] = static_cast<std::uint8_t>(page.column);
        bios[BDA_CURSOR + 1] = static_cast<std::uint8_t>(page.row);
        vga_set_cursor(static_cast<unsigned>(page.row * SCREEN_COLUMNS + page.column));
    } else {
        vga_say(NO_TEXT);
    }
    vga_wait_then_reset();
    return text_mode ? 0 : 1;
}
