// The PC's own video hardware for the VGA platform (vga.h), in 32-bit
// protected mode with flat segments, as a boot loader starts a kernel:
// the colour text buffer at B8000h, the BIOS data area at 400h, the CRTC
// at I/O ports 3D4h and 3D5h, and the keyboard controller at 60h and 64h.
#include "vga.h"

namespace {

void out_byte(std::uint16_t port, std::uint8_t value)
{
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

std::uint8_t in_byte(std::uint16_t port)
{
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

}  // namespace

volatile std::uint16_t *vga_cells()
{
    return reinterpret_cast<volatile std::uint16_t *>(0xB8000);
}

volatile std::uint8_t *vga_bios_data()
{
    return reinterpret_cast<volatile std::uint8_t *>(0x400);
}

void vga_set_cursor(unsigned cell)
{
    out_byte(0x3D4, 0x0E);
    out_byte(0x3D5, static_cast<std::uint8_t>(cell >> 8));
    out_byte(0x3D4, 0x0F);
    out_byte(0x3D5, static_cast<std::uint8_t>(cell & 0xFF));
}

void vga_wait_then_reset()
{
    // Keys already waiting in the controller were pressed before the chart.
    while ((in_byte(0x64) & 0x01) != 0)
        in_byte(0x60);
    // A make code (a key pressed, not let go), then the controller's reset
    // line; where that does nothing, a halt.
    for (;;) {
        while ((in_byte(0x64) & 0x01) == 0) {
        }
        if ((in_byte(0x60) & 0x80) == 0)
            break;
    }
    while ((in_byte(0x64) & 0x02) != 0) {
    }
    out_byte(0x64, 0xFE);
    for (;;)
        asm volatile("cli; hlt");
}
