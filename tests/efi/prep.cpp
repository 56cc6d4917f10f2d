// PREP.EFI MODE ROW COLUMN FILL: sets up the console for a test start, then
// tells the test, on the debug console, "START columns rows row column".
// MODE is the console mode (0: 80x25, 2: 100x31; 99: the one with the most
// rows, 98: the one with the most columns), which clears the screen; FILL 1 then writes the tests'
// pattern in 07h over every cell but the bottom-right one (writing there scrolls); the cursor goes
// to ROW, COLUMN (a ROW past the bottom: the bottom row). With no argument it changes nothing and
// tells where the Shell left the cursor.
#include "../support/prefill.h"
#include "efi_tool.h"

extern "C" efi_status efi_main(efi_handle image, efi_system_table *system)
{
    efi_text_output *out = system->con_out;
    int mode = tool_argument(image, system, 1);
    if (mode == 99 || mode == 98) {
        const bool by_rows = mode == 99;
        std::size_t most = 0;
        for (int m = 0; m < out->mode->max_mode; ++m) {
            std::size_t columns = 0, rows = 0;
            if (out->query_mode(out, static_cast<std::size_t>(m), &columns, &rows) == EFI_SUCCESS &&
                (by_rows ? rows : columns) > most) {
                most = by_rows ? rows : columns;
                mode = m;
            }
        }
    }
    if (mode >= 0) {
        const int row = tool_argument(image, system, 2);
        const int column = tool_argument(image, system, 3);
        const int fill = tool_argument(image, system, 4);
        out->set_attribute(out, 0x07);
        out->set_mode(out, static_cast<std::size_t>(mode));
        std::size_t columns = 0, rows = 0;
        out->query_mode(out, static_cast<std::size_t>(mode), &columns, &rows);
        if (fill == 1) {
            char16_t line[1024];  // wider than any console mode here
            for (int r = 0; r < static_cast<int>(rows); ++r) {
                int n = 0;
                const int end = static_cast<int>(columns) - (r == static_cast<int>(rows) - 1);
                for (int c = 0; c < end && n < 1023; ++c)
                    line[n++] = static_cast<char16_t>(prefill_at(r, c));
                line[n] = 0;
                out->set_cursor_position(out, 0, static_cast<std::size_t>(r));
                out->output_string(out, line);
            }
        }
        const std::size_t last_row = rows - 1, to_row = static_cast<std::size_t>(row);
        out->set_cursor_position(out, static_cast<std::size_t>(column),
                                 to_row < last_row ? to_row : last_row);
    }
    std::size_t columns = 0, rows = 0;
    out->query_mode(out, static_cast<std::size_t>(out->mode->mode), &columns, &rows);
    const int report[] = {static_cast<int>(columns), static_cast<int>(rows), out->mode->cursor_row,
                          out->mode->cursor_column, out->mode->attribute};
    debug_line("START", report, 5);
    return EFI_SUCCESS;
}
