// The UEFI console as the platform of the two video operations.  Its
// SetAttribute takes a PC text attribute (0x00-0x7F), but it cannot read a
// cell back, its OutputString moves the cursor and scrolls at once in the
// bottom-right cell, and each call is slow under emulation.  So the BIOS
// operations are carried out on the screen model, a page the size of the
// console's mode (taken from the firmware's pool, since a mode may be of
// any size) with the cursor where the console has it (IBM's rules), and
// the page goes out once at the end: as many line feeds on the last row
// as the page scrolled, each in the attribute its new row was filled
// with, then each run of drawn cells in one attribute.  Cells the model
// did not draw are left as the console holds them; the bottom-right cell
// is never written, since writing it scrolls.  The console's attribute is
// put back as it was.
//
// Where the Shell sends the output to a file (`colchart > out.txt`), the
// console in its place keeps no cursor and drops attributes: there the
// chart goes out in its file form, the lines of the chart as drawn from
// the top-left corner of a blank page, each ended by CR LF as the Shell's
// own text files are.
//
// Started by the UEFI Shell, the program returns to it.  Booted straight
// from the firmware (a boot disk) there is no prompt to return to: the
// chart stays until a key pressed after it appeared.
//
// A freestanding program: of the C++ library it takes only <cstddef> and
// <cstdint> (through the headers below), which every target's has.
#include "../cp437/cp437.h"
#include "../model/screen_model.h"
#include "../video.h"
#include "efi.h"

namespace {

constexpr int clamped(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// The console's page, from the firmware's pool; where the pool has no
// room, one cell to draw on and the error to report.
screen_cell *page_cells;
screen_cell no_room;
screen_model page;
bool to_file;

efi_system_table *firmware;
efi_handle firmware_image;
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
    return SCROLL_FILL_ATTR;
}

void scroll_console()
{
    const int lines = page.scrolls < page.rows ? page.scrolls : page.rows;
    if (lines == 0)
        return;
    move_to(page.rows - 1, 0);
    for (int i = 0; i < lines && console_error == EFI_SUCCESS; ++i) {
        set_attribute(fill_of(page.rows - lines + i));
        console_ok(console->output_string(console, u"\n"));
    }
}

// A cell whose foreground is its background shows no glyph on any PC: it
// goes out as a blank in its attribute, which every console shows alike,
// also one that draws attribute 0x00 in its own default colours (U-Boot).
bool shows_no_glyph(unsigned char attr)
{
    return (attr & 0x0Fu) == (attr >> 4 & 0x07u);
}

// Each run of drawn cells in one attribute, left to right, top to bottom.
void draw_cells()
{
    constexpr int RUN_MAX = 256;  // longer runs go out in pieces
    char16_t run[RUN_MAX + 1];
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
            const bool blanks = shows_no_glyph(first.attr);
            while (c < end && n < RUN_MAX && screen_at(page, r, c).written &&
                   screen_at(page, r, c).attr == first.attr) {
                run[n++] = blanks ? u' ' : CP437_UNICODE[screen_at(page, r, c).ch];
                ++c;
            }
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

// The file form: each line the chart wrote, its cells up to the last one
// drawn (one it did not draw, a blank), then CR LF.  Under `>a` the Shell
// makes each string ASCII by the low byte of each character and ends it at
// the first that comes out as 0 (the box's U+2500); so a string goes out
// up to and including such a character, and what follows it survives.
void write_file_form()
{
    char16_t line[SCREEN_COLUMNS + 3];
    for (int r = 0; r < page.row && console_error == EFI_SUCCESS; ++r) {
        int end = page.columns;
        while (end > 0 && !screen_at(page, r, end - 1).written)
            --end;
        int n = 0;
        for (int c = 0; c < end; ++c)
            line[n++] =
                screen_at(page, r, c).written ? CP437_UNICODE[screen_at(page, r, c).ch] : u' ';
        line[n++] = u'\r';
        line[n++] = u'\n';
        line[n] = 0;
        for (int from = 0, i = 0; i < n && console_error == EFI_SUCCESS; ++i)
            if ((line[i] & 0xFFu) == 0 || i == n - 1) {
                const char16_t keep = line[i + 1];
                line[i + 1] = 0;
                console_ok(console->output_string(console, line + from));
                line[i + 1] = keep;
                from = i + 1;
            }
    }
}

// Whether the Shell sends the output to a file or a pipe rather than the
// console: its standard output then has a position.
bool output_is_file(const efi_shell_parameters *shell)
{
    efi_file *out = shell->std_out;
    std::uint64_t position;
    return out != nullptr && out->get_position(out, &position) == EFI_SUCCESS;
}

void wait_for_key()
{
    efi_boot_services *boot = firmware->boot_services;
    // The boot manager's watchdog would reset the machine after 5 minutes.
    boot->set_watchdog_timer(0, 0, 0, nullptr);
    efi_text_input *keyboard = firmware->con_in;
    efi_input_key key;
    std::size_t index;
    // Keys pressed before the chart stood there (the Enter that picked
    // the disk, pressed twice) do not dismiss it.
    while (keyboard->read_key_stroke(keyboard, &key) == EFI_SUCCESS) {
    }
    while (keyboard->read_key_stroke(keyboard, &key) != EFI_SUCCESS)
        boot->wait_for_event(1, &keyboard->wait_for_key, &index);
}

// A boot loader may leave the display in a mode of its own behind the
// console's back: GRUB's graphical terminal sets 800x600 through QEMU's
// display registers itself (its bochs driver), or through the GOP (its
// efi_gop driver, as on PCs), while the console goes on drawing for the
// mode it was made for.  Booted, the chart sets the GOP's mode again
// (the registers as the GOP has them), then the console's through another
// of its modes (the console sets the GOP's mode it was made for, as a
// change of its own mode does; setting the same one only clears).  After
// the key the GOP's mode goes back as found, for the loader's terminal.
efi_graphics_output *display;
std::uint32_t display_mode;

void take_display()
{
    void *found = nullptr;
    if (firmware->boot_services->locate_protocol(&EFI_GRAPHICS_OUTPUT_GUID, nullptr, &found) !=
            EFI_SUCCESS ||
        found == nullptr)
        return;
    display = static_cast<efi_graphics_output *>(found);
    display_mode = display->mode->mode;
    display->set_mode(display, display_mode);
    const std::size_t now = static_cast<std::size_t>(console->mode->mode);
    std::size_t columns, rows;
    for (std::size_t other = 0; other < static_cast<std::size_t>(console->mode->max_mode); ++other)
        if (other != now && console->query_mode(console, other, &columns, &rows) == EFI_SUCCESS &&
            console->set_mode(console, other) == EFI_SUCCESS) {
            console_ok(console->set_mode(console, now));
            break;
        }
}

void give_display_back()
{
    if (display != nullptr && display->mode->mode != display_mode)
        display->set_mode(display, display_mode);
}

void say_error(const char16_t *what)
{
    efi_text_output *err = firmware->std_err;
    if (err != nullptr)
        err->output_string(err, what);
}

}  // namespace

void efi_enter(efi_handle image, efi_system_table *system)
{
    firmware = system;
    firmware_image = image;
}

// The file form's page is one row taller than the lines.
void video_start(int lines)
{
    efi_system_table *system = firmware;
    efi_handle image = firmware_image;
    console = system->con_out;
    void *found = nullptr;
    const auto *parameters = system->boot_services->handle_protocol(
                                 image, &EFI_SHELL_PARAMETERS_GUID, &found) == EFI_SUCCESS
                                 ? static_cast<const efi_shell_parameters *>(found)
                                 : nullptr;
    from_shell = parameters != nullptr;
    // Booted straight from the firmware (a boot disk) the chart has the
    // screen to itself: the boot manager's messages and logo go, as after
    // CLS, the cursor at the top left.  From the Shell it draws at the
    // Shell's cursor.
    if (!from_shell) {
        take_display();
        console_ok(console->set_attribute(console, SCROLL_FILL_ATTR));
        console_ok(console->clear_screen(console));
    }
    std::size_t columns = SCREEN_COLUMNS, rows = SCREEN_ROWS;
    const efi_text_mode *mode = console->mode;
    console_ok(console->query_mode(console, static_cast<std::size_t>(mode->mode), &columns, &rows));
    int page_rows = static_cast<int>(rows), page_columns = static_cast<int>(columns);
    cursor_row = clamped(mode->cursor_row, 0, page_rows - 1);
    cursor_column = clamped(mode->cursor_column, 0, page_columns - 1);
    to_file = parameters != nullptr && output_is_file(parameters);
    if (to_file) {
        page_rows = lines + 1;
        page_columns = SCREEN_COLUMNS;
        cursor_row = cursor_column = 0;
    }
    void *cells = nullptr;
    const efi_status got = system->boot_services->allocate_pool(
        EFI_LOADER_DATA, sizeof(screen_cell) * static_cast<std::size_t>(page_rows * page_columns),
        &cells);
    if (got == EFI_SUCCESS && cells != nullptr) {
        page_cells = static_cast<screen_cell *>(cells);
        screen_clear(&page, page_cells, page_rows, page_columns, cursor_row, cursor_column);
    } else {
        console_ok(got != EFI_SUCCESS ? got : EFI_OUT_OF_RESOURCES);
        screen_clear(&page, &no_room, 1, 1, 0, 0);
    }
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
    if (console_error == EFI_SUCCESS && to_file) {
        write_file_form();
        if (console_error != EFI_SUCCESS)
            say_error(u"colchart: the chart could not be written to the file\r\n");
    } else if (console_error == EFI_SUCCESS) {
        scroll_console();
        draw_cells();
        move_to(page.row, page.column);
        console_ok(console->set_attribute(console, static_cast<std::size_t>(attribute)));
    } else if (page_cells == nullptr) {
        say_error(u"colchart: no memory for the console's page\r\n");
    }
    if (page_cells != nullptr)
        firmware->boot_services->free_pool(page_cells);
    if (!from_shell) {
        wait_for_key();
        give_display_back();
    }
    return console_error == EFI_SUCCESS ? 0 : 1;
}
