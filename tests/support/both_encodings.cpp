#include "both_encodings.h"

#include <cstdlib>

#include "vt_screen.h"

both_encodings encodings;

namespace {

void append(std::string *out, const char *op, std::size_t n)
{
    if (n > VT_OP_MAX)
        std::abort();  // more than the platform's buffer leaves room for
    out->append(op, n);
}

void encode_call(video_call call, unsigned char ch, unsigned char attr)
{
    char op[VT_OP_MAX];
    if (call == CALL_WRITE_CHAR_ATTR) {
        vt_write_char_attr(&encodings.lean, ch, attr);
        append(&encodings.plain_bytes, op, plain_write_char_attr(&encodings.plain, ch, attr, op));
    } else {
        append(&encodings.lean_bytes, op, vt_teletype_char(&encodings.lean, ch, op));
        append(&encodings.plain_bytes, op, plain_teletype_char(&encodings.plain, ch, op));
    }
}

std::string check_terminal(const vt_screen &vt, const char *which)
{
    std::string out = screen_differences(screen, vt);
    if (!vt.error.empty())
        out += "not understood: " + vt.error + "\n";
    if (!vt.pending.empty())
        out += "ends inside a sequence\n";
    if (vt.bells != screen.bells)
        out += "bells differ\n";
    if (vt.fg != -1 || vt.bg != -1 || vt.blink)
        out += "not back in the default rendition\n";
    return out.empty() ? out : std::string(which) + ":\n" + out;
}

// Every cell alike, the ones no call wrote too.
std::string terminals_differ(const vt_screen &a, const vt_screen &b)
{
    std::string out;
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const vt_cell &x = a.cells[r][c];
            const vt_cell &y = b.cells[r][c];
            if (x.ch != y.ch || vt_attr(x) != vt_attr(y) || x.written != y.written)
                out += "row " + std::to_string(r) + " col " + std::to_string(c) +
                       ": the encodings differ\n";
        }
    if (a.row != b.row || a.column != b.column || a.wrap_pending != b.wrap_pending)
        out += "the cursors differ\n";
    return out.substr(0, 400);
}

}  // namespace

void start_encodings(int column, bool column_known)
{
    encodings.lean = VT_START;
    encodings.plain = PLAIN_START;
    if (column_known) {
        encodings.lean.column = column;
        encodings.plain.column = column;
    }
    encodings.lean_bytes.clear();
    encodings.plain_bytes.clear();
    screen_observer = encode_call;
}

void finish_encodings()
{
    screen_observer = nullptr;
    char op[VT_OP_MAX];
    append(&encodings.lean_bytes, op, vt_finish(&encodings.lean, op));
    append(&encodings.plain_bytes, op, plain_finish(&encodings.plain, op));
}

std::string encoding_differences(int row, int column)
{
    static vt_screen lean, plain;  // large: not on the stack
    vt_reset(&lean, row, column);
    vt_feed(&lean, encodings.lean_bytes);
    vt_reset(&plain, row, column);
    vt_feed(&plain, encodings.plain_bytes);
    return check_terminal(lean, "shipped encoding") + check_terminal(plain, "plain encoding") +
           terminals_differ(lean, plain);
}
