// The UEFI console as the platform of the two video operations.  Its
// SetAttribute takes a PC text attribute (0x00-0x7F), but it cannot read a
// cell back, its OutputString moves the cursor and scrolls at once in the
// bottom-right cell, and each call is slow under emulation.  So the BIOS
// operations are carried out on the screen model, a page the size of the
// console's mode with the cursor where the console has it (IBM's rules),
// and the page goes out once at the end: as many line feeds on the last
// row as the page scrolled, each in the attribute its new row was filled
// with, then each run of drawn cells in one attribute.  Cells the model
// did not draw are left as the console holds them; the bottom-right cell
// is never written, since writing it scrolls.  The console's attribute is
// put back as it was.
//
// Started by the UEFI Shell, the program returns to it.  Booted straight
// from the firmware (a boot disk) there is no prompt to return to: the
// chart stays until a key is pressed.
#include <algorithm>

#include "../model/screen_model.h"
#include "../video.h"
#include "../vt/cp437.h"
#include "efi.h"

namespace {

// The console's page; the largest any UEFI mode has is far smaller.
constexpr int PAGE_ROWS = 128;
constexpr int PAGE_COLUMNS = 256;
screen_cell page_cells[PAGE_ROWS * PAGE_COLUMNS];
screen_model page;

efi_system_table *firmware;
efi_text_output *console;
bool from_shell;
efi_status console_error;  // the first failed console call's status

bool console_ok(efi_status status)
{
    if (status != EFI_SUCCESS && console_error == EFI_SUCCESS)
        console_error = status;
    return console_error == EFI_SUCCESS;
}

// The console's cursor as the calls below leave it, so that runs side by
// side need no move.
int cursor_row, cursor_column, attribute_set = -1;

void move_to(int row, int column)
{
    if (row != cursor_row || column != cursor_column)
        console_ok(console->set_cursor_position(console, static_cast<std::size_t>(column),
                                                static_cast<std::size_t>(row)));
    cursor_row = row;
    cursor_column = column;
}

// No blink in UEFI: SetAttribute refuses 0x80 and above.
void set_attribute(unsigned char attr)
{
    if (attr != attribute_set)
        console_ok(console->set_attribute(console, attr & 0x7Fu));
    attribute_set = attr;
}

// The rows the page's scrolls brought in stand at its bottom; each was
// filled in one attribute, which its cells that nothing drew still hold.
unsigned char fill_of(int row)
{
    for (int c = 0; c < page.columns; ++c)
        if (!screen_at(page, row, c).written)
            return screen_at(page, row, c).attr;
    return 0x07;
}

void scroll_console()
{
    const int lines = std::min(page.scrolls, page.rows);
    if (lines == 0)
        return;
    move_to(page.rows - 1, 0);
    for (int i = 0; i < lines && console_error == EFI_SUCCESS; ++i) {
        set_attribute(fill_of(page.rows - lines + i));
        console_ok(console->output_string(console, u"\n"));
    }
}

// Each run of drawn cells in one attribute, left to right, top to bottom.
void draw_cells()
{
    char16_t run[PAGE_COLUMNS + 1];
    for (int r = 0; r < page.rows; ++r) {
        // The bottom-right cell is left out: OutputString scrolls there.
        const int end = r == page.rows - 1 ? page.columns - 1 : page.columns;
        int c = 0;
        while (c < end && console_error == EFI_SUCCESS) {
            const screen_cell &first = screen_at(page, r, c);
            if (!first.written) {
                ++c;
                continue;
            }
            int n = 0;
            const int start = c;
            while (c < end && screen_at(page, r, c).written && screen_at(page, r, c).attr == first.attr)
                run[n++] = CP437_UNICODE[screen_at(page, r, c++).ch];
            run[n] = 0;
            move_to(r, start);
            set_attribute(first.attr);
            console_ok(console->output_string(console, run));
            // The cursor wraps at once past the last column.
            cursor_column = c;
            if (cursor_column == page.columns) {
                cursor_column = 0;
                ++cursor_row;
            }
        }
    }
}

void wait_for_key()
{
    efi_boot_services *boot = firmware->boot_services;
    // The boot manager's watchdog would reset the machine after 5 minutes.
    boot->set_watchdog_timer(0, 0, 0, nullptr);
    efi_text_input *keyboard = firmware->con_in;
    efi_input_key key;
    std::size_t index;
    while (keyboard->read_key_stroke(keyboard, &key) != EFI_SUCCESS)
        boot->wait_for_event(1, &keyboard->wait_for_key, &index);
}

}  // namespace

void efi_video_start(efi_handle image, efi_system_table *system)
{
    firmware = system;
    console = system->con_out;
    void *parameters;
    from_shell = system->boot_services->handle_protocol(image, &EFI_SHELL_PARAMETERS_GUID,
                                                        &parameters) == EFI_SUCCESS;
    std::size_t columns = SCREEN_COLUMNS, rows = SCREEN_ROWS;
    const efi_text_mode *mode = console->mode;
    console_ok(console->query_mode(console, static_cast<std::size_t>(mode->mode), &columns, &rows));
    const int page_rows = static_cast<int>(std::min<std::size_t>(rows, PAGE_ROWS));
    const int page_columns = static_cast<int>(std::min<std::size_t>(columns, PAGE_COLUMNS));
    cursor_row = std::clamp(mode->cursor_row, 0, page_rows - 1);
    cursor_column = std::clamp(mode->cursor_column, 0, page_columns - 1);
    screen_clear(&page, page_cells, page_rows, page_columns, cursor_row, cursor_column);
}

void write_char_attr(unsigned char ch, unsigned char attr)
{
    screen_write_char_attr(&page, ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    screen_teletype(&page, ch);
}

int finish_output()
{
    const int attribute = console->mode->attribute;
    if (console_error == EFI_SUCCESS) {
        scroll_console();
        draw_cells();
        move_to(page.row, page.column);
        console_ok(console->set_attribute(console, static_cast<std::size_t>(attribute)));
    }
    if (!from_shell)
        wait_for_key();
    return console_error == EFI_SUCCESS ? 0 : 1;
}
