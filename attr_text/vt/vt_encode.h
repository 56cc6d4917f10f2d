// Turns the two BIOS video operations into ANSI/VT bytes, so that a
// terminal shows the very cells a PC would: PC colours as the 16 SGR
// colours (black as black, never the terminal's default), every byte the
// teletype draws as its code page 437 glyph in UTF-8, VT100 sequences only
// (term.el counts CHA's column from 0).
//
// As few bytes as keep the screen the same: an SGR only where the
// attribute changes, and the blank write_char_attr paints held back until
// it stays visible, since a glyph nearly always covers it.  A line feed is
// CR LF, the same with or without ONLCR, then a move to its column; it
// scrolls in the background of the blank under the cursor, as the BIOS
// fills the new row.  The terminal's cursor cannot be asked for: columns
// count from the first carriage return, and rows only as far as knowing
// that a line feed must have scrolled (once the moves down reach the
// terminal's height), when the cell it lands in is written as the BIOS
// filled it, for terminals that draw the cursor in its cell's colours.
#ifndef VT_ENCODE_H
#define VT_ENCODE_H

#include <cstddef>
#include <cstring>

struct vt_state {
    int sgr;        // the attribute the terminal draws in; -1 unknown
    int column;     // the cursor's column, below 0 while unknown
    int held;       // the blank held back, character << 8 | attribute; -1 none
    int above;      // a blank owed to the cell above the cursor, as held; -1 none
    int line_attr;  // the attribute last painted in column 0 of this row; -1 none
    // After a line feed's CR LF the terminal's cursor is in column 0 and
    // the BIOS's still in the line feed's column: the move there waits
    // until something is drawn.
    bool at_line_start;
    int start_blank;  // owed to column 0 of a row that scrolled in, as held; -1 none
    int rows;         // the terminal's height; 0 unknown
    int downs;        // line feeds and wraps sent
};

// Everything the encoder sends besides UTF-8 glyphs: the controls BEL, BS,
// CR and LF; ESC 7 and ESC 8 (save and restore the cursor) and ESC M
// (reverse index); CSI with decimal parameters ending in m (SGR), C
// (cursor forward) or B (cursor down).
inline constexpr char VT_CONTROLS[] = "\a\b\r\n";
inline constexpr char VT_ESC_FINALS[] = "78M";
inline constexpr char VT_CSI_FINALS[] = "mCB";

// The SGR colour digit of each PC colour: the PC counts blue, green, red
// as bits 0, 1, 2, SGR counts red, green, blue.  Black is 30 or 40, never
// the terminal's default.
inline constexpr char VT_SGR_COLOUR[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// An unknown column counts up with every glyph like a known one, but from
// so far below 0 that it never reaches the last column.
constexpr int VT_COLUMN_UNKNOWN = -0x40000000;

// rows is the caller's to set where the terminal tells its height.
inline constexpr vt_state VT_START = {-1, VT_COLUMN_UNKNOWN, -1, -1, -1, false, -1, 0, 0};

// The most bytes one call below writes into out.
constexpr std::size_t VT_OP_MAX = 64;

// Holds the blank back: sends nothing yet.
void vt_write_char_attr(vt_state *st, unsigned char ch, unsigned char attr);
// Writes the bytes of the call, and of a blank held back where it must
// show, into out and returns their number.
std::size_t vt_teletype_char(vt_state *st, unsigned char ch, char *out);
// What is held back, then the terminal's default rendition: the end of
// the output.
std::size_t vt_finish(vt_state *st, char *out);

// The SGR of the whole attribute attr (at most 13 bytes), from a reset:
// the Linux console takes 90-97 as bold plus 30-37 and keeps the bold
// through a later 30-37, and Emacs's term.el drops the colours on 22, so
// only a reset ends a bright foreground everywhere.  The background comes
// first: aha 0.5.1 drops a bright foreground that a background follows in
// the same SGR.
std::size_t vt_sgr(unsigned char attr, char *out);

// The UTF-8 bytes of the glyph of code page 437 byte ch (1 to 3); out
// must have room for 4.
std::size_t cp437_utf8(unsigned char ch, char *out);

// Copies the literal s, without its terminator, to out; its length.
template <std::size_t N>
std::size_t vt_put(char *out, const char (&s)[N])
{
    std::memcpy(out, s, N - 1);
    return N - 1;
}

#endif
