// Runs Windows programs under Wine, headless: Wine's console is drawn on a
// unix pseudo-terminal, whose size is the console's.  The Wine is the
// test program's: WINE_PROGRAM with the settings WINE_ENV (its prefix,
// which the build's test NAME_prefix makes, and for 32-bit Windows, where
// its half of Wine lies).
#ifndef WINE_RUN_H
#define WINE_RUN_H

#include <string>
#include <vector>

#include "../support/run.h"

struct wine_result {
    bool ran;         // the command ended in time
    int status;       // as from waitpid
    std::string err;  // Wine's and the programs' standard error
    std::string out;  // what the call's read_fd gave
};

// Runs WINE_PROGRAM and the words of the call (its argv) as the call has it, with Wine's
// environment, its standard error kept, in at most 120 seconds.
wine_result run_wine(run_spec call);

// Runs WINE_PROGRAM ARGS... on a pseudo-terminal of columns x rows.
wine_result run_wine_console(const std::vector<std::string> &args, int columns, int rows);

// The Windows path of a unix one, on Wine's drive Z:.
std::string wine_path(const std::string &unix_path);

#endif
