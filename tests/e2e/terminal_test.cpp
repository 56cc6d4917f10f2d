// The shipped program in a real terminal emulator: tmux runs it in an
// 80x25 pane from a chosen cursor, the pane is captured with its colours
// (and read back through libvterm), and every cell is compared with the
// screen model after the same start.
#include <gtest/gtest.h>

#include <string>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "tmux_pane.h"

namespace {

class Terminal : public ::testing::TestWithParam<start_case> {
protected:
    void TearDown() override { tmux_stop(&pane_); }
    tmux_pane pane_;
};

TEST_P(Terminal, ShowsTheModelsCells)
{
    const start_case &c = GetParam();

    // What the pane is given before the program: the page's text, then
    // the cursor.
    test_screen s(c.row, c.column);
    if (c.prefilled)
        prefill_screen(&s.model);
    const std::string before = terminal_start(c.row, c.column, c.prefilled);
    ASSERT_TRUE(tmux_open(&pane_));
    write_file(pane_.dir + "/before", before);
    ASSERT_TRUE(tmux_start(pane_,
                           std::string("cat before\n'") + COLCHART_PATH +
                               "'\necho $? > status\nexec sleep 60\n",
                           SCREEN_COLUMNS, SCREEN_ROWS));
    ASSERT_EQ(tmux_wait(pane_), "0\n") << "the program did not finish in the pane";
    term_page pane;
    ASSERT_TRUE(tmux_read(pane_, &pane));

    show_chart();
    // tmux erases in the current background, but capture-pane leaves out
    // the cells an erase or a scroll cleared: their colours cannot be read.
    EXPECT_EQ(term_differences(s.model, pane, false) + term_cursor_cell_differs(s.model, pane), "");
}

INSTANTIATE_TEST_SUITE_P(Tmux, Terminal, ::testing::ValuesIn(terminal_start_cases()),
                         [](const auto &param_info) { return param_info.param.name; });

}  // namespace
