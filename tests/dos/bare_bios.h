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

// Boots Bochs (a row whose start is bochs) from IMAGE, its first hard disk
// (how "disk") or its CD ("cd"), and stops it in its debugger where the
// boot code reaches the linear address STOP (a boot disk's end of the
// program, before the key it waits for).  True with the text page
// (B800:0000, 4000 bytes) and then the cursor's column and row (BIOS data
// area 0450h) in *data; else false and *error says why.
bool bochs_boot_page(const machine_row &bochs, const std::string &image, const std::string &how,
                     unsigned long stop, std::string *data, std::string *error);

#endif
