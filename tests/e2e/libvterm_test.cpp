// The shipped program's real output in libvterm, the terminal of vim's and
// neovim's :terminal: from every row, from the last column of a page full
// of text, on 80 and 100 columns, passed on by a tty with ONLCR and
// without.  Every cell and the cursor must be the screen model's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "run_program.h"

namespace {

class Libvterm : public ::testing::TestWithParam<start_case> {};

TEST_P(Libvterm, ShowsTheModelsCells)
{
    static const std::string output = terminal_output();
    const start_case &c = GetParam();
    test_screen s(c.row, c.column);
    if (c.prefilled)
        prefill_screen(&s.model);
    show_chart();
    for (const int width : {80, 100})
        for (const bool onlcr : {false, true}) {
            term_page t(width);
            term_feed(&t, terminal_start(c.row, c.column, c.prefilled));
            term_feed(&t, onlcr ? with_onlcr(output) : output);
            EXPECT_EQ(term_differences(s.model, t) + term_cursor_cell_differs(s.model, t), "")
                << width << " columns, " << (onlcr ? "with" : "without") << " ONLCR";
        }
}

INSTANTIATE_TEST_SUITE_P(Program, Libvterm, ::testing::ValuesIn(terminal_start_cases()),
                         [](const auto &param_info) { return param_info.param.name; });

}  // namespace
