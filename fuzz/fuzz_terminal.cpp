// Arbitrary attributed strings through the writer, each video call going
// both to the screen model and to the terminal encoding.  The terminal's
// bytes must be well-formed UTF-8 and complete ANSI sequences, and a
// terminal fed with them must show the model's cells, as it must when fed
// the plain one-piece-per-call encoding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../attr_text/term/vt_encode.h"
#include "../tests/support/plain_vt.h"
#include "../tests/support/vt_screen.h"
#include "fuzz_input.h"

namespace {

vt_state encoder;
plain_state plain;
std::string sent, plain_sent;

void encode_call(video_call call, unsigned char ch, unsigned char attr)
{
    char op[VT_OP_MAX];
    std::size_t n;
    if (call == CALL_WRITE_CHAR_ATTR) {
        vt_write_char_attr(&encoder, ch, attr);
        n = plain_write_char_attr(&plain, ch, attr, op);
    } else {
        n = vt_teletype_char(&encoder, ch, op);
        if (n > VT_OP_MAX)
            std::abort();
        sent.append(op, n);
        n = plain_teletype_char(&plain, ch, op);
    }
    if (n > VT_OP_MAX)
        std::abort();
    plain_sent.append(op, n);
}

void fail(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

void check_terminal(const vt_screen &vt, const char *which)
{
    if (!vt.error.empty())
        fail(which, "not understood: " + vt.error);
    if (!vt.pending.empty())
        fail(which, "ends inside a sequence");
    const std::string diff = screen_differences(screen, vt);
    if (!diff.empty())
        fail(which, diff);
    if (vt.bells != screen.bells)
        fail(which, "bells differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_run run;
    if (!decode_fuzz_input(data, size, &run))
        return 0;
    screen_clear(run.row, run.column);
    current_attr = run.attr;
    encoder = VT_START;
    plain = PLAIN_START;
    sent.clear();
    plain_sent.clear();
    screen_observer = encode_call;
    if (run.flags & 1) {
        // As at program start: the column is unknown until a carriage return.
        write_attr_string("\r");
    } else {
        encoder.column = run.column;
        plain.column = run.column;
    }
    for (const std::string &s : run.strings)
        write_attr_string(s.c_str());
    screen_observer = nullptr;

    char op[VT_OP_MAX];
    sent.append(op, vt_finish(&encoder, op));
    plain_sent.append(op, plain_finish(&plain, op));

    static vt_screen vt;
    vt_reset(&vt, run.row, run.column);
    vt_feed(&vt, sent);
    check_terminal(vt, "terminal encoding");
    if (vt.fg != -1 || vt.bg != -1 || vt.blink)
        fail("terminal encoding", "not back in the default rendition");
    vt_reset(&vt, run.row, run.column);
    vt_feed(&vt, plain_sent);
    check_terminal(vt, "plain encoding");
    return 0;
}
