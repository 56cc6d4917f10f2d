#include "run_program.h"

#include "../../attr_text/model/screen_model.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

std::string drain(int fd, bool slow)
{
    std::string data;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, slow ? 64 : sizeof buf);
        if (n > 0) {
            data.append(buf, static_cast<std::size_t>(n));
            if (slow) {
                const timespec pause = {0, 200000};
                nanosleep(&pause, nullptr);
            }
        } else if (n == 0 || errno != EINTR) {
            return data;
        }
    }
}

}  // namespace

run_result run_program(const std::vector<std::string> &args, int out_fd, int read_fd, bool slow)
{
    int err_pipe[2];
    if (pipe(err_pipe) != 0)
        std::abort();
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(err_pipe[1], STDERR_FILENO);
        if (read_fd >= 0)
            close(read_fd);
        if (out_fd >= 0)
            dup2(out_fd, STDOUT_FILENO);
        else
            close(STDOUT_FILENO);
        std::vector<char *> argv;
        std::string path = COLCHART_PATH;
        argv.push_back(path.data());
        std::vector<std::string> copy = args;
        for (auto &a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(err_pipe[1]);
    run_result r{};
    if (read_fd >= 0) {
        close(out_fd);
        r.out = drain(read_fd, slow);
    }
    r.err = drain(err_pipe[0], false);
    close(err_pipe[0]);
    waitpid(pid, &r.status, 0);
    return r;
}

std::string program_output(const std::vector<std::string> &args)
{
    char path[] = "/tmp/colchart-out-XXXXXX";
    const int fd = mkstemp(path);
    const run_result r = run_program(args, fd);
    std::string data;
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        data.append(buf, static_cast<std::size_t>(n));
    close(fd);
    unlink(path);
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
    const run_result r = run_program({}, slave, master);
    close(master);
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0)
        return "exit status " + std::to_string(r.status) + ": " + r.err;
    return r.out;
}
