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

// The escape walk, the one reading of an attributed string: on_escape(a)
// for each escape, with a its attribute byte, and on_byte(c) for every
// other byte, up to the terminator; either returns false to stop the walk.
// The attribute byte is taken before any terminator test, so an escape can
// select 0x00.  With a limit the walk reads nothing at or past it.
// Returns where it stopped: at the terminator, just past what stopped it,
// or at the limit (or at an escape whose attribute byte would be there).
template <typename Escape, typename Byte>
constexpr const char *attr_walk(const char *s, Escape on_escape, Byte on_byte, const char *limit,
                                bool bounded = true)
{
    while (!bounded || s < limit) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c == ATTR_ESCAPE) {
            if (bounded && s + 1 == limit)
                return s;
            s += 2;
            if (!on_escape(static_cast<unsigned char>(s[-1])))
                return s;
        } else if (c == '\0') {
            return s;
        } else {
            ++s;
            if (!on_byte(c))
                return s;
        }
    }
    return s;
}

// With no limit.  (Not a null limit: g++ under UBSan takes no comparison
// of a one-past-the-end pointer with null as a constant expression.)
template <typename Escape, typename Byte>
constexpr const char *attr_walk(const char *s, Escape on_escape, Byte on_byte)
{
    return attr_walk(s, on_escape, on_byte, s, false);
}

// For a walk that only counts or skips: every escape, every byte.
constexpr bool attr_walk_on(unsigned char)
{
    return true;
}

// True when every escape of the N-byte array s has its attribute byte
// before the terminator and the only 0x00 outside an escape is the last
// byte.  Constant texts are checked with it at compile time.
template <std::size_t N>
constexpr bool is_attr_string(const char (&s)[N])
{
    return attr_walk(s, attr_walk_on, attr_walk_on, s + N) == s + N - 1;
}

#endif
