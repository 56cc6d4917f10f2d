/*
 * Forks a child, directly or onto a pseudo-terminal, sets up its descriptors and execs the
 * program, while the parent gathers output and polls for the exit. run does all of this;
 * run_status reduces its outcome to one number, and run_output sends standard output through a
 * temporary file. A child still alive at the deadline is killed with its group and reaped.
 */
#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "screen_text.h"

namespace {

// In the child: the folder, the environment, the descriptors, then the
// program; 127 where it cannot be started.
[[noreturn]] void start_child(const run_spec &call)
{
    // Makes the child the leader of its own group, which the kill(-pid) in run relies on. After
    // forkpty it already leads a session and a group, and the call changes nothing.
    setpgid(0, 0);
    // An ignored signal stays ignored across exec, so the default is put back for the program.
    signal(SIGPIPE, SIG_DFL);
    if (!call.dir.empty() && chdir(call.dir.c_str()) != 0)
        _exit(127);
    for (const std::string &e : call.env) {
        const std::size_t eq = e.find('=');
        if (eq == std::string::npos)
            unsetenv(e.c_str());
        else
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    // Each descriptor put in its place, the one opened for it closed.
    const auto put = [](int target, int fd) {
        // open may hand back the target number itself when that was free; closing it then would
        // lose the descriptor just opened.
        if (fd >= 0 && fd != target) {
            dup2(fd, target);
            close(fd);
        }
    };
    const auto file = [](const std::string &name, int flags) {
        return open(name.empty() ? "/dev/null" : name.c_str(), flags, 0644);
    };
    if (call.pty_columns == 0)
        put(STDIN_FILENO, file(call.in_file, O_RDONLY));
    if (call.out_fd >= 0)
        dup2(call.out_fd, STDOUT_FILENO);
    else if (!call.out_closed && (call.pty_columns == 0 || !call.out_file.empty()))
        put(STDOUT_FILENO, file(call.out_file, O_WRONLY | O_CREAT | O_TRUNC));
    // Sharing one open file gives both streams one offset, so their output interleaves; opened
    // twice, each would overwrite the other from the start.
    if (!call.err_file.empty() && call.err_file == call.out_file && !call.out_closed)
        dup2(STDOUT_FILENO, STDERR_FILENO);
    else if (call.pty_columns == 0 || !call.err_file.empty())
        put(STDERR_FILENO, file(call.err_file, O_WRONLY | O_CREAT | O_TRUNC));
    // Last, so that no file opened above takes its number.
    if (call.out_closed)
        close(STDOUT_FILENO);
    // With its own copy of a pipe's read end open, the child would never see the pipe break when
    // the parent stops reading.
    if (call.read_fd >= 0)
        close(call.read_fd);
    std::vector<char *> argv;
    for (const std::string &a : call.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void pause_ms(long ms)
{
    // 1500 ms becomes 1 s and 500000000 ns.
    const timespec t = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&t, nullptr);
}

}  // namespace

run_outcome run(const run_spec &call)
{
    run_outcome r = {false, 0, ""};
    if (call.argv.empty())
        return r;
    int master = -1;
    pid_t pid;
    if (call.pty_columns > 0) {
        winsize size = {};
        size.ws_col = static_cast<unsigned short>(call.pty_columns);
        size.ws_row = static_cast<unsigned short>(call.pty_rows);
        pid = forkpty(&master, nullptr, nullptr, &size);
    } else {
        pid = fork();
    }
    if (pid < 0)
        return r;
    if (pid == 0)
        start_child(call);
    // Read end of file comes only when no writer is left, so the parent's copy has to go before
    // the loop below. The caller must not close out_fd again.
    if (call.out_fd >= 0 && call.read_fd >= 0)
        close(call.out_fd);
    // What it writes on read_fd, to the end; on its terminal, read and
    // dropped, so that it never blocks on a full one.
    if (call.read_fd >= 0) {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(call.read_fd, buf, call.read_slowly ? 64 : sizeof buf);
            if (n > 0) {
                r.out.append(buf, static_cast<std::size_t>(n));
                if (call.read_slowly)
                    pause_ms(1);
            } else if (n == 0 || errno != EINTR) {
                // Besides end of file this takes read errors: Linux gives EIO on a
                // pseudo-terminal's master once its other side is closed.
                break;
            }
        }
    }
    const std::time_t end = std::time(nullptr) + call.timeout_seconds;
    while (std::time(nullptr) < end) {
        if (master >= 0) {
            pollfd fd = {master, POLLIN, 0};
            char buf[4096];
            // The wait of up to 20 ms also paces the loop, as pause_ms does without a terminal.
            if (poll(&fd, 1, 20) > 0 && read(master, buf, sizeof buf) <= 0) {
                close(master);
                master = -1;  // the terminal has hung up
            }
        } else {
            pause_ms(5);
        }
        if (waitpid(pid, &r.status, WNOHANG) == pid) {
            r.ran = true;
            break;
        }
    }
    if (!r.ran) {
        // The second kill covers a child that has not reached setpgid yet, for which no such group
        // exists. The waitpid after them leaves no zombie; ran stays false.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        waitpid(pid, &r.status, 0);
    }
    if (master >= 0)
        close(master);
    return r;
}

int run_status(const run_spec &call)
{
    const run_outcome r = run(call);
    // exit(3) gives 3; death by a signal, a timeout or a failed fork gives -1.
    return r.ran && WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
}

std::string run_output(run_spec call)
{
    char name[] = "/tmp/colchart-run-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return "";
    // Only the name is needed: the child opens and truncates the file itself.
    close(fd);
    call.out_file = name;
    run(call);
    std::string out = read_file(name);
    std::remove(name);
    return out;
}
