// FONT.EFI: the firmware's glyphs for the tests' screen reader.  In the
// 80x25 mode, on a cleared screen, each character of FONT_CHARACTERS in
// white on black (0Fh), one to a cell from the top-left corner, 80 to a
// row; then the cursor at the bottom-left.
#include "efi_tool.h"
#include "font_characters.h"

extern "C" efi_status efi_main(efi_handle, efi_system_table *system)
{
    efi_text_output *out = system->con_out;
    out->set_attribute(out, 0x0F);
    out->set_mode(out, 0);
    out->set_attribute(out, 0x0F);
    out->set_cursor_position(out, 0, 0);
    out->output_string(out, FONT_CHARACTERS);
    out->set_cursor_position(out, 0, 24);
    out->set_attribute(out, 0x07);
    return EFI_SUCCESS;
}
