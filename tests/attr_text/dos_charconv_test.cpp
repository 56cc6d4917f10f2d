// The DOS build's decimal conversion against the standard library's.
#include <gtest/gtest.h>

#include <charconv>
#include <string_view>

#include "../../attr_text/dos/include/dos_charconv.h"

namespace {

// The text, the length and the error code must all match. Both buffers start zeroed, so comparing
// all 12 bytes also catches a stray write past the digits.
TEST(DosToChars, AgreesWithTheStandardOneForEvery16BitValue)
{
    for (unsigned v = 0; v <= 0xFFFF; ++v) {
        char want[12] = {};
        char got[12] = {};
        const auto w = std::to_chars(want, want + sizeof want, v);
        const auto g = dos_std::to_chars(got, got + sizeof got, v);
        ASSERT_EQ(g.ptr - got, w.ptr - want) << v;
        ASSERT_EQ(std::string_view(got, sizeof got), std::string_view(want, sizeof want)) << v;
        ASSERT_EQ(static_cast<int>(g.ec), static_cast<int>(w.ec)) << v;

        // One byte short: both refuse, point at the end, leave the rest.
        const std::ptrdiff_t n = w.ptr - want;
        // The range now ends after n - 1 characters. For 12345 that leaves room for four; for 7 it
        // is empty, and the pointer must come back equal to the start.
        char want_short[12] = {};
        char got_short[12] = {};
        const auto ws = std::to_chars(want_short, want_short + n - 1, v);
        const auto gs = dos_std::to_chars(got_short, got_short + n - 1, v);
        ASSERT_EQ(static_cast<int>(gs.ec), static_cast<int>(ws.ec)) << v;
        ASSERT_EQ(static_cast<int>(gs.ec), static_cast<int>(std::errc::value_too_large)) << v;
        ASSERT_EQ(gs.ptr - got_short, ws.ptr - want_short) << v;
    }
}

// 4294967295 is 2^32 - 1, whose ten digits fill buf exactly. No terminator is written, so the
// length comes from r.ptr.
TEST(DosToChars, HandlesTheWidestValue)
{
    char buf[10];
    const auto r = dos_std::to_chars(buf, buf + sizeof buf, 4294967295u);
    EXPECT_EQ(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), "4294967295");
}

}  // namespace
