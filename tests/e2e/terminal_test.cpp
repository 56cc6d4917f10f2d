// The shipped program in a real terminal emulator: tmux runs it in an
// 80x25 pane from a chosen cursor, the pane is captured with its colours
// (and read back through libvterm), and every cell is compared with the
// screen model after the same start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"

namespace {

class Terminal : public ::testing::TestWithParam<start_case> {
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
    const start_case &c = GetParam();

    // What the pane is given before the program: the page's text, then
    // the cursor.
    screen_clear(c.row, c.column);
    if (c.prefilled)
        prefill_screen();
    const std::string before = terminal_start(c.row, c.column, c.prefilled);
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

    // One line per row, the last one without its line end, which would
    // scroll; then the cursor where tmux says it is.
    if (!capture.empty() && capture.back() == '\n')
        capture.pop_back();
    term_page pane;
    term_feed(&pane, with_onlcr(capture));
    term_feed(&pane, "\033[" + std::to_string(cursor_row + 1) + ";" +
                         std::to_string(cursor_column + 1) + "H");

    current_attr = 0;
    show_chart();
    // tmux erases in the current background, but capture-pane leaves out
    // the cells an erase or a scroll cleared: their colours cannot be read.
    const std::string diff = term_differences(screen, pane, false);
    EXPECT_EQ(diff, "");
    if (!diff.empty())
        write_file(c.name + ".capture", capture);
}

INSTANTIATE_TEST_SUITE_P(Tmux, Terminal, ::testing::ValuesIn(terminal_start_cases()),
                         [](const auto &param_info) { return param_info.param.name; });

}  // namespace
