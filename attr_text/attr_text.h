// Attributed text output: writes attributed strings at the cursor through
// the two BIOS video operations and owns the current text attribute.
//
// An attributed string is a byte string in code page 437 ended by 0x00.
// ATTR_ESCAPE and the byte after it (any value, 0x00 included) draw nothing
// and make that byte the current attribute.  Every other byte is drawn, the
// control bytes included; a line feed also returns to column 0.
#ifndef ATTR_TEXT_H
#define ATTR_TEXT_H

#include <cstddef>

// Text attribute: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
constexpr unsigned char ATTR_ESCAPE = 0xFF;

// Zero at program start; set by every escape and kept from one write to the
// next, so a string without an escape draws in the attribute the last left.
extern unsigned char current_attr;

// Writes s at the cursor, starting in current_attr.  s must not end with
// ATTR_ESCAPE right before its terminator.
void write_attr_string(const char *s);

// Makes the low 8 bits of a the current attribute; draws nothing.
void select_attr(unsigned a);

// True when every escape of the N-byte array s has its attribute byte
// before the terminator and the only 0x00 outside an escape is the last
// byte.  Constant texts are checked with it at compile time.
template <std::size_t N>
constexpr bool is_attr_string(const char (&s)[N])
{
    std::size_t i = 0;
    while (i < N - 1) {
        if (static_cast<unsigned char>(s[i]) == ATTR_ESCAPE)
            i += 2;
        else if (s[i] == '\0')
            return false;
        else
            ++i;
    }
    return i == N - 1 && s[N - 1] == '\0';
}

#endif
