// The writer's edge cases (support/writer_cases.h) as one attributed
// string, each case's text after the one before: drawn in DOS, where
// COLCHART.COM's loop and a real BIOS draw it (WRITERS.COM), and in the
// native tests, where write_attr_string and the screen model do; the two
// screens must agree.
//
// The writer cannot move the cursor up, so each case starts in its own
// column, after a carriage return and blanks up to it, and the cases of
// the last row come first, after as many line feeds as the page has rows:
// the rest then run on the last row too, and their cells stay on the page.
#ifndef WRITER_CASES_STRING_H
#define WRITER_CASES_STRING_H

#include <cstddef>

#include "../../attr_text/video.h"
#include "writer_cases.h"

// Case c's text and what brings the cursor to its column, at out (null:
// only counted) from n; returns the new length.
constexpr std::size_t put_writer_case(char *out, std::size_t n, const writer_case &c)
{
    auto put = [&](char byte) {
        if (out != nullptr)
            out[n] = byte;
        ++n;
    };
    put('\r');
    for (int i = 0; i < c.column; ++i)
        put(' ');
    for (std::size_t i = 0; i < c.length; ++i)
        put(c.text[i]);
    return n;
}

// All of them, the last row's first; returns the length, terminator
// included.
constexpr std::size_t put_writer_cases(char *out)
{
    std::size_t n = 0;
    for (int i = 0; i < SCREEN_ROWS; ++i, ++n)
        if (out != nullptr)
            out[n] = '\n';
    for (int pass = 0; pass < 2; ++pass)  // the last row's cases, then the rest
        for (const writer_case &c : WRITER_CASES)
            if ((c.row == SCREEN_ROWS - 1) == (pass == 0))
                n = put_writer_case(out, n, c);
    if (out != nullptr)
        out[n] = '\0';
    return n + 1;
}

struct writer_cases_bytes {
    char s[put_writer_cases(nullptr)];
};

// Data only: WRITERS.COM holds no code of its own.
extern const writer_cases_bytes writer_cases;

#endif
