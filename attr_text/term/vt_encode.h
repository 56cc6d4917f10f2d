// Turns the two BIOS video operations into ANSI/VT bytes, so that a
// terminal shows the very cells a PC would: PC colours as the 16 SGR
// colours (black as black, never the terminal's default), every byte the
// teletype draws as its code page 437 glyph in UTF-8.
//
// The terminal cannot be asked where its cursor is, so the encoder counts
// columns only from the first carriage return on; from then on it wraps
// after column 79 as the BIOS does.  Before that the terminal's own wrap
// applies.  A glyph is drawn in the attribute of the last write_char_attr,
// which is the attribute the writer has just painted its cell with.
#ifndef VT_ENCODE_H
#define VT_ENCODE_H

#include <cstddef>

struct vt_state {
    int sgr;     // the attribute the terminal draws in; -1 for its default
    int column;  // the cursor's column; -1 until known
};

inline constexpr vt_state VT_START = {-1, -1};

// The most bytes one call below writes into out.
constexpr std::size_t VT_OP_MAX = 40;

// Each writes the bytes of one operation into out and returns their number.
std::size_t vt_write_char_attr(vt_state *st, unsigned char ch, unsigned char attr,
                               char *out);
std::size_t vt_teletype_char(vt_state *st, unsigned char ch, char *out);
// Back to the terminal's default rendition, for the end of the output.
std::size_t vt_finish(vt_state *st, char *out);

// The UTF-8 bytes of the glyph of code page 437 byte ch (1 to 3).
std::size_t cp437_utf8(unsigned char ch, char *out);

#endif
