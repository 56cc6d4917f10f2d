#include "plain_vt.h"

#include <string>

#include "../../attr_text/video.h"
#include "../../attr_text/vt/vt_encode.h"

namespace {

// The ANSI colour digit of each PC colour (blue is ANSI 4, red 1, cyan 6,
// brown's yellow 3), written out here rather than taken from the encoder.
constexpr char ANSI_DIGIT[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

std::size_t put(char *out, const char *s)
{
    std::size_t n = 0;
    while (s[n] != '\0') {
        out[n] = s[n];
        ++n;
    }
    return n;
}

// Selects attr in full: reset, foreground (8-15 as the bright 90-97),
// background, blink.
std::size_t put_sgr(plain_state *st, unsigned char attr, char *out)
{
    if (st->sgr == attr)
        return 0;
    st->sgr = attr;
    std::size_t n = put(out, "\033[0;");
    out[n++] = (attr & 0x08) ? '9' : '3';
    out[n++] = ANSI_DIGIT[attr & 7];
    out[n++] = ';';
    out[n++] = '4';
    out[n++] = ANSI_DIGIT[(attr >> 4) & 7];
    if (attr & 0x80)
        n += put(out + n, ";5");
    out[n++] = 'm';
    return n;
}

}  // namespace

std::size_t plain_write_char_attr(plain_state *st, unsigned char ch, unsigned char attr, char *out)
{
    // Save and restore the cursor around the glyph: unlike a cursor-back,
    // this also holds in the last column.  There the terminal may still wait
    // to wrap after the restore (libvterm does): a return and CUF 79 end it.
    if (st->column == 0)
        st->line_attr = attr;
    st->painted = attr;
    std::size_t n = put_sgr(st, attr, out);
    n += put(out + n, "\0337");
    n += cp437_utf8(ch, out + n);
    n += put(out + n, "\0338");
    if (st->column == SCREEN_COLUMNS - 1)
        n += put(out + n, ("\r\033[" + std::to_string(SCREEN_COLUMNS - 1) + "C").c_str());
    return n;
}

std::size_t plain_teletype_char(plain_state *st, unsigned char ch, char *out)
{
    switch (ch) {
    case 0x07:
        return put(out, "\a");
    case 0x08:
        if (st->column > 0)
            --st->column;
        return put(out, "\b");
    case 0x0A: {
        st->line_attr = -1;
        // Down one row in the same column, scrolling at the bottom: a plain
        // LF would become CR LF on a tty, so the column comes back with the
        // cursor; the cursor down ends any wait to wrap.
        std::size_t n = put(out, "\0337\n\0338\033[B");
        // Once the terminal cannot have had room for the moves so far, the
        // row scrolled in; column 0 is filled as the BIOS fills it.
        if (++st->downs >= st->rows && st->rows > 0 && st->painted >= 0) {
            n += put_sgr(st, static_cast<unsigned char>(st->painted), out + n);
            n += put(out + n, "\0337\r \0338");
        }
        return n;
    }
    case 0x0D:
        st->column = 0;
        return put(out, "\r");
    default:
        break;
    }
    std::size_t n = cp437_utf8(ch, out);
    if (st->column >= 0 && ++st->column == SCREEN_COLUMNS) {
        // The BIOS wraps at once, so the next call already acts on the
        // next row; a scroll fills it from column 0 of the row below.
        if (st->line_attr >= 0)
            n += put_sgr(st, static_cast<unsigned char>(st->line_attr), out + n);
        st->column = 0;
        st->line_attr = -1;
        ++st->downs;
        n += put(out + n, "\r\n");
    }
    return n;
}

std::size_t plain_finish(plain_state *st, char *out)
{
    st->sgr = -1;
    return put(out, "\033[0m");
}
