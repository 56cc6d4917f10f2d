/*
 * Feeds bytes to a libvterm terminal, reads its cells back as PC attributes, and compares them
 * with the screen model or with a second terminal. Every comparison goes through term_cell_at,
 * which turns libvterm's colours into one attribute, or -1 where none fits. The comparisons return
 * text, empty for agreement. Each page registers its own address with libvterm for the bell
 * callback, so it must stay where it was built.
 */
#include "term_page.h"

#include <cstdio>

#include "../../attr_text/cp437/cp437.h"
#include "cell_differences.h"

namespace {

// The PC colour of each ANSI colour 0-7 (black, red, green, yellow, blue,
// magenta, cyan, white): a fact about terminals, stated here apart from
// the encoder, so that a wrong encoder table cannot agree with itself.
constexpr int PC_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int pc_of_sgr(int sgr)
{
    // The index must be 0-7; pc_colour masks off the bright bit before it calls.
    return PC_OF_ANSI[sgr];
}

int count_bell(void *user)
{
    // user is the page that the constructor registered.
    ++static_cast<term_page *>(user)->bells;
    return 1;
}

// The position decides the event: the bell is the fifth member of libvterm's struct, and events
// with a null entry are not reported.
const VTermScreenCallbacks CALLBACKS = {
    nullptr, nullptr, nullptr, nullptr, count_bell, nullptr, nullptr, nullptr,
};

// The PC colour of an indexed colour 0-15, -1 for a default or RGB one.
int pc_colour(const VTermColor &c)
{
    if (!VTERM_COLOR_IS_INDEXED(&c) || c.indexed.idx > 15)
        return -1;
    // Red and blue trade places in the low three bits while the bright bit is kept: 12, bright
    // blue, becomes 1 + 8 = 9.
    return pc_of_sgr(c.indexed.idx & 7) + (c.indexed.idx & 8);
}

}  // namespace

term_page::term_page(int width, int height)
    : vt(vterm_new(height, width)), screen(nullptr), rows(height), columns(width), bells(0)
{
    // vterm_new takes the rows first, then the columns. UTF-8 has to be on before any input, or
    // multi-byte glyphs would be read as single bytes.
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    vterm_screen_set_callbacks(screen, &CALLBACKS, this);
    // libvterm wants a reset before the screen is used; the 1 asks for a hard one, which clears it
    // too.
    vterm_screen_reset(screen, 1);
}

term_page::~term_page()
{
    // The screen belongs to vt and is freed with it.
    vterm_free(vt);
}

void term_feed(term_page *t, std::string_view bytes)
{
    vterm_input_write(t->vt, bytes.data(), bytes.size());
}

term_cell term_cell_at(const term_page &t, int row, int column)
{
    VTermScreenCell cell;
    vterm_screen_get_cell(t.screen, VTermPos{row, column}, &cell);
    const int fg = pc_colour(cell.fg);
    const int bg = pc_colour(cell.bg);
    int attr = -1;
    // Foreground 14 on background 1 with blink gives 0x0E | 0x10 | 0x80 = 0x9E. A bright
    // background has no PC attribute, since bit 7 means blink, so it stays -1.
    if (fg >= 0 && bg >= 0 && bg < 8)
        attr = fg | bg << 4 | (cell.attrs.blink ? 0x80 : 0);
    return {cell.chars[0], attr, bg < 8 ? bg : -1};
}

void term_cursor(const term_page &t, int *row, int *column)
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(t.vt), &pos);
    *row = pos.row;
    *column = pos.col;
}

bool term_default_rendition(const term_page &t)
{
    // Asks for the pen, which colours what is drawn next, not for the colours of any cell.
    const VTermState *state = vterm_obtain_state(t.vt);
    VTermValue fg, bg, blink;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
    return VTERM_COLOR_IS_DEFAULT_FG(&fg.color) && VTERM_COLOR_IS_DEFAULT_BG(&bg.color) &&
           !blink.boolean;
}

std::string term_differences(const screen_model &model, const term_page &t, bool filled_backgrounds)
{
    cell_differences cells;
    auto note = [&](int r, int c, const char *what, long want, long got) {
        cells.note(r, c, "%s want %#lx got %#lx", what, want, got);
    };
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            const term_cell got = term_cell_at(t, r, c);
            const bool in_model = r < model.rows && c < model.columns;
            // The bounds come first, so screen_at is not asked for a cell outside the model.
            if (!in_model || !screen_at(model, r, c).written) {
                if (got.ch != 0 && got.ch != U' ')
                    note(r, c, "glyph where nothing was written", ' ', static_cast<long>(got.ch));
                // Outside the model the fill counts as the cleared page's, which exempts those
                // cells from the background check below.
                const int fill = in_model ? screen_at(model, r, c).attr : SCROLL_FILL_ATTR;
                // A fill of 0x17 wants background 1; the mask drops the blink bit. The foreground
                // is not compared, as a blank does not show it.
                if (filled_backgrounds && fill != SCROLL_FILL_ATTR && got.bg != (fill >> 4 & 7))
                    note(r, c, "background of a filled cell", fill >> 4 & 7, got.bg);
                continue;
            }
            const screen_cell &m = screen_at(model, r, c);
            if (got.ch != CP437_UNICODE[m.ch])
                note(r, c, "glyph", CP437_UNICODE[m.ch], static_cast<long>(got.ch));
            // A cell left in default colours reads as -1 and so differs even where it would look
            // the same.
            if (got.attr != m.attr)
                note(r, c, "attribute", m.attr, got.attr);
        }
    }
    std::string out = cells.report();
    int row, column;
    // The cursor is compared apart from the cells, so a wrong position is reported even when every
    // cell agrees.
    term_cursor(t, &row, &column);
    if (row != model.row || column != model.column) {
        char line[96];
        std::snprintf(line, sizeof line, "cursor: want %d,%d got %d,%d\n", model.row, model.column,
                      row, column);
        out += line;
    }
    return out;
}

std::string term_cursor_cell_differs(const screen_model &model, const term_page &t)
{
    const term_cell got = term_cell_at(t, model.row, model.column);
    const int want = screen_at(model, model.row, model.column).attr;
    if (got.attr == want)
        return "";
    // An attribute of -1 prints as 0xffffffff.
    char line[96];
    std::snprintf(line, sizeof line, "cursor's cell %d,%d: attribute want %#x got %#x\n", model.row,
                  model.column, want, got.attr);
    return line;
}

std::string term_pages_differ(const term_page &a, const term_page &b)
{
    cell_differences cells;
    // The bounds are a's, so b must be at least as large.
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.columns; ++c) {
            const term_cell x = term_cell_at(a, r, c);
            const term_cell y = term_cell_at(b, r, c);
            // Colours that read as -1 on both pages count as alike, whatever they were.
            if (x.ch != y.ch || x.attr != y.attr)
                cells.note(r, c, "U+%04X in %#x on one, U+%04X in %#x on the other",
                           static_cast<unsigned>(x.ch), static_cast<unsigned>(x.attr),
                           static_cast<unsigned>(y.ch), static_cast<unsigned>(y.attr));
        }
    std::string out = cells.report();
    int ar, ac, br, bc;
    term_cursor(a, &ar, &ac);
    term_cursor(b, &br, &bc);
    if (ar != br || ac != bc)
        out += "the cursors differ: " + std::to_string(ar) + "," + std::to_string(ac) + " and " +
               std::to_string(br) + "," + std::to_string(bc) + "\n";
    return out;
}

std::string with_onlcr(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        // Each LF gets its CR even after another CR, as on a tty: CR LF becomes CR CR LF.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
