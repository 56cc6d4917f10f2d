// Runs a DOS .COM program on a bare PC BIOS under an emulator, with no DOS:
// BOOT.BIN, a boot sector of the tests' own, sets up the page and the
// cursor, runs the program and sends the page back when it ends.  So the
// program's INT 10h calls meet that machine's own video BIOS code.
#ifndef BARE_BIOS_H
#define BARE_BIOS_H

#include <string>

#include "../support/machines.h"
#include "dosbox_run.h"

// Boots the machine of the row (its trait start: qemu, by QEMU's -bios
// with its one file; bochs, by Bochs's ROM images, its files the BIOS and
// the VGA BIOS) with the program on a floppy, the page as after
// screen_clear(row, column) and, when prefilled, prefill_screen().  True
// with the page, the cursor and the exit status when the program ended;
// else false and *error says why.
bool run_bare(const machine_row &bios, const std::string &program, int row, int column,
              bool prefilled, text_page *page, int *status, std::string *error);

#endif
