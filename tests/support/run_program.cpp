/*
 * Runs the program at COLCHART_PATH through run and returns its wait status, error text and
 * output. program_output hands it a regular file and terminal_output a pseudo-terminal; where the
 * exit is not a clean 0, both return a message with the status and error text in place of the
 * output.
 */
#include "run_program.h"

#include <cstdlib>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "../../attr_text/model/screen_model.h"
#include "run.h"
#include "screen_text.h"

run_result run_program(const std::vector<std::string> &args, int out_fd, int read_fd, bool slow)
{
    char err[] = "/tmp/colchart-err-XXXXXX";
    const int err_fd = mkstemp(err);
    if (err_fd < 0)
        std::abort();
    close(err_fd);
    run_spec call;
    call.argv = {COLCHART_PATH};
    call.argv.insert(call.argv.end(), args.begin(), args.end());
    call.err_file = err;
    call.out_fd = out_fd;
    // Any negative out_fd means a closed standard output, not /dev/null.
    call.out_closed = out_fd < 0;
    call.read_fd = read_fd;
    call.read_slowly = slow;
    call.timeout_seconds = 60;
    const run_outcome r = run(call);
    run_result result = {r.status, read_file(err), r.out};
    unlink(err);
    return result;
}

std::string program_output(const std::vector<std::string> &args)
{
    char path[] = "/tmp/colchart-out-XXXXXX";
    const int fd = mkstemp(path);
    const run_result r = run_program(args, fd);
    std::string data;
    // The child wrote through the same open file, which left the shared offset at the end, so
    // reading has to start over.
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        data.append(buf, static_cast<std::size_t>(n));
    close(fd);
    unlink(path);
    // The message shows the raw wait status: exit code 1 appears as 256.
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0)
        return "exit status " + std::to_string(r.status) + ": " + r.err;
    return data;
}

std::string terminal_output()
{
    int master, slave;
    termios raw{};
    cfmakeraw(&raw);
    // A PC's page, which the terminals the tests feed it to have too.
    winsize size{};
    size.ws_row = SCREEN_ROWS;
    size.ws_col = SCREEN_COLUMNS;
    if (openpty(&master, &slave, nullptr, &raw, &size) != 0)
        std::abort();
    // run closes slave in the parent and reads master until the child's side is gone, so only
    // master is left to close.
    const run_result r = run_program({}, slave, master);
    close(master);
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0)
        return "exit status " + std::to_string(r.status) + ": " + r.err;
    return r.out;
}
