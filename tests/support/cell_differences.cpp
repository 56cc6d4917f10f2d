/*
 * Collects differences as lines of text and caps their number, so that a wholly wrong page still
 * gives a short report.
 */
#include "cell_differences.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int SHOWN = 8;

}  // namespace

void cell_differences::note(int row, int column, const char *format, ...)
{
    // The count goes on past the cap: 11 notes give 8 lines and "3 more cells differ".
    if (count++ >= SHOWN)
        return;
    char what[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof what, format, args);
    va_end(args);
    shown += "row " + std::to_string(row) + " col " + std::to_string(column) + ": " + what + "\n";
}

std::string cell_differences::report() const
{
    if (count <= SHOWN)
        return shown;
    return shown + std::to_string(count - SHOWN) + " more cells differ\n";
}
