// How the tests start a program, the one way: its words as they are (no
// shell, no quoting; the first looked up on PATH), in a folder, with
// variables set or removed, standard input a file or /dev/null, standard output and
// error each to a file, a descriptor or a pseudo-terminal, and a time limit
// after which its whole process group is killed.
#ifndef RUN_H
#define RUN_H

#include <string>
#include <vector>

struct run_spec {
    std::vector<std::string> argv;
    std::string dir;                    // where it runs; "" here
    std::string in_file;                // its standard input; "" /dev/null
    std::vector<std::string> env;       // "NAME=value" set, "NAME" removed
    std::string out_file, err_file;     // "" /dev/null; the same name: one file for both
    int out_fd = -1;                    // >= 0: standard output is this descriptor instead
    bool out_closed = false;            // standard output closed instead
    int read_fd = -1;                   // >= 0: read to its end while it runs, into out
    bool read_slowly = false;           // a few bytes at a time, with a pause between
    int pty_columns = 0, pty_rows = 0;  // > 0: its terminal, read and dropped
    int timeout_seconds = 300;
};

struct run_outcome {
    bool ran;         // it started and ended in time
    int status;       // as from waitpid
    std::string out;  // what read_fd gave
};

run_outcome run(const run_spec &call);

// Its exit status where it ran and ended normally, else -1.
int run_status(const run_spec &call);

// What it writes on standard output (its standard error dropped unless
// the call names a file for it).
std::string run_output(run_spec call);

#endif
