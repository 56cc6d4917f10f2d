// The text of the tests' pages full of text (prefill_pattern.h): every tool
// that fills a page (PREP.EXE, PREP.EFI, the model) takes it from here;
// PREP.COM and BOOT.BIN from tests/dos/page_fill.inc, on the same macros.
#ifndef PREFILL_H
#define PREFILL_H

#include "prefill_pattern.h"

inline constexpr char PREFILL_PATTERN[] = PREFILL_TEXT;
static_assert(sizeof PREFILL_PATTERN - 1 == PREFILL_LENGTH, "PREFILL_LENGTH is the text's length");

constexpr char prefill_at(int row, int column)
{
    return PREFILL_PATTERN[(PREFILL_ROW_STEP * row + column) % PREFILL_LENGTH];
}

#endif
