// SYNC.EFI N STATUS: tells the test "SHOT n status row column attribute"
// on the debug console, the cursor and attribute as the program before it
// left them, and waits for a key, which the test sends once it has the
// screen.  The Shell puts the last program's status (%lasterror%) in
// STATUS.  It draws nothing.
#include "efi_tool.h"

extern "C" efi_status efi_main(efi_handle image, efi_system_table *system)
{
    const efi_text_mode *mode = system->con_out->mode;
    const int report[] = {tool_argument(image, system, 1), tool_argument(image, system, 2),
                          mode->cursor_row, mode->cursor_column, mode->attribute};
    debug_line("SHOT", report, 5);
    wait_for_key(system);
    return EFI_SUCCESS;
}
