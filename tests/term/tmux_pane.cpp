/*
 * Drives a program inside a private tmux server and copies what its pane shows into a terminal
 * page. tmux_open must come first: it stores the command prefix that tmux_spec puts before the
 * arguments of each later call. The script and its caller meet only through files in the scratch
 * folder, which tmux_wait polls.
 */
#include "tmux_pane.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "../support/run.h"
#include "../support/screen_text.h"

bool tmux_open(tmux_pane *p)
{
    if (p->dir.path.empty())
        return false;
    std::ofstream(p->dir.path + "/tmux.conf") << "set -g status off\n";
    // The process id in the socket name keeps test programs running at once on separate servers;
    // -f replaces the user's own configuration.
    p->tmux = {"tmux", "-u",
               "-L",   "colchart-test-" + std::to_string(getpid()),
               "-f",   p->dir.path + "/tmux.conf"};
    return true;
}

namespace {

run_spec tmux_spec(const tmux_pane &p, const std::vector<std::string> &args)
{
    run_spec call;
    call.argv = p.tmux;
    call.argv.insert(call.argv.end(), args.begin(), args.end());
    call.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    call.timeout_seconds = 30;
    return call;
}

}  // namespace

std::string tmux_output(const tmux_pane &p, const std::vector<std::string> &args)
{
    return run_output(tmux_spec(p, args));
}

bool tmux_start(const tmux_pane &p, const std::string &script, int columns, int rows)
{
    write_file(p.dir.path + "/run.sh", "cd '" + p.dir.path + "'\n" + script);
    return run_status(tmux_spec(p, {"new-session", "-d", "-x", std::to_string(columns), "-y",
                                    std::to_string(rows), "sh '" + p.dir.path + "/run.sh'"})) == 0;
}

std::string tmux_wait(const tmux_pane &p, const char *name)
{
    std::string status;
    for (int i = 0; i < 1200 && status.empty(); ++i) {
        usleep(25000);
        status = read_file(p.dir.path + "/" + name);
    }
    return status;
}

bool tmux_read(const tmux_pane &p, term_page *t, int lines, int settle_ms)
{
    std::string capture, cursor, last;
    int same_ms = 0;
    // With settle_ms 50, two equal captures in a row end the loop. After 200 polls, about 10
    // seconds, the last capture is used even if still changing.
    for (int i = 0; i < 200 && same_ms < settle_ms; ++i) {
        usleep(50000);
        // -e keeps the colours, -N the trailing blanks of each row.
        capture = tmux_output(p, {"capture-pane", "-p", "-e", "-N"});
        cursor = tmux_output(p, {"display", "-p", "#{cursor_y} #{cursor_x}"});
        same_ms = capture + cursor == last ? same_ms + 50 : 0;
        last = capture + cursor;
    }
    int row = -1, column = -1;
    if (std::sscanf(cursor.c_str(), "%d %d", &row, &column) != 2)
        return false;
    // One line per row; the last one fed without its line end, which
    // would scroll.
    std::size_t end = 0;
    // A count of -1 never equals n, so the loop runs to the capture's end.
    for (int n = 0; n != lines && end < capture.size(); ++n) {
        end = capture.find('\n', end);
        end = end == std::string::npos ? capture.size() : end + 1;
    }
    capture.resize(lines < 0 ? capture.size() : end);
    if (!capture.empty() && capture.back() == '\n')
        capture.pop_back();
    term_feed(t, with_onlcr(capture));
    // tmux counts from 0, the escape from 1: "4 10" becomes row 5, column 11.
    term_feed(t, "\033[0m\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
    return true;
}

void tmux_stop(tmux_pane *p)
{
    if (p->tmux.empty())
        return;
    run(tmux_spec(*p, {"kill-server"}));
    // Emptied so that a second stop does nothing.
    p->tmux.clear();
}
