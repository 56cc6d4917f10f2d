// The buffered terminal output over a byte sink of the test's own: what it
// hands the sink, in how many writes.
#include <gtest/gtest.h>

#include <string>

#include "../../attr_text/vt/byte_sink.h"
#include "../../attr_text/vt/vt_encode.h"
#include "../../attr_text/vt/vt_output.h"
#include "../support/golden.h"

namespace {

std::string sunk;
int sink_writes;
int sink_closes;

}  // namespace

int sink_write(const char *bytes, std::size_t n)
{
    sunk.append(bytes, n);
    ++sink_writes;
    return 0;
}

int sink_close()
{
    ++sink_closes;
    return 0;
}

void sink_report(int) {}

namespace {

// More than one buffer's worth: the buffer is flushed on the way, and
// every byte still arrives once, in order.
TEST(BufferedOutput, FlushesAFullBufferAndLosesNoByte)
{
    vt_state st = VT_START;
    std::string want;
    char op[VT_OP_MAX];
    const auto call = [&](unsigned char ch, unsigned char attr) {
        vt_output_char_attr(' ', attr);
        vt_output_teletype(ch);
        vt_write_char_attr(&st, ' ', attr);
        want.append(op, vt_teletype_char(&st, ch, op));
    };
    call('\n', 0x0F);
    call('\r', 0x0F);
    for (int i = 0; i < 6000; ++i)
        call(static_cast<unsigned char>(i % 81 == 80 ? '\n' : 0xB0 + i % 3),
             static_cast<unsigned char>(i % 7 == 0 ? 0x1E : 0x4F));
    EXPECT_EQ(vt_output_finish(), 0);
    want.append(op, vt_finish(&st, op));
    EXPECT_GT(want.size(), 2u * 8192);
    EXPECT_GE(sink_writes, 3);
    EXPECT_EQ(sink_closes, 1);
    EXPECT_EQ(text_differences("the bytes sunk", want, sunk), "");
}

}  // namespace
