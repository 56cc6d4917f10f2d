// The code page 437 glyph table against the C library's own CP437
// conversion, and, where no library maps a byte to its PC glyph (the
// graphics of 0x01-0x1F and 0x7F), against a table of this test's own.
#include <gtest/gtest.h>

#include <string>

#include <iconv.h>

#include "../../attr_text/vt/vt_encode.h"

namespace {

std::string encoded(unsigned char ch)
{
    char out[4];
    return std::string(out, cp437_utf8(ch, out));
}

TEST(CodePage437, PrintableBytesAreTheCLibrarysGlyphs)
{
    iconv_t cd = iconv_open("UTF-8", "CP437");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "no CP437 in iconv";
    for (int c = 0x20; c <= 0xFF; ++c) {
        if (c == 0x7F)
            continue;
        char in = static_cast<char>(c);
        char out[8];
        char *inp = &in, *outp = out;
        std::size_t in_left = 1, out_left = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &in_left, &outp, &out_left), static_cast<std::size_t>(-1))
            << std::hex << c;
        EXPECT_EQ(encoded(static_cast<unsigned char>(c)),
                  std::string(out, static_cast<std::size_t>(outp - out)))
            << "byte 0x" << std::hex << c;
    }
    iconv_close(cd);
}

TEST(CodePage437, ControlBytesAreThePcsGraphics)
{
    // The PC draws these as graphics; 0x00 is a blank.
    const char *const GRAPHICS[33] = {
        " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼", "►",
        "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼", "⌂",
    };
    for (int c = 0; c < 33; ++c) {
        const unsigned char ch = static_cast<unsigned char>(c == 32 ? 0x7F : c);
        EXPECT_EQ(encoded(ch), GRAPHICS[c]) << "byte 0x" << std::hex << int(ch);
    }
}

}  // namespace
