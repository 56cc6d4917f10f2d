/*
 * Turns one of the Shell's arguments into a number, writes text and decimal numbers to the debug
 * console a character at a time, and waits for a key through the firmware. It does its own parsing
 * and formatting, with no C library calls.
 */
#include "efi_tool.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)
void debug_char(char c)
{
    asm volatile("outb %0, $0xe9" : : "a"(c));
}
#elif defined(__aarch64__)
// No I/O port: the semihosting call SYS_WRITEC (3), which QEMU sends to
// the debug chardev.
void debug_char(char c)
{
    register long op asm("x0") = 3;
    // The call takes the character's address, not its value; the "memory" clobber makes sure c is
    // stored before the trap.
    register const char *arg asm("x1") = &c;
    asm volatile("hlt #0xf000" : "+r"(op) : "r"(arg) : "memory");
}
#endif

}  // namespace

int tool_argument(efi_handle image, efi_system_table *system, int index)
{
    void *found;
    if (system->boot_services->handle_protocol(image, &EFI_SHELL_PARAMETERS_GUID, &found) !=
        EFI_SUCCESS)
        return -1;
    const auto *parameters = static_cast<const efi_shell_parameters *>(found);
    if (index < 0 || static_cast<std::size_t>(index) >= parameters->argc)
        return -1;
    const char16_t *s = parameters->argv[index];
    int value = 0;
    // s[1] is looked at only after a '0', so an empty argument is not read past its end.
    bool hex = s[0] == u'0' && (s[1] == u'x' || s[1] == u'X');
    if (hex)
        s += 2;
    // Catches an empty argument and a bare "0x", which would otherwise count as 0.
    if (*s == 0)
        return -1;
    for (; *s != 0; ++s) {
        int digit;
        if (*s >= u'0' && *s <= u'9')
            digit = *s - u'0';
        else if (hex && *s >= u'a' && *s <= u'f')
            digit = *s - u'a' + 10;
        else if (hex && *s >= u'A' && *s <= u'F')
            digit = *s - u'A' + 10;
        else
            return -1;
        // For "0x1F" value goes 1, then 1 * 16 + 15 = 31. A minus sign is no digit, so "-5" gives
        // -1.
        value = value * (hex ? 16 : 10) + digit;
    }
    return value;
}

void debug_line(const char *text, const int *numbers, int count)
{
    for (; *text != 0; ++text)
        debug_char(*text);
    for (int i = 0; i < count; ++i) {
        debug_char(' ');
        int n = numbers[i];
        if (n < 0) {
            debug_char('-');
            n = -n;
        }
        char digits[12];
        int length = 0;
        // Digits come out lowest first, 407 as 7, 0, 4, and are sent backwards below; testing
        // after the step gives 0 its one digit.
        do
            digits[length++] = static_cast<char>('0' + n % 10);
        while ((n /= 10) != 0);
        while (length > 0)
            debug_char(digits[--length]);
    }
    debug_char('\n');
}

void wait_for_key(efi_system_table *system)
{
    efi_text_input *keyboard = system->con_in;
    efi_input_key key;
    std::size_t index;
    // The read does not block, so the event wait sits between tries; success also removes the key
    // from the queue.
    while (keyboard->read_key_stroke(keyboard, &key) != EFI_SUCCESS)
        system->boot_services->wait_for_event(1, &keyboard->wait_for_key, &index);
}
