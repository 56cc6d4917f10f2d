#include "vt_encode.h"

#include <cstring>

#include "../cp437/cp437.h"
#include "../video.h"

namespace {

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
            g = {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0}, 2};
        } else {
            g = {{static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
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

// Switches the terminal to attr, which differs from st->sgr, with the
// parameters that change, or in full (vt_sgr) when the terminal's rendition
// is unknown or a bright foreground gives way to a normal one.
std::size_t change_sgr(vt_state *st, unsigned char attr, char *out)
{
    const int old = st->sgr;
    st->sgr = attr;
    if (old < 0 || (old & 0x08 & ~attr) != 0)
        return vt_sgr(attr, out);
    const int changed = old ^ attr;
    char *p = out;
    *p++ = '\033';
    *p++ = '[';
    if (changed & 0x0F) {
        *p++ = (attr & 0x08) ? '9' : '3';
        *p++ = VT_SGR_COLOUR[attr & 7];
        *p++ = ';';
    }
    if (changed & 0x70) {
        *p++ = '4';
        *p++ = VT_SGR_COLOUR[(attr >> 4) & 7];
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

// Draws a held or owed blank: its attribute, then its glyph.
std::size_t put_cell(vt_state *st, int cell, char *out)
{
    const std::size_t n = put_sgr(st, static_cast<unsigned char>(cell), out);
    return n + put_glyph(static_cast<unsigned char>(cell >> 8), out + n);
}

// The same between a cursor save and restore, at an unknown column.  The
// SGR goes first: the restore brings back the rendition saved with the
// cursor.
std::size_t put_cell_saved(vt_state *st, int cell, char *out)
{
    std::size_t n = put_sgr(st, static_cast<unsigned char>(cell), out);
    n += vt_put(out + n, "\0337");
    n += put_glyph(static_cast<unsigned char>(cell >> 8), out + n);
    return n + vt_put(out + n, "\0338");
}

// CUF by 1-79 columns.
std::size_t put_forward(int n, char *out)
{
    char *p = out;
    *p++ = '\033';
    *p++ = '[';
    if (n >= 10)
        *p++ = static_cast<char>('0' + n / 10);
    *p++ = static_cast<char>('0' + n % 10);
    *p++ = 'C';
    return static_cast<std::size_t>(p - out);
}

// Brings the terminal's cursor to the BIOS's: pays the blank owed to the
// line above (reverse index up to it and cursor down back, both of which
// move the cursor, so no pending wrap outlives them), and after a line
// feed's CR LF goes out to the column, drawing the blank owed to column 0
// on the way.
[[gnu::noinline]] std::size_t settle(vt_state *st, char *out)
{
    std::size_t n = 0;
    if (st->above >= 0) {
        n = vt_put(out, "\033M");
        n += put_cell_saved(st, st->above, out + n);
        n += vt_put(out + n, "\033[B");
        st->above = -1;
    }
    if (st->at_line_start) {
        st->at_line_start = false;
        int from = 0;
        if (st->start_blank >= 0) {
            n += put_cell(st, st->start_blank, out + n);
            st->start_blank = -1;
            from = 1;
        }
        if (st->column > from)
            n += put_forward(st->column - from, out + n);
    }
    return n;
}

// Counts a move down one row; true when it must have scrolled, since the
// terminal has no more rows than the moves so far.
bool moved_down(vt_state *st)
{
    return ++st->downs >= st->rows && st->rows > 0;
}

// Sends the held blank, leaving the cursor in its cell.  Away from the last
// column a backspace returns to it.  In the last column the terminal's
// cursor waits to wrap, and terminals disagree on what a backspace or a
// restore does then: a carriage return and CUF 79 mean the same to all.
// At an unknown column a cursor save and restore does it.
std::size_t send_held_in_place(vt_state *st, char *out)
{
    const int held = st->held;
    if (held < 0)
        return 0;
    st->held = -1;
    if (st->column < 0)
        return put_cell_saved(st, held, out);
    const std::size_t n = put_cell(st, held, out);
    if (st->column < SCREEN_COLUMNS - 1)
        return n + vt_put(out + n, "\b");
    const std::size_t m = n + vt_put(out + n, "\r");
    return m + put_forward(SCREEN_COLUMNS - 1, out + m);
}

// A line feed.  At a known column: the held blank, then CR LF; the blank
// the writer paints on the new line goes to its column when it is drawn.
// At an unknown column: down in the same column, owing the held blank to
// the line above; by a cursor save, LF, restore and cursor down, which
// scroll at the bottom with or without ONLCR, not by an index, which
// Terminology scrolls without blanking the new row.  Either may scroll,
// and a terminal fills the new row in the background in force, as the BIOS
// fills it from the blank just painted under the cursor; where the scroll
// is certain, column 0 is owed that blank's foreground too.
std::size_t line_feed(vt_state *st, char *out)
{
    std::size_t n = settle(st, out);
    st->line_attr = -1;
    const int held = st->held;
    st->held = -1;
    const bool scrolled = moved_down(st);
    if (st->column < 0) {
        st->above = held;
        if (held >= 0)
            n += put_sgr(st, static_cast<unsigned char>(held), out + n);
        return n + vt_put(out + n, "\0337\n\0338\033[B");
    }
    if (held >= 0) {
        n += put_cell(st, held, out + n);
        if (scrolled && st->column > 0)
            st->start_blank = ' ' << 8 | (held & 0xFF);
    }
    st->at_line_start = true;
    return n + vt_put(out + n, "\r\n");
}

// A carriage return, which makes the column known.
std::size_t carriage_return(vt_state *st, char *out)
{
    std::size_t n = 0;
    const int held = st->held;
    st->held = -1;
    if (st->above >= 0) {
        // The line feed at an unknown column: the blank below in place,
        // the one owed above, and the line ends as every other does.
        if (held >= 0)
            n = put_cell_saved(st, held, out);
        n += vt_put(out + n, "\033M");
        n += put_cell(st, st->above, out + n);
        st->above = -1;
        n += vt_put(out + n, "\r\n");
    } else if (held >= 0) {
        // The held blank may move the cursor: the return takes it back.
        n = settle(st, out);
        n += put_cell(st, held, out + n);
        n += vt_put(out + n, "\r");
    } else if (st->start_blank >= 0) {
        // Still in column 0 after the line feed: the owed blank, and back.
        n = put_cell(st, st->start_blank, out);
        n += vt_put(out + n, "\r");
    } else if (!st->at_line_start) {
        n = vt_put(out, "\r");
    }
    st->at_line_start = false;
    st->start_blank = -1;
    st->column = 0;
    return n;
}

// The four bytes the teletype acts on: BEL, BS, LF and CR.
[[gnu::noinline]] std::size_t control(vt_state *st, unsigned char ch, char *out)
{
    std::size_t n = 0;
    switch (ch) {
    case 0x07:
        // The cursor stays: a blank held back stays held in its cell.
        return vt_put(out, "\a");
    case 0x08:
        n = settle(st, out);
        n += send_held_in_place(st, out + n);
        if (st->column > 0)
            --st->column;
        return n + vt_put(out + n, "\b");
    case 0x0A:
        return line_feed(st, out);
    default:
        return carriage_return(st, out);
    }
}

// The BIOS wraps at once past the last column, so the next call already
// acts on the next row.  A scroll there fills the new row from column 0 of
// the row the cursor lands on; where the writer painted that cell, its
// attribute is in force for the line feed.
[[gnu::noinline]] std::size_t wrap(vt_state *st, char *out)
{
    std::size_t n = 0;
    if (st->line_attr >= 0)
        n = put_sgr(st, static_cast<unsigned char>(st->line_attr), out);
    st->column = 0;
    st->line_attr = -1;
    moved_down(st);
    return n + vt_put(out + n, "\r\n");
}

}  // namespace

std::size_t vt_sgr(unsigned char attr, char *out)
{
    char *p = out;
    p += vt_put(p, "\033[0;4");
    *p++ = VT_SGR_COLOUR[(attr >> 4) & 7];
    *p++ = ';';
    *p++ = (attr & 0x08) ? '9' : '3';
    *p++ = VT_SGR_COLOUR[attr & 7];
    if (attr & 0x80)
        p += vt_put(p, ";5");
    *p++ = 'm';
    return static_cast<std::size_t>(p - out);
}

std::size_t cp437_utf8(unsigned char ch, char *out)
{
    return put_glyph(ch, out);
}

void vt_write_char_attr(vt_state *st, unsigned char ch, unsigned char attr)
{
    // Held back; a second paint of the same cell replaces the first.
    st->held = ch << 8 | attr;
    if (st->column == 0)
        st->line_attr = attr;
}

std::size_t vt_teletype_char(vt_state *st, unsigned char ch, char *out)
{
    if (teletype_acts_on(ch))
        return control(st, ch, out);
    std::size_t n = 0;
    if (st->above >= 0 || st->at_line_start)
        n = settle(st, out);
    // The glyph lands on the held blank's cell, in its attribute.
    const int held = st->held;
    if (held >= 0) {
        st->held = -1;
        n += put_sgr(st, static_cast<unsigned char>(held), out + n);
    }
    n += put_glyph(ch, out + n);
    if (++st->column == SCREEN_COLUMNS)
        n += wrap(st, out + n);
    return n;
}

std::size_t vt_finish(vt_state *st, char *out)
{
    std::size_t n = settle(st, out);
    n += send_held_in_place(st, out + n);
    st->sgr = -1;
    return n + vt_put(out + n, "\033[0m");
}
