#include "vt_encode.h"

#include <cstring>

#include "cp437.h"

namespace {

constexpr int LINE_COLUMNS = 80;

// SGR colour offset of each PC colour: the PC counts blue, green, red as
// bits 0, 1, 2, SGR counts red, green, blue.
constexpr char SGR_COLOUR[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// Each glyph's UTF-8 bytes, worked out at compile time.
struct utf8_glyph {
    // cppcheck-suppress unusedStructMember ; copied whole by put_glyph
    char bytes[3];
    unsigned char length;
};

struct utf8_table {
    utf8_glyph glyph[256];
};

constexpr utf8_table make_utf8_table()
{
    utf8_table t{};
    for (int c = 0; c < 256; ++c) {
        const unsigned u = CP437_UNICODE[c];
        utf8_glyph &g = t.glyph[c];
        if (u < 0x80) {
            g = {{static_cast<char>(u), 0, 0}, 1};
        } else if (u < 0x800) {
            g = {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0},
                 2};
        } else {
            g = {{static_cast<char>(0xE0 | (u >> 12)),
                  static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (u & 0x3F))},
                 3};
        }
    }
    return t;
}

constexpr utf8_table CP437_UTF8 = make_utf8_table();

// Copies all four bytes of the entry in one go: the byte after the glyph
// is scratch, which the room for VT_OP_MAX bytes allows.
std::size_t put_glyph(unsigned char ch, char *out)
{
    const utf8_glyph &g = CP437_UTF8.glyph[ch];
    static_assert(sizeof g == 4);
    std::memcpy(out, &g, 4);
    return g.length;
}

template <std::size_t N>
std::size_t put(char *out, const char (&s)[N])
{
    std::memcpy(out, s, N - 1);
    return N - 1;
}

// Switches the terminal to attr, which differs from st->sgr, with the
// parameters that change; at first, when the terminal's rendition is
// unknown, from a reset.
std::size_t change_sgr(vt_state *st, unsigned char attr, char *out)
{
    const int old = st->sgr;
    st->sgr = attr;
    // After a reset the colours must be sent and blink is off.
    const int changed = old < 0 ? 0x7F | (attr & 0x80) : old ^ attr;
    char *p = out;
    *p++ = '\033';
    *p++ = '[';
    if (old < 0) {
        *p++ = '0';
        *p++ = ';';
    }
    if (changed & 0x0F) {
        *p++ = (attr & 0x08) ? '9' : '3';
        *p++ = SGR_COLOUR[attr & 7];
        *p++ = ';';
    }
    if (changed & 0x70) {
        *p++ = '4';
        *p++ = SGR_COLOUR[(attr >> 4) & 7];
        *p++ = ';';
    }
    if (changed & 0x80) {
        if (!(attr & 0x80))
            *p++ = '2';
        *p++ = '5';
        *p++ = ';';
    }
    p[-1] = 'm';
    return static_cast<std::size_t>(p - out);
}

// Nearly every call finds the attribute in force already.
inline std::size_t put_sgr(vt_state *st, unsigned char attr, char *out)
{
    return st->sgr == attr ? 0 : change_sgr(st, attr, out);
}

// Sends the held blank, leaving the cursor in its cell.  Away from the last
// column a backspace returns to it; in the last column, where the
// terminal's cursor would wait to wrap, or at an unknown column, a cursor
// save and restore does.
std::size_t send_held_in_place(vt_state *st, char *out)
{
    const int held = st->held;
    if (held < 0)
        return 0;
    st->held = -1;
    std::size_t n = put_sgr(st, static_cast<unsigned char>(held), out);
    const bool back_space = st->column >= 0 && st->column < LINE_COLUMNS - 1;
    if (!back_space)
        n += put(out + n, "\0337");
    n += put_glyph(static_cast<unsigned char>(held >> 8), out + n);
    n += back_space ? put(out + n, "\b") : put(out + n, "\0338");
    return n;
}

// The four bytes the teletype acts on: BEL, BS, LF and CR.
[[gnu::noinline]] std::size_t control(vt_state *st, unsigned char ch, char *out)
{
    std::size_t n = 0;
    switch (ch) {
    case 0x07:
        n = send_held_in_place(st, out);
        return n + put(out + n, "\a");
    case 0x08:
        n = send_held_in_place(st, out);
        if (st->column > 0)
            --st->column;
        return n + put(out + n, "\b");
    case 0x0A:
        // Index: down one row in the same column, scrolling at the bottom.
        // A plain LF would become CR LF on a tty.
        n = send_held_in_place(st, out);
        return n + put(out + n, "\033D");
    default:
        // The held blank may move the cursor: the return takes it back.
        if (st->held >= 0) {
            n = put_sgr(st, static_cast<unsigned char>(st->held), out);
            n += put_glyph(static_cast<unsigned char>(st->held >> 8), out + n);
            st->held = -1;
        }
        st->column = 0;
        return n + put(out + n, "\r");
    }
}

// The BIOS wraps at once past the last column, so the next call already
// acts on the next row.
[[gnu::noinline]] std::size_t wrap(vt_state *st, char *out)
{
    st->column = 0;
    return put(out, "\r\033D");
}

}  // namespace

std::size_t cp437_utf8(unsigned char ch, char *out)
{
    return put_glyph(ch, out);
}

void vt_write_char_attr(vt_state *st, unsigned char ch, unsigned char attr)
{
    // Held back; a second paint of the same cell replaces the first.
    st->held = ch << 8 | attr;
}

std::size_t vt_teletype_char(vt_state *st, unsigned char ch, char *out)
{
    constexpr unsigned CONTROLS = 1u << 0x07 | 1u << 0x08 | 1u << 0x0A | 1u << 0x0D;
    if (ch <= 0x0D && (CONTROLS >> ch & 1) != 0)
        return control(st, ch, out);
    // The glyph lands on the held blank's cell, in its attribute.
    std::size_t n = 0;
    const int held = st->held;
    if (held >= 0) {
        st->held = -1;
        n = put_sgr(st, static_cast<unsigned char>(held), out);
    }
    n += put_glyph(ch, out + n);
    if (++st->column == LINE_COLUMNS)
        n += wrap(st, out + n);
    return n;
}

std::size_t vt_finish(vt_state *st, char *out)
{
    const std::size_t n = send_held_in_place(st, out);
    st->sgr = -1;
    return n + put(out + n, "\033[0m");
}
