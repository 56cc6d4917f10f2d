// The writer's edge cases as one attributed string, drawn both by DOS, where
// COLCHART.COM's loop and a real BIOS draw it (WRITERS.COM), and in the
// native tests, where write_attr_string and the screen model do; the two
// screens must agree.
#ifndef WRITER_CASES_H
#define WRITER_CASES_H

// Meant to start near the bottom right of the page (the tests use row 21,
// column 74), so that it wraps and scrolls.  Data only: WRITERS.COM holds
// no code of its own.
extern const char writer_cases[];

#endif
