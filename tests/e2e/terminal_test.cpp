// The shipped program in a real terminal emulator: tmux runs it in an
// 80x25 pane from a chosen cursor, the pane is captured with its colours,
// and every cell is compared with the screen model after the same start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/screen_text.h"
#include "../support/vt_screen.h"

namespace {

std::string command_output(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

struct terminal_case {
    const char *name;
    int row, column;
    bool prefilled;
};

const terminal_case CASES[] = {
    {"top_left", 0, 0, false},
    {"middle_row", 12, 0, false},
    {"last_row", 24, 0, false},
    {"prefilled_middle_column", 9, 33, true},
    {"prefilled_last_column", 24, 79, true},
};

void PrintTo(const terminal_case &c, std::ostream *os)
{
    *os << c.name;
}

class Terminal : public ::testing::TestWithParam<terminal_case> {
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/colchart-tmux-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        socket_ = "colchart-test-" + std::to_string(getpid());
        std::ofstream(dir_ + "/tmux.conf") << "set -g status off\n";
        tmux_ = "LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " -f " + dir_ +
                "/tmux.conf ";
    }
    void TearDown() override
    {
        std::system((tmux_ + "kill-server 2>/dev/null").c_str());
        std::system(("rm -rf " + dir_).c_str());
    }
    std::string dir_, socket_, tmux_;
};

TEST_P(Terminal, ShowsTheModelsCells)
{
    const terminal_case &c = GetParam();

    // What the pane is given before the program: the page's text, each row
    // placed on its own, in light grey on black (attribute 0x07), then the
    // cursor.
    screen_clear(c.row, c.column);
    std::string before;
    if (c.prefilled) {
        prefill_screen();
        before += "\033[0;37;40m";
        for (int r = 0; r < SCREEN_ROWS; ++r) {
            before += "\033[" + std::to_string(r + 1) + ";1H";
            for (int col = 0; col < SCREEN_COLUMNS; ++col)
                before += static_cast<char>(prefill_char(r, col));
        }
        before += "\033[0m";
    }
    before += "\033[" + std::to_string(c.row + 1) + ";" + std::to_string(c.column + 1) + "H";
    write_file(dir_ + "/before", before);
    std::ofstream(dir_ + "/run.sh") << "cat '" << dir_ << "/before'\n'" << COLCHART_PATH
                                    << "'\necho $? > '" << dir_ << "/status'\nexec sleep 60\n";

    ASSERT_EQ(std::system((tmux_ + "new-session -d -x 80 -y 25 'sh " + dir_ + "/run.sh'").c_str()), 0);
    std::string status;
    for (int i = 0; i < 200 && status.empty(); ++i) {
        usleep(25000);
        status = read_file(dir_ + "/status");
    }
    ASSERT_EQ(status, "0\n") << "the program did not finish in the pane";

    // The pane has the program's output once two captures agree.
    std::string capture, cursor, last;
    for (int i = 0; i < 40; ++i) {
        usleep(50000);
        capture = command_output(tmux_ + "capture-pane -p -e -N");
        cursor = command_output(tmux_ + "display -p '#{cursor_y} #{cursor_x} #{pane_height}'");
        if (capture + cursor == last)
            break;
        last = capture + cursor;
    }
    int cursor_row = -1, cursor_column = -1, height = -1;
    ASSERT_EQ(std::sscanf(cursor.c_str(), "%d %d %d", &cursor_row, &cursor_column, &height), 3);
    ASSERT_EQ(height, SCREEN_ROWS);

    vt_screen vt;
    vt_reset(&vt, 0, 0);
    vt.newline_mode = true;
    // One line per row; the last row's line end must not scroll.
    if (!capture.empty() && capture.back() == '\n')
        capture.pop_back();
    vt_feed(&vt, capture);
    ASSERT_EQ(vt.error, "") << "capture not understood";
    vt.row = cursor_row;
    vt.column = cursor_column;

    current_attr = 0;
    show_chart();
    const std::string diff = screen_differences(screen, vt);
    EXPECT_EQ(diff, "");
    if (!diff.empty())
        write_file(std::string(c.name) + ".capture", capture);
}

INSTANTIATE_TEST_SUITE_P(Tmux, Terminal, ::testing::ValuesIn(CASES),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

}  // namespace
