// Where a page read back differs from the model, cell by cell: the first
// few cells in full, then how many more.
#ifndef CELL_DIFFERENCES_H
#define CELL_DIFFERENCES_H

#include <string>

struct cell_differences {
    // Notes that cell (row, column) differs, in printf's words.
    [[gnu::format(printf, 4, 5)]] void note(int row, int column, const char *format, ...);
    // The notes, then "N more cells differ"; empty when there are none.
    std::string report() const;

    std::string shown;
    int count = 0;
};

#endif
