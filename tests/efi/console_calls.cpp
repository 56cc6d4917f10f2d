// console_calls: COLCHART.EFI's platform on a console of this program's
// own, natively, to count the console calls the chart takes: for each of
// the 80x25 and 100x31 modes, from the top and from the bottom row, one
// line "COLUMNSxROWS from ROW: N calls (O OutputString, A SetAttribute, P
// SetCursorPosition)".
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/efi/efi.h"
#include "../../attr_text/video.h"
#include "../../chart/chart.h"

namespace {

std::size_t page_columns, page_rows;
int outputs, attributes, moves;

efi_status output_string(efi_text_output *, const char16_t *)
{
    ++outputs;
    return EFI_SUCCESS;
}

efi_status query_mode(efi_text_output *, std::size_t, std::size_t *columns, std::size_t *rows)
{
    *columns = page_columns;
    *rows = page_rows;
    return EFI_SUCCESS;
}

efi_status set_attribute(efi_text_output *, std::size_t)
{
    ++attributes;
    return EFI_SUCCESS;
}

efi_status set_cursor_position(efi_text_output *, std::size_t, std::size_t)
{
    ++moves;
    return EFI_SUCCESS;
}

// As if the Shell had started it on its console: no key to wait for.
efi_shell_parameters shell = {};

efi_status handle_protocol(efi_handle, const efi_guid *, void **interface)
{
    *interface = &shell;
    return EFI_SUCCESS;
}

efi_status allocate_pool(int, std::size_t size, void **buffer)
{
    *buffer = std::malloc(size);
    return *buffer != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

efi_status free_pool(void *buffer)
{
    std::free(buffer);
    return EFI_SUCCESS;
}

}  // namespace

int main()
{
    for (const std::size_t columns : {80u, 100u})
        for (const bool bottom : {false, true}) {
            page_columns = columns;
            page_rows = columns == 80 ? 25 : 31;
            efi_text_mode mode = {3,   0, 0x07, 0, bottom ? static_cast<int>(page_rows) - 1 : 0,
                                  true};
            efi_text_output out = {};
            out.output_string = output_string;
            out.query_mode = query_mode;
            out.set_attribute = set_attribute;
            out.set_cursor_position = set_cursor_position;
            out.mode = &mode;
            efi_boot_services boot = {};
            boot.handle_protocol = handle_protocol;
            boot.allocate_pool = allocate_pool;
            boot.free_pool = free_pool;
            efi_system_table system = {};
            system.con_out = &out;
            system.boot_services = &boot;
            outputs = attributes = moves = 0;
            current_attr = 0;
            efi_enter(nullptr, &system);
            video_start(CHART_LINES);
            show_chart();
            finish_output();
            std::printf("%zux%zu from row %d: %d calls (%d OutputString, %d SetAttribute, %d "
                        "SetCursorPosition)\n",
                        page_columns, page_rows, mode.cursor_row, outputs + attributes + moves,
                        outputs, attributes, moves);
        }
}
