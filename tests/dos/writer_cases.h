// The writer's edge cases as one run of output, built both for DOS, where
// a real BIOS draws it, and into the native tests, where the screen model
// does; the two screens must agree.
#ifndef WRITER_CASES_H
#define WRITER_CASES_H

// Meant to start near the bottom right of the page (the tests use row 21,
// column 74), so that it wraps and scrolls.
void write_edge_cases();

#endif
