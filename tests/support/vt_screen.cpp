/*
 * Draws terminal output onto a vt_screen and compares the outcome with the model. vt_feed cuts its
 * input into whole units and hands each to feed_unit, which passes CSI sequences to csi, and from
 * there colours to sgr, acts on control bytes itself and draws the rest with put_glyph. Cursor,
 * pen, pending wrap and unfinished input stay in the vt_screen from one feed to the next. vt_reset
 * has to come before the first vt_feed, since the struct gives its fields no starting values.
 */
#include "vt_screen.h"

#include <cstdio>
#include <vector>

#include "../../attr_text/term/cp437.h"

namespace {

// SGR colour numbers and PC colours map onto each other by the same
// permutation (blue and red, cyan and brown change places).
constexpr int SWAP_RB[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Moves down and leaves the column alone; a caller that wants column 0 sets it itself. Only on the
// last row does the page scroll.
void line_feed(vt_screen *vt)
{
    vt->wrap_pending = false;
    if (vt->row < SCREEN_ROWS - 1) {
        ++vt->row;
        return;
    }
    // Rows are copied from the top down, so each is read before it is overwritten.
    for (int r = 1; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c)
            vt->cells[r - 1][c] = vt->cells[r][c];
    for (auto &cell : vt->cells[SCREEN_ROWS - 1])
        cell = {U' ', -1, vt->bg, false, false};  // background colour erase
}

// The wrap is delayed: a glyph in column 79 leaves the cursor there, and only the next glyph moves
// to column 0 of the following row. A page whose last cell is filled therefore does not scroll
// until more is drawn.
void put_glyph(vt_screen *vt, char32_t ch)
{
    if (vt->wrap_pending) {
        vt->column = 0;
        // line_feed also clears wrap_pending, and any row it scrolls in takes the background
        // current now, not the one the last glyph had.
        line_feed(vt);
    }
    vt->cells[vt->row][vt->column] = {ch, vt->fg, vt->bg, vt->blink, true};
    if (vt->column == SCREEN_COLUMNS - 1)
        vt->wrap_pending = true;
    else
        ++vt->column;
}

// Keeps the first failure only, and feeding goes on after it. screen_differences does not report
// it, so a test has to look at error as well.
void fail(vt_screen *vt, const std::string &what)
{
    if (vt->error.empty())
        vt->error = what;
}

// Parameters act from left to right on the pen, so a 0 undoes those before it: 0;44;93 ends as
// background 1 and foreground 14, whatever the pen was.
void sgr(vt_screen *vt, const std::vector<int> &p)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int n = p[i];
        if (n == 0) {
            vt->fg = vt->bg = -1;
            vt->blink = false;
        } else if (n == 5) {
            vt->blink = true;
        } else if (n == 25) {
            vt->blink = false;
        } else if (n >= 30 && n <= 37) {
            vt->fg = SWAP_RB[n - 30];
        } else if (n >= 90 && n <= 97) {
            vt->fg = SWAP_RB[n - 90] + 8;
        } else if (n == 39) {
            vt->fg = -1;
        } else if (n >= 40 && n <= 47) {
            vt->bg = SWAP_RB[n - 40];
        } else if (n == 49) {
            vt->bg = -1;
        } else if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5 &&
                   p[i + 2] < 16) {
            const int c = p[i + 2];
            // The low three bits are permuted and the bright bit is kept: 12 gives SWAP_RB[4] + 8
            // = 9.
            const int pc = SWAP_RB[c & 7] + (c & 8);
            if (n == 38)
                vt->fg = pc;
            else if (c < 8)
                vt->bg = pc;
            else
                fail(vt, "bright background");
            // Skips the 5 and the colour number, which would otherwise be taken as blink and
            // another SGR code.
            i += 2;
        } else {
            fail(vt, "SGR " + std::to_string(n));
        }
    }
}

// Splits the parameters at the semicolons, an empty one counting as 0, then carries out the final
// byte. A character other than a digit or semicolon drops the whole sequence.
void csi(vt_screen *vt, const std::string &params, char final)
{
    std::vector<int> p;
    int value = 0;
    bool any = false;
    for (char c : params) {
        if (c == ';') {
            p.push_back(value);
            value = 0;
            any = false;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
        } else {
            fail(vt, "CSI parameter " + params);
            return;
        }
    }
    if (any || !p.empty() || !params.empty())
        p.push_back(value);
    // For the cursor moves a missing or zero count means 1; 'm' uses p itself, where 0 is a reset.
    const int n = p.empty() || p[0] == 0 ? 1 : p[0];
    switch (final) {
    case 'm':
        if (p.empty())
            p.push_back(0);
        sgr(vt, p);
        return;
    case 'C':
        // Each cursor move cancels the pending wrap, or the next glyph would start a new row
        // instead of landing where the cursor was put.
        vt->wrap_pending = false;
        vt->column = std::min(vt->column + n, SCREEN_COLUMNS - 1);
        return;
    case 'D':
        vt->wrap_pending = false;
        vt->column = std::max(vt->column - n, 0);
        return;
    case 'G':
        vt->wrap_pending = false;
        // Columns are sent from 1 and held from 0: 200 is cut to 80 and becomes column 79. n is at
        // least 1, so the result is never negative.
        vt->column = std::min(n, SCREEN_COLUMNS) - 1;
        return;
    case 'H': {
        // A row without a column goes to the first one: a lone 5 ends at row 4, column 0.
        const int col = p.size() > 1 && p[1] > 0 ? p[1] : 1;
        vt->wrap_pending = false;
        vt->row = std::min(n, SCREEN_ROWS) - 1;
        vt->column = std::min(col, SCREEN_COLUMNS) - 1;
        return;
    }
    default:
        fail(vt, std::string("CSI final ") + final);
    }
}

// Length of the complete sequence or UTF-8 character at the front of s, 0
// when s ends before it does.
std::size_t unit_length(std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == 0x1B) {
        if (s.size() < 2)
            return 0;
        if (s[1] != '[')
            return 2;
        // '[' is itself in the final bytes' range, so the search starts after it.
        for (std::size_t i = 2; i < s.size(); ++i)
            if (s[i] >= 0x40 && s[i] <= 0x7E)
                return i + 1;
        return 0;
    }
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return s.size() >= n ? n : 0;
}

// Needs a unit as unit_length cut it, so the continuation bytes it reads are there. A bad lead or
// continuation byte is recorded by fail and drawn as '?', which still fills one cell.
char32_t decode_utf8(vt_screen *vt, std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    char32_t u;
    std::size_t n;
    if (c < 0x80)
        return c;
    if (c >= 0xC2 && c < 0xE0) {
        u = c & 0x1F;
        n = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
        u = c & 0x0F;
        n = 3;
    } else if (c >= 0xF0 && c < 0xF5) {
        u = c & 0x07;
        n = 4;
    } else {
        fail(vt, "bad UTF-8 lead byte");
        return U'?';
    }
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char t = static_cast<unsigned char>(s[i]);
        if ((t & 0xC0) != 0x80) {
            fail(vt, "bad UTF-8 continuation");
            return U'?';
        }
        u = (u << 6) | (t & 0x3F);
    }
    // Catches a character spelled in more bytes than it needs: E0 80 AF gives 0x2F, below 0x800.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (u < least || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
        fail(vt, "overlong or invalid UTF-8");
    return u;
}

// Takes exactly one complete unit, so s[1] exists after an escape and a CSI sequence has its final
// byte last.
void feed_unit(vt_screen *vt, std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == 0x1B) {
        switch (s[1]) {
        case '[':
            // Drops the escape, the '[' and the final byte: of the 7 bytes of a CSI 0;40m, the 4
            // of "0;40" are left.
            csi(vt, std::string(s.substr(2, s.size() - 3)), s.back());
            return;
        case '7':
            // The pending wrap is saved with the cursor; without it, a restore to a full last
            // column would overwrite that cell instead of wrapping.
            vt->saved_row = vt->row;
            vt->saved_column = vt->column;
            vt->saved_wrap = vt->wrap_pending;
            vt->saved_fg = vt->fg;
            vt->saved_bg = vt->bg;
            vt->saved_blink = vt->blink;
            return;
        case '8':
            // With no save before it, this goes to row 0, column 0 in default colours, as vt_reset
            // left the saved fields.
            vt->row = vt->saved_row;
            vt->column = vt->saved_column;
            vt->wrap_pending = vt->saved_wrap;
            vt->fg = vt->saved_fg;
            vt->bg = vt->saved_bg;
            vt->blink = vt->saved_blink;
            return;
        case 'D':
            line_feed(vt);
            return;
        default:
            fail(vt, std::string("ESC ") + s[1]);
            return;
        }
    }
    switch (c) {
    case 0x07:
        ++vt->bells;
        return;
    case 0x08:
        vt->wrap_pending = false;
        if (vt->column > 0)
            --vt->column;
        return;
    case 0x0A:
        line_feed(vt);
        if (vt->newline_mode)
            vt->column = 0;
        return;
    case 0x0D:
        vt->wrap_pending = false;
        vt->column = 0;
        return;
    default:
        break;
    }
    // Tabs and other controls not handled above are errors, not glyphs: a control byte's PC
    // graphic has to arrive as its UTF-8 character.
    if (c < 0x20 || c == 0x7F) {
        fail(vt, "control byte " + std::to_string(c));
        return;
    }
    put_glyph(vt, decode_utf8(vt, s));
}

}  // namespace

// Clears everything, newline_mode, error and pending input too, so a test sets newline_mode after
// this call. Colours need their own step because 0 is black and the default is -1.
void vt_reset(vt_screen *vt, int row, int column)
{
    *vt = vt_screen{};
    for (auto &line : vt->cells)
        for (auto &cell : line)
            cell = {U' ', -1, -1, false, false};
    vt->row = row;
    vt->column = column;
    vt->fg = vt->bg = -1;
    vt->saved_fg = vt->saved_bg = -1;
}

void vt_feed(vt_screen *vt, std::string_view bytes)
{
    // Input may be cut anywhere: E2 at the end of one feed waits here, and 98 BA in the next
    // completes one glyph.
    vt->pending.append(bytes);
    std::string_view s = vt->pending;
    std::size_t done = 0;
    while (done < s.size()) {
        const std::size_t n = unit_length(s.substr(done));
        if (n == 0)
            break;
        feed_unit(vt, s.substr(done, n));
        done += n;
    }
    // s points into pending, so the bytes used are erased only after the loop is done with it.
    vt->pending.erase(0, done);
}

int vt_attr(const vt_cell &cell)
{
    if (cell.fg < 0 || cell.bg < 0)
        return -1;
    // Foreground 14 on background 1 gives 0x1E, and 0x9E with blink. sgr refuses bright
    // backgrounds, which leaves bit 7 to blink.
    return cell.fg | cell.bg << 4 | (cell.blink ? 0x80 : 0);
}

std::string screen_differences(const screen_model &model, const vt_screen &vt)
{
    std::string out;
    int shown = 0;
    // Counts every difference but prints the first 8; with 11, the last line says 3 more.
    auto note = [&](int r, int c, const char *what, long want, long got) {
        if (shown++ < 8) {
            char line[128];
            std::snprintf(line, sizeof line, "row %d col %d: %s want %#lx got %#lx\n",
                          r, c, what, want, got);
            out += line;
        }
    };
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const screen_cell &m = model.cells[r][c];
            const vt_cell &t = vt.cells[r][c];
            // Colours are not compared here, so a scrolled-in row may have any background.
            if (!m.written) {
                if (t.written && t.ch != U' ')
                    note(r, c, "glyph where nothing was written", ' ', static_cast<long>(t.ch));
                continue;
            }
            if (t.ch != CP437_UNICODE[m.ch])
                note(r, c, "glyph", CP437_UNICODE[m.ch], static_cast<long>(t.ch));
            // A cell in the terminal's default colours gives -1, which equals no attribute byte,
            // so it is reported even where it would look the same.
            if (vt_attr(t) != m.attr)
                note(r, c, "attribute", m.attr, vt_attr(t));
        }
    }
    if (vt.row != model.row || vt.column != model.column) {
        char line[96];
        std::snprintf(line, sizeof line, "cursor: want %d,%d got %d,%d\n", model.row,
                      model.column, vt.row, vt.column);
        out += line;
    }
    if (shown > 8)
        out += std::to_string(shown - 8) + " more cells differ\n";
    return out;
}
