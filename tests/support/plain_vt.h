// The straightforward terminal encoding, one self-contained piece of output
// per video call: the full SGR whenever the attribute changes, the blank of
// write_char_attr drawn between a cursor save and restore, every glyph as
// it comes.  The tests hold the shipped, leaner encoding against it.
#ifndef PLAIN_VT_H
#define PLAIN_VT_H

#include <cstddef>

struct plain_state {
    int sgr;        // the attribute the terminal draws in; -1 for its default
    int column;     // the cursor's column; -1 until a carriage return
    int line_attr;  // the attribute painted in column 0 of this row; -1 none
    int painted;    // the attribute of the last blank painted; -1 none
    int rows;       // the terminal's height; 0 unknown
    int downs;      // line feeds and wraps sent
};

inline constexpr plain_state PLAIN_START = {-1, -1, -1, -1, 0, 0};

// Each writes the bytes of one call into out (at most 40) and returns
// their number.
std::size_t plain_write_char_attr(plain_state *st, unsigned char ch, unsigned char attr, char *out);
std::size_t plain_teletype_char(plain_state *st, unsigned char ch, char *out);
std::size_t plain_finish(plain_state *st, char *out);

#endif
