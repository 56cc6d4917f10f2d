/*
 * Both kinds of run end in run_wine, which puts Wine before the caller's words, overrides the
 * call's environment, error file and time limit, and passes standard error back through a
 * temporary file.
 */
#include "wine_run.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "../support/screen_text.h"

std::vector<std::string> wine_environment()
{
    // No window system: Wine draws its console on the terminal it is given.
    std::vector<std::string> env = {"WINEDEBUG=-all", "DISPLAY", "WAYLAND_DISPLAY"};
    // This Wine's own settings, "|" between them.
    const std::string own = WINE_ENV;
    // For "A=1|B=2", start goes 0, 4, 8: the last piece ends at the size, 7, so start passes it
    // and the loop stops.
    for (std::string::size_type start = 0, end; start < own.size(); start = end + 1) {
        end = own.find('|', start);
        if (end == std::string::npos)
            end = own.size();
        env.push_back(own.substr(start, end - start));
    }
    return env;
}

wine_result run_wine(run_spec call)
{
    char err[] = "/tmp/colchart-wine-XXXXXX";
    const int fd = mkstemp(err);
    if (fd < 0)
        return {false, 0, "no temporary file", ""};
    // Only the name is needed from here on.
    close(fd);
    call.argv.insert(call.argv.begin(), WINE_PROGRAM);
    call.env = wine_environment();
    call.err_file = err;
    call.timeout_seconds = 120;
    const run_outcome r = run(call);
    wine_result result = {r.ran, r.status, read_file(err), r.out};
    std::remove(err);
    return result;
}

wine_result run_wine_console(const std::vector<std::string> &args, int columns, int rows)
{
    run_spec call;
    call.argv = args;
    call.pty_columns = columns;
    call.pty_rows = rows;
    return run_wine(call);
}

std::string wine_path(const std::string &unix_path)
{
    // The path must be absolute: "/tmp/a" gives "Z:\tmp\a", but "tmp/a" gives "Z:tmp\a", relative
    // to the drive's current directory.
    std::string out = "Z:";
    for (const char c : unix_path)
        out += c == '/' ? '\\' : c;
    return out;
}
