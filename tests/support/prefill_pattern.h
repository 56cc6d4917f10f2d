/* The tests' pages full of text, for C++ and the assembler alike (plain
   C preprocessor macros): in cell (row, column), the character
   PREFILL_TEXT[(PREFILL_ROW_STEP * row + column) % PREFILL_LENGTH], in
   attribute 0x07.  prefill.h holds the rule for C++, page_fill.inc for
   the DOS tools. */
#ifndef PREFILL_PATTERN_H
#define PREFILL_PATTERN_H

#define PREFILL_TEXT "abcdefghijklmnopqrstuvwxyz0123456789"
#define PREFILL_LENGTH 36
#define PREFILL_ROW_STEP 7
#define PREFILL_ATTR 0x07

#endif
