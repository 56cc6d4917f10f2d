/*
 * Records a run of video calls as two byte streams and replays each into libvterm terminals for
 * comparison with the screen model. start_encodings() resets the shared encodings value and
 * installs encode_call() as the model's observer, and from then on the calls it receives extend
 * the streams. finish_encodings() has to come before encoding_differences(), because it adds the
 * closing bytes that the check for the default rendition relies on.
 */
#include "both_encodings.h"

#include <cstdlib>

#include "screen_text.h"
#include "term_page.h"
#include "video_model.h"
#include "vt_bytes.h"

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
    // The lean encoder takes an attribute write into its state and yields no bytes here, while the
    // plain one draws at once, so the two streams need not match call by call.
    if (call == CALL_WRITE_CHAR_ATTR) {
        vt_write_char_attr(&encodings.lean, ch, attr);
        append(&encodings.plain_bytes, op, plain_write_char_attr(&encodings.plain, ch, attr, op));
    } else {
        append(&encodings.lean_bytes, op, vt_teletype_char(&encodings.lean, ch, op));
        append(&encodings.plain_bytes, op, plain_teletype_char(&encodings.plain, ch, op));
    }
}

// The output fed to libvterm, from a cursor at (row, column), as it is and
// through a tty's ONLCR; the terminal must end as the model does.
std::string check_terminal(const screen_model &model, const std::string &bytes, int row, int column,
                           const char *which, term_page *page)
{
    std::string out = vt_bytes_errors(bytes);
    if (!out.empty())
        out += "\n";
    term_feed(page, terminal_start(row, column, false));
    term_feed(page, bytes);
    out += term_differences(model, *page);
    if (page->bells != model.bells)
        out += "bells differ\n";
    if (!term_default_rendition(*page))
        out += "not back in the default rendition\n";
    // A second, fresh terminal gets the same bytes with a carriage return before each line feed.
    // It is held against the first page, not the model, so it reports just what the tty's
    // translation changes.
    term_page onlcr;
    term_feed(&onlcr, terminal_start(row, column, false));
    term_feed(&onlcr, with_onlcr(bytes));
    const std::string through_tty = term_pages_differ(*page, onlcr);
    if (!through_tty.empty())
        out += "with ONLCR:\n" + through_tty;
    return out.empty() ? out : std::string(which) + ":\n" + out;
}

}  // namespace

void start_encodings(int column, bool column_known)
{
    encodings.lean = VT_START;
    encodings.plain = PLAIN_START;
    // The terminals the outputs are shown on are 25 rows high.
    encodings.lean.rows = SCREEN_ROWS;
    encodings.plain.rows = SCREEN_ROWS;
    // With the column unknown, each encoder keeps the value from its start constant, which is -1
    // in PLAIN_START.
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

std::string encoding_differences(const screen_model &model, int row, int column)
{
    term_page lean, plain;
    return check_terminal(model, encodings.lean_bytes, row, column, "shipped encoding", &lean) +
           check_terminal(model, encodings.plain_bytes, row, column, "plain encoding", &plain) +
           term_pages_differ(lean, plain);
}
