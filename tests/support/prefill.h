// The text of the tests' pages full of text: in cell (row, column), the
// character PREFILL_PATTERN[(7 * row + column) % 36], in attribute 0x07.
// Every tool that fills a page (PREP.EXE, PREP.EFI, the model) takes it
// from here; PREP.COM's assembly (tests/dos/page_fill.inc) spells the same
// rule, and the DOS tests compare its pages with the model's.
#ifndef PREFILL_H
#define PREFILL_H

inline constexpr char PREFILL_PATTERN[] = "abcdefghijklmnopqrstuvwxyz0123456789";

constexpr char prefill_at(int row, int column)
{
    constexpr int LENGTH = static_cast<int>(sizeof PREFILL_PATTERN) - 1;
    return PREFILL_PATTERN[(7 * row + column) % LENGTH];
}

#endif
