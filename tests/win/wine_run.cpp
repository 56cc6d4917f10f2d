#include "wine_run.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/screen_text.h"

namespace {

constexpr int TIMEOUT_SECONDS = 120;

void wine_environment()
{
    setenv("WINEDEBUG", "-all", 1);
    // No window system: Wine draws its console on the terminal it is given.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

std::string temp_file()
{
    char name[] = "/tmp/colchart-wine-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0)
        close(fd);
    return name;
}

// Waits for the child, reading and dropping what it draws on the
// terminal, so that it never blocks on a full one.
wine_result wait_for(pid_t pid, int master, const std::string &err_file)
{
    wine_result r = {false, 0, ""};
    const std::time_t end = std::time(nullptr) + TIMEOUT_SECONDS;
    while (std::time(nullptr) < end) {
        if (master >= 0) {
            pollfd fd = {master, POLLIN, 0};
            if (poll(&fd, 1, 50) > 0) {
                char buf[4096];
                if (read(master, buf, sizeof buf) <= 0) {
                    close(master);
                    master = -1;  // the terminal has hung up: wait below
                }
            }
        } else {
            usleep(20000);
        }
        const pid_t done = waitpid(pid, &r.status, WNOHANG);
        if (done == pid) {
            r.ran = true;
            break;
        }
    }
    if (!r.ran) {
        kill(pid, SIGKILL);
        waitpid(pid, &r.status, 0);
    }
    if (master >= 0)
        close(master);
    r.err = read_file(err_file);
    std::remove(err_file.c_str());
    return r;
}

}  // namespace

wine_result run_wine_console(const std::vector<std::string> &args, int columns, int rows)
{
    const std::string err_file = temp_file();
    winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0)
        return {false, 0, "forkpty failed"};
    if (pid == 0) {
        wine_environment();
        const int err = open(err_file.c_str(), O_WRONLY | O_TRUNC);
        dup2(err, 2);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>("wine"));
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp("wine", argv.data());
        _exit(127);
    }
    return wait_for(pid, master, err_file);
}

wine_result run_wine_shell(const std::string &command)
{
    const std::string err_file = temp_file();
    const pid_t pid = fork();
    if (pid < 0)
        return {false, 0, "fork failed"};
    if (pid == 0) {
        wine_environment();
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        const int err = open(err_file.c_str(), O_WRONLY | O_TRUNC);
        dup2(err, 2);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    return wait_for(pid, -1, err_file);
}

std::string wine_path(const std::string &unix_path)
{
    std::string out = "Z:";
    for (const char c : unix_path)
        out += c == '/' ? '\\' : c;
    return out;
}
