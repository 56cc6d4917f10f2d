// A program in a tmux pane of its own (a server of the test's own), and
// the pane read back: captured with its colours and fed to libvterm.
#ifndef TMUX_PANE_H
#define TMUX_PANE_H

#include <string>
#include <vector>

#include "../support/scratch_dir.h"
#include "../support/term_page.h"

struct tmux_pane {
    scratch_dir dir{"tmux"};        // removed with the pane
    std::vector<std::string> tmux;  // the tmux command for this server
};

// Sets the pane's server up in its folder; false where there is none.
bool tmux_open(tmux_pane *p);

// Starts `sh script` in a columns x rows pane, in the scratch folder; the
// script is written to run.sh there.  False when tmux does not start.
bool tmux_start(const tmux_pane &p, const std::string &script, int columns, int rows);

// Waits until the file `name` of the scratch folder, which the script
// writes when done, holds something and returns it ("" after 30 seconds: on
// a loaded machine Emacs alone may take seconds to start).
std::string tmux_wait(const tmux_pane &p, const char *name = "status");

// The pane's first `lines` rows (all of them, for -1) once the captures
// have not changed for settle_ms, fed to t, then the cursor put where tmux
// has it.  False when tmux does not answer.
bool tmux_read(const tmux_pane &p, term_page *t, int lines = -1, int settle_ms = 50);

// What tmux says to args, on this pane's server.
std::string tmux_output(const tmux_pane &p, const std::vector<std::string> &args);

void tmux_stop(tmux_pane *p);

#endif
