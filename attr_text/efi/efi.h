// The few UEFI interfaces an application of this tree uses, laid out as
// UEFI 2.x has them for x86-64 (the Microsoft x64 calling
// convention, which the MinGW-w64 compiler uses anyway); each offset is
// checked below.  The console's attribute is a PC text attribute for
// 0x00-0x7F: background x 16 + foreground.
#ifndef EFI_H
#define EFI_H

#include <cstddef>
#include <cstdint>

using efi_status = std::uint64_t;
using efi_handle = void *;
using efi_event = void *;

constexpr efi_status EFI_SUCCESS = 0;
constexpr efi_status EFI_ERROR_BIT = 1ull << 63;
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
};

struct efi_runtime_services {
    efi_table_header header;
    void *before_reset[10];  // GetTime ... GetNextHighMonotonicCount
    void (*reset_system)(int type, efi_status status, std::size_t size, const void *data);
};

constexpr int EFI_RESET_SHUTDOWN = 2;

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
    efi_runtime_services *runtime_services;
    efi_boot_services *boot_services;
};

// The UEFI platform of the video operations (video_efi.cpp): the console
// to draw on, and the image, which tells whether the UEFI Shell started
// it.  Called once, before the first video call.
void efi_video_start(efi_handle image, efi_system_table *system);

static_assert(offsetof(efi_system_table, con_in) == 48);
static_assert(offsetof(efi_system_table, con_out) == 64);
static_assert(offsetof(efi_system_table, runtime_services) == 88);
static_assert(offsetof(efi_system_table, boot_services) == 96);
static_assert(offsetof(efi_text_output, set_attribute) == 40);
static_assert(offsetof(efi_text_output, set_cursor_position) == 56);
static_assert(offsetof(efi_text_output, mode) == 72);
static_assert(offsetof(efi_text_mode, cursor_row) == 16);
static_assert(offsetof(efi_text_input, wait_for_key) == 16);
static_assert(offsetof(efi_file, get_position) == 48);
static_assert(offsetof(efi_shell_parameters, std_out) == 24);
static_assert(offsetof(efi_boot_services, allocate_pool) == 64);
static_assert(offsetof(efi_boot_services, free_pool) == 72);
static_assert(offsetof(efi_boot_services, wait_for_event) == 96);
static_assert(offsetof(efi_boot_services, handle_protocol) == 152);
static_assert(offsetof(efi_boot_services, stall) == 248);
static_assert(offsetof(efi_boot_services, set_watchdog_timer) == 256);
static_assert(offsetof(efi_runtime_services, reset_system) == 104);

#endif
