// What the tests' UEFI tools share: the command line the Shell hands
// them, numbers, and lines to the test through QEMU's debug console (port
// E9h on x86, semihosting on AArch64), which the screen does not show.
#ifndef EFI_TOOL_H
#define EFI_TOOL_H

#include "../../attr_text/efi/efi.h"

// The tool's arguments as numbers (argument 1 on); a missing or non-number
// argument is -1.
int tool_argument(efi_handle image, efi_system_table *system, int index);

// A line to the debug console: text, then numbers, each after a blank.
void debug_line(const char *text, const int *numbers, int count);

// Waits for a key on the console and takes it.
void wait_for_key(efi_system_table *system);

#endif
