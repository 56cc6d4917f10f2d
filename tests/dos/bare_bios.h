// Runs a DOS .COM program on a bare PC BIOS under an emulator, with no DOS:
// BOOT.BIN, a boot sector of the tests' own, sets up the page and the
// cursor, runs the program and sends the page back when it ends.  So the
// program's INT 10h calls meet that machine's own video BIOS code.
#ifndef BARE_BIOS_H
#define BARE_BIOS_H

#include <string>

#include "dosbox_run.h"

// The machines the DOS programs run on: DOSBox (under its DOS), and the
// two that run them bare.
enum bios_machine {
    DOSBOX,  // DOSBox 0.74, its BIOS and DOS
    QEMU,    // QEMU, SeaBIOS with SeaVGABIOS (its std VGA)
    BOCHS,   // Bochs, the Bochs BIOS with the LGPL VGA BIOS
};

const char *machine_name(bios_machine machine);

// Boots the machine with the program on a floppy, the page as after
// screen_clear(row, column) and, when prefilled, prefill_screen().  True
// with the page, the cursor and the exit status when the program ended;
// else false and *error says why.
bool run_bare(bios_machine machine, const std::string &program, int row, int column, bool prefilled,
              text_page *page, int *status, std::string *error);

#endif
