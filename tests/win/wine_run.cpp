#include "wine_run.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "../support/screen_text.h"

std::vector<std::string> wine_environment()
{
    // No window system: Wine draws its console on the terminal it is given.
    return {"WINEDEBUG=-all", "DISPLAY", "WAYLAND_DISPLAY"};
}

wine_result run_wine(run_spec spec)
{
    char err[] = "/tmp/colchart-wine-XXXXXX";
    const int fd = mkstemp(err);
    if (fd < 0)
        return {false, 0, "no temporary file", ""};
    close(fd);
    spec.argv.insert(spec.argv.begin(), "wine");
    spec.env = wine_environment();
    spec.err_file = err;
    spec.timeout_seconds = 120;
    const run_outcome r = run(spec);
    wine_result result = {r.ran, r.status, read_file(err), r.out};
    std::remove(err);
    return result;
}

wine_result run_wine_console(const std::vector<std::string> &args, int columns, int rows)
{
    run_spec spec;
    spec.argv = args;
    spec.pty_columns = columns;
    spec.pty_rows = rows;
    return run_wine(spec);
}

std::string wine_path(const std::string &unix_path)
{
    std::string out = "Z:";
    for (const char c : unix_path)
        out += c == '/' ? '\\' : c;
    return out;
}
