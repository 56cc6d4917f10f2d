// The writer's edge cases, one table for every test that draws them: the
// writer on the model (tests/attr_text, each case with the cells a BIOS
// leaves), the terminal encoding (tests/vt, the terminal's cells against
// the model's) and WRITERS.COM (tests/dos), which draws them all, one after
// another, through COLCHART.COM's loop on a real BIOS.  Data only, and
// constexpr, so that the 16-bit DOS build makes the one string of them at
// compile time.
#ifndef WRITER_CASES_H
#define WRITER_CASES_H

#include <cstddef>

struct writer_case {
    const char *name;
    int row, column;     // the cursor before
    unsigned char attr;  // the current attribute before
    const char *text;    // an attributed string; an escape may select 0x00,
    std::size_t length;  // so it has its length
};

// A literal and its length, 0x00s inside it included.
#define WRITER_TEXT(s) s, sizeof s - 1

// clang-format off
inline constexpr writer_case WRITER_CASES[] = {
    {"an empty string draws nothing", 4, 9, 0x4E, WRITER_TEXT("")},
    {"a lone escape only selects", 4, 9, 0x4E, WRITER_TEXT("\xFF\x1E")},
    {"no escape keeps the attribute", 2, 3, 0x4E, WRITER_TEXT("hi")},
    {"the second of two escapes wins", 1, 1, 0x0F, WRITER_TEXT("\xFF\x1E\xFF\x2C" "x")},
    {"an escape selecting 0x00 does not end the string", 0, 10, 0x0F, WRITER_TEXT("A\xFF\0B")},
    {"a line feed leaves a blank on both rows", 10, 40, 0x0F, WRITER_TEXT("\n")},
    {"a carriage return at column 0 paints a blank", 10, 40, 0x0F, WRITER_TEXT("\n\r")},
    {"a lone carriage return paints one blank", 3, 20, 0x1F, WRITER_TEXT("\r")},
    {"a carriage return after a glyph", 3, 20, 0x0F, WRITER_TEXT("x\r")},
    {"output past column 79 goes on at column 0", 5, 78, 0x1E, WRITER_TEXT("xyz")},
    {"backspace stops at column 0", 7, 0, 0x0F, WRITER_TEXT("\b")},
    {"backspace lets the next byte overwrite", 7, 10, 0x0F, WRITER_TEXT("A\bB")},
    {"backspaces at column 0, then over a glyph", 7, 0, 0x0F, WRITER_TEXT("\b\bA\bB")},
    {"a bell paints a blank and moves nothing", 2, 2, 0x0F, WRITER_TEXT("\a")},
    {"other control bytes are glyphs", 0, 0, 0x0F, WRITER_TEXT("\t\x01\x1B\x7F\xB3\xDB")},
    {"a line feed on the last row scrolls in the current attribute", 24, 5, 0x1F,
     WRITER_TEXT("ab\n")},
    {"line feeds on the last row, one after a glyph", 24, 5, 0x0F,
     WRITER_TEXT("\xFF\x1F" "ab\nc\n")},
    {"a wrap on the last row scrolls", 24, 77, 0x0F, WRITER_TEXT("\xFF\x4F" "wxyz")},
    {"two wraps on the last row", 24, 77, 0x0F,
     WRITER_TEXT("\xFF\x4E"
                 "0123456789012345678901234567890123456789"
                 "0123456789012345678901234567890123456789"
                 "0123456789012345678901234567890123456789")},
};
// clang-format on

#endif
