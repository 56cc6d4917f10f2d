// Runs build/colchart as a child process with a chosen standard output.
#ifndef RUN_PROGRAM_H
#define RUN_PROGRAM_H

#include <string>
#include <vector>

struct run_result {
    int status;       // as from waitpid
    std::string err;  // what it wrote on standard error
    std::string out;  // what it wrote, when out_fd was a pipe read here
};

// out_fd becomes the child's standard output; -1 runs it with standard
// output closed.  read_fd, when not -1, is the read end of a pipe whose
// write end is out_fd: out_fd is closed here once the child has it, and
// read_fd is read, a few bytes at a time with a pause between reads when
// slow is set, until end of file.
run_result run_program(const std::vector<std::string> &args, int out_fd, int read_fd = -1,
                       bool slow = false);

// The program's whole output, written to a regular file: the file form.
std::string program_output(const std::vector<std::string> &args = {});

// Its whole output with standard output a terminal (an 80x25
// pseudo-terminal that passes the bytes on as they are, with no ONLCR):
// the terminal form.
std::string terminal_output();

#endif
