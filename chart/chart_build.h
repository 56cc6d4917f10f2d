// Building attributed strings at compile time: the appends the chart's
// generated texts and the whole chart are made of, and the array of a
// text's exact size.  Each append writes at out[n] (out may be null: then
// it only counts) and returns the new length, so one routine both sizes a
// text and fills it.
#ifndef CHART_BUILD_H
#define CHART_BUILD_H

#include <cstddef>

#include "../attr_text/attr_text.h"

// Appends byte c.
constexpr std::size_t put_byte(char *out, std::size_t n, unsigned c)
{
    if (out != nullptr)
        out[n] = static_cast<char>(c);
    return n + 1;
}

// Appends the escape selecting attribute a.
constexpr std::size_t put_select(char *out, std::size_t n, unsigned a)
{
    return put_byte(out, put_byte(out, n, ATTR_ESCAPE), a);
}

// Appends the attributed string s without its terminator.
constexpr std::size_t put_text(char *out, std::size_t n, const char *s)
{
    attr_walk(
        s,
        [&](unsigned char attr) {
            n = put_select(out, n, attr);
            return true;
        },
        [&](unsigned char c) {
            n = put_byte(out, n, c);
            return true;
        });
    return n;
}

template <std::size_t N>
constexpr std::size_t put_lines(char *out, std::size_t n, const char *const (&lines)[N])
{
    for (const char *line : lines)
        n = put_text(out, n, line);
    return n;
}

// The digits of v in decimal, without leading zeros.
constexpr unsigned decimal_digits(unsigned v)
{
    unsigned digits = 1;
    for (unsigned rest = v / 10; rest != 0; rest /= 10)
        ++digits;
    return digits;
}

// Appends v in decimal, right-aligned in width columns of blanks (none
// when v has as many digits or more).
constexpr std::size_t put_number(char *out, std::size_t n, unsigned v, unsigned width = 0)
{
    const unsigned digits = decimal_digits(v);
    for (unsigned i = digits; i < width; ++i)
        n = put_byte(out, n, ' ');
    unsigned place = 1;
    for (unsigned i = 1; i < digits; ++i)
        place *= 10;
    for (; place != 0; place /= 10)
        n = put_byte(out, n, '0' + v / place % 10);
    return n;
}

template <std::size_t N>
struct chart_text {
    char s[N];
};

// A text's appends, given which text of its kind (a row, a colour).
using text_builder = std::size_t (*)(char *out, std::size_t n, int which);

// The text that BUILD appends for WHICH, with its terminator, in an array
// of exactly its size.
template <text_builder BUILD, int WHICH>
constexpr chart_text<BUILD(nullptr, 0, WHICH) + 1> built_text()
{
    chart_text<BUILD(nullptr, 0, WHICH) + 1> text{};
    put_byte(text.s, BUILD(text.s, 0, WHICH), 0);
    return text;
}

#endif
