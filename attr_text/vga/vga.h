// The PC's video hardware as the VGA platform reaches it: page 0 of the
// colour text buffer, the BIOS data area and the CRTC's cursor.  One file
// defines them: vga_machine.cpp, the machine's own, or the tests' page.
#ifndef VGA_H
#define VGA_H

#include <cstdint>

// The colour text buffer (B8000h): cells of a character and, above it, its
// attribute, row by row.
volatile std::uint16_t *vga_cells();

// The BIOS data area (400h), where the BIOS keeps the mode and the cursor.
volatile std::uint8_t *vga_bios_data();

// The CRTC's cursor location (registers 0Eh and 0Fh): a cell's index in
// the buffer.
void vga_set_cursor(unsigned cell);

// TEXT on the first serial port (COM1, 3F8h), where there is one, as it
// is set up: where the screen shows no text, the one place to say why.
void vga_say(const char *text);

// After the chart: a key (the keyboard controller's next make code, where
// there is a controller), then the machine's reset.
void vga_wait_then_reset();

#endif
