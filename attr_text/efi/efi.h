// The few UEFI interfaces an application of this tree uses, laid out as
// UEFI 2.x has them for x86-64, IA32 and AArch64, with each one's calling
// convention (Microsoft x64; cdecl; AAPCS64), which compilers for the
// MinGW-w64 targets use anyway; each offset is checked below.  The console's attribute is a PC
// text attribute for 0x00-0x7F: background x 16 + foreground.
#ifndef EFI_H
#define EFI_H

#include <cstddef>
#include <cstdint>

using efi_status = std::size_t;  // UINTN
using efi_handle = void *;
using efi_event = void *;

constexpr efi_status EFI_SUCCESS = 0;
constexpr efi_status EFI_ERROR_BIT = efi_status{1} << (sizeof(efi_status) * 8 - 1);
constexpr efi_status EFI_DEVICE_ERROR = EFI_ERROR_BIT | 7;
constexpr efi_status EFI_OUT_OF_RESOURCES = EFI_ERROR_BIT | 9;

struct efi_guid {
    std::uint32_t data1;
    std::uint16_t data2, data3;
    std::uint8_t data4[8];
};

// Installed by the UEFI Shell on every image it starts: its command line.
inline constexpr efi_guid EFI_SHELL_PARAMETERS_GUID = {
    0x752f3136, 0x4e16, 0x4fdc, {0xa2, 0x2a, 0xe5, 0xf4, 0x68, 0x12, 0xf4, 0xca}};

// A file: where the Shell sends a program's output (`> file`, `| more`),
// its standard output is one; on the console it is the Shell's stand-in,
// which has no position (EFI_UNSUPPORTED).
struct efi_file {
    std::uint64_t revision;
    void *before_get_position[5];  // Open ... Write
    efi_status (*get_position)(efi_file *self, std::uint64_t *position);
};

struct efi_shell_parameters {
    char16_t **argv;
    std::size_t argc;
    efi_file *std_in, *std_out, *std_err;
};

struct efi_table_header {
    std::uint64_t signature;
    std::uint32_t revision, header_size, crc32, reserved;
};

struct efi_text_mode {
    std::int32_t max_mode;
    std::int32_t mode;
    std::int32_t attribute;
    std::int32_t cursor_column;
    std::int32_t cursor_row;
    bool cursor_visible;
};

struct efi_text_output {
    efi_status (*reset)(efi_text_output *self, bool extended);
    efi_status (*output_string)(efi_text_output *self, const char16_t *s);
    efi_status (*test_string)(efi_text_output *self, const char16_t *s);
    efi_status (*query_mode)(efi_text_output *self, std::size_t mode, std::size_t *columns,
                             std::size_t *rows);
    efi_status (*set_mode)(efi_text_output *self, std::size_t mode);
    efi_status (*set_attribute)(efi_text_output *self, std::size_t attribute);
    efi_status (*clear_screen)(efi_text_output *self);
    efi_status (*set_cursor_position)(efi_text_output *self, std::size_t column, std::size_t row);
    efi_status (*enable_cursor)(efi_text_output *self, bool visible);
    efi_text_mode *mode;
};

struct efi_input_key {
    std::uint16_t scan_code;
    char16_t unicode_char;
};

struct efi_text_input {
    efi_status (*reset)(efi_text_input *self, bool extended);
    efi_status (*read_key_stroke)(efi_text_input *self, efi_input_key *key);
    efi_event wait_for_key;
};

constexpr int EFI_LOADER_DATA = 2;  // the memory type of an application's data

// Boot services: the ones used, and the places of the rest.
struct efi_boot_services {
    efi_table_header header;
    void *before_allocate_pool[5];  // RaiseTPL ... GetMemoryMap
    efi_status (*allocate_pool)(int type, std::size_t size, void **buffer);
    efi_status (*free_pool)(void *buffer);
    void *before_wait[2];  // CreateEvent, SetTimer
    efi_status (*wait_for_event)(std::size_t count, efi_event *events, std::size_t *index);
    void *before_handle_protocol[6];  // SignalEvent ... UninstallProtocolInterface
    efi_status (*handle_protocol)(efi_handle handle, const efi_guid *protocol, void **interface);
    void *before_stall[11];  // Reserved ... GetNextMonotonicCount
    efi_status (*stall)(std::size_t microseconds);
    efi_status (*set_watchdog_timer)(std::size_t timeout, std::uint64_t code, std::size_t size,
                                     const char16_t *data);
    void *before_locate_protocol[7];  // ConnectController ... LocateHandleBuffer
    efi_status (*locate_protocol)(const efi_guid *protocol, void *registration, void **interface);
};

// The display under the console (GOP): its modes and the one it is in.
inline constexpr efi_guid EFI_GRAPHICS_OUTPUT_GUID = {
    0x9042a9de, 0x23dc, 0x4a38, {0x96, 0xfb, 0x7a, 0xde, 0xd0, 0x80, 0x51, 0x6a}};

struct efi_graphics_mode {
    std::uint32_t max_mode;
    std::uint32_t mode;
};

struct efi_graphics_output {
    void *query_mode;
    efi_status (*set_mode)(efi_graphics_output *self, std::uint32_t mode);
    void *blt;
    efi_graphics_mode *mode;
};

struct efi_system_table {
    efi_table_header header;
    char16_t *firmware_vendor;
    std::uint32_t firmware_revision;
    efi_handle console_in_handle;
    efi_text_input *con_in;
    efi_handle console_out_handle;
    efi_text_output *con_out;
    efi_handle standard_error_handle;
    efi_text_output *std_err;
    void *runtime_services;
    efi_boot_services *boot_services;
};

// What the firmware hands the program at its start, for the UEFI platform
// (video_efi.cpp): the console to draw on, and the image, which tells
// whether the UEFI Shell started it.  Called once, before video_start.
void efi_enter(efi_handle image, efi_system_table *system);

// The offsets as UEFI lays the tables out, for x86-64 and AArch64 (8-byte
// pointers and UINTN) and for IA32 (4-byte ones).
struct efi_layout {
    std::size_t con_in, con_out, boot_services, set_attribute, set_cursor_position, mode,
        wait_for_key, get_position, std_out, allocate_pool, free_pool, wait_for_event,
        handle_protocol, stall, set_watchdog_timer, locate_protocol, graphics_mode;
};
constexpr efi_layout EFI_LAYOUT =
    sizeof(void *) == 8
        ? efi_layout{48, 64, 96, 40, 56, 72, 16, 48, 24, 64, 72, 96, 152, 248, 256, 320, 24}
        : efi_layout{36, 44, 60, 20, 28, 36, 8, 28, 12, 44, 48, 60, 88, 136, 140, 172, 12};
static_assert(sizeof(void *) == 8 || sizeof(void *) == 4);
static_assert(sizeof(efi_status) == sizeof(void *));
static_assert(offsetof(efi_system_table, con_in) == EFI_LAYOUT.con_in);
static_assert(offsetof(efi_system_table, con_out) == EFI_LAYOUT.con_out);
static_assert(offsetof(efi_system_table, boot_services) == EFI_LAYOUT.boot_services);
static_assert(offsetof(efi_text_output, set_attribute) == EFI_LAYOUT.set_attribute);
static_assert(offsetof(efi_text_output, set_cursor_position) == EFI_LAYOUT.set_cursor_position);
static_assert(offsetof(efi_text_output, mode) == EFI_LAYOUT.mode);
static_assert(offsetof(efi_text_mode, cursor_row) == 16);
static_assert(offsetof(efi_text_input, wait_for_key) == EFI_LAYOUT.wait_for_key);
static_assert(offsetof(efi_file, get_position) == EFI_LAYOUT.get_position);
static_assert(offsetof(efi_shell_parameters, std_out) == EFI_LAYOUT.std_out);
static_assert(offsetof(efi_boot_services, allocate_pool) == EFI_LAYOUT.allocate_pool);
static_assert(offsetof(efi_boot_services, free_pool) == EFI_LAYOUT.free_pool);
static_assert(offsetof(efi_boot_services, wait_for_event) == EFI_LAYOUT.wait_for_event);
static_assert(offsetof(efi_boot_services, handle_protocol) == EFI_LAYOUT.handle_protocol);
static_assert(offsetof(efi_boot_services, stall) == EFI_LAYOUT.stall);
static_assert(offsetof(efi_boot_services, set_watchdog_timer) == EFI_LAYOUT.set_watchdog_timer);
static_assert(offsetof(efi_boot_services, locate_protocol) == EFI_LAYOUT.locate_protocol);
static_assert(offsetof(efi_graphics_output, mode) == EFI_LAYOUT.graphics_mode);

#endif
