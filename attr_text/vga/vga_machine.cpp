// The PC's own video hardware for the VGA platform (vga.h), in 32-bit
// protected mode with flat segments, as a boot loader starts a kernel:
// the colour text buffer at B8000h, the BIOS data area at 400h, the CRTC
// at I/O ports 3D4h and 3D5h, the keyboard controller at 60h and 64h, and
// the first serial port at 3F8h.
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

constexpr std::uint16_t COM1 = 0x3F8;

void vga_say(const char *text)
{
    // A UART keeps what its scratch register is given; where there is none
    // the port reads back the bus's idle bits.
    out_byte(COM1 + 7, 0x5A);
    if (in_byte(COM1 + 7) != 0x5A)
        return;
    for (; *text != 0; ++text) {
        // Until the transmitter takes a byte, for a while at most.
        for (int wait = 0; wait < 100000 && (in_byte(COM1 + 5) & 0x20) == 0; ++wait) {
        }
        out_byte(COM1, static_cast<std::uint8_t>(*text));
    }
}

void vga_wait_then_reset()
{
    // No keyboard controller where its status reads FFh, the bus's idle
    // value (a PC whose USB keyboard has no legacy emulation after the
    // firmware is gone): no key to wait for.
    const bool controller = in_byte(0x64) != 0xFF;
    if (controller) {
        // Keys already waiting in the controller were pressed before the
        // chart.
        while ((in_byte(0x64) & 0x01) != 0)
            in_byte(0x60);
        // A make code: a key pressed, not let go.
        for (;;) {
            while ((in_byte(0x64) & 0x01) == 0) {
            }
            if ((in_byte(0x60) & 0x80) == 0)
                break;
        }
        // The controller's reset line.
        while ((in_byte(0x64) & 0x02) != 0) {
        }
        out_byte(0x64, 0xFE);
    }
    // Else the chipset's reset control register (CF9h), else a triple
    // fault: no interrupt table, then an interrupt.
    out_byte(0xCF9, 0x02);
    out_byte(0xCF9, 0x06);
    struct [[gnu::packed]] {
        std::uint16_t limit;
        std::uint32_t base;
    } const no_table = {0, 0};
    asm volatile("lidt %0; int3" : : "m"(no_table));
    for (;;)
        asm volatile("cli; hlt");
}
