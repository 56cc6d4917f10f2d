// The two PC BIOS video services the writer draws with, always on display
// page 0, and the start and end of a program's output: every program
// enters its platform here.  Exactly one platform file defines them (DOS
// BIOS, terminal, Windows console, UEFI console, or the in-memory screen of
// the tests); the build picks it at link time.
#ifndef ATTR_TEXT_VIDEO_H
#define ATTR_TEXT_VIDEO_H

// The PC's colour text page, 80 columns by 25 rows, on which the chart is
// drawn: its lines are at most SCREEN_COLUMNS wide, and there are
// SCREEN_ROWS of them.
constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;

// INT 10h function 09h with count 1: the cell under the cursor gets ch in
// attribute attr; the cursor does not move.
void write_char_attr(unsigned char ch, unsigned char attr);

// INT 10h function 0Eh: draws ch at the cursor and advances it, wrapping
// past the last column and scrolling up at the bottom.  0x07 sounds the
// bell, 0x08 moves back one column (not past column 0), 0x0D moves to
// column 0, 0x0A moves down one row.  In text modes the drawn cell keeps
// the attribute it has and attr is not used.
void teletype_char(unsigned char ch, unsigned char attr);

// The four bytes the teletype acts on instead of drawing them: BEL, BS, LF
// and CR.
constexpr bool teletype_acts_on(unsigned char ch)
{
    return ch == 0x07 || ch == 0x08 || ch == 0x0A || ch == 0x0D;
}

// Starts the platform's output for a program that writes `lines` lines
// (at most SCREEN_ROWS): every program's first call, before any video call.
void video_start(int lines);

// Completes the platform's output when the program ends; returns the exit
// status of the process (non-zero when the output could not be written).
int finish_output();

#endif
