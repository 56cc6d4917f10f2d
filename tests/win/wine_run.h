// Runs Windows programs under Wine, headless: Wine's console is drawn on a
// unix pseudo-terminal, whose size is the console's.  The Wine prefix is
// the one the build's wine_prefix test makes (WINEPREFIX).
#ifndef WINE_RUN_H
#define WINE_RUN_H

#include <string>
#include <vector>

struct wine_result {
    bool ran;         // the command ended in time
    int status;       // as from waitpid
    std::string err;  // Wine's and the programs' standard error
};

// Runs `wine ARGS...` on a pseudo-terminal of columns x rows.
wine_result run_wine_console(const std::vector<std::string> &args, int columns, int rows);

// Runs `sh -c COMMAND` with Wine's environment, standard input /dev/null.
wine_result run_wine_shell(const std::string &command);

// The Windows path of a unix one, on Wine's drive Z:.
std::string wine_path(const std::string &unix_path);

#endif
