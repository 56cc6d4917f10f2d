// Pinned outputs (tests/golden/): a test's output against its golden file,
// or, under `make goldens` (COLCHART_UPDATE_GOLDENS=1), the golden file
// written again from the output.
#ifndef GOLDEN_H
#define GOLDEN_H

#include <string>

// Empty when got is want; else where they first differ: the line, both
// sides of it (control bytes as \xNN), and the sizes.  `what` names it.
std::string text_differences(const std::string &what, const std::string &want,
                             const std::string &got);

// Empty when got is the file at path's content (or has just been written
// there); else where they first differ: the line, both sides of it, and
// the sizes.
std::string golden_differences(const std::string &path, const std::string &got);

// Whether this run writes the pinned outputs (make goldens) rather than
// compare with them.
bool goldens_update();

#endif
