// The whole chart on the screen model, against golden screens.
#include <gtest/gtest.h>

#include <string>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/golden.h"
#include "../support/screen_text.h"

namespace {

// From column 0 of any row the chart's lines 2 to 25 end on rows 0 to 23;
// the cells it does not draw show how often it scrolled, each scroll
// filling a row in the attribute under the cursor.  From another column
// the first line feed also paints a cell of the row that becomes row 0.
// Each start's golden screen is tests/golden/NAME.txt.
const start_case STARTS[] = {
    {"chart_row0", 0, 0, false},
    {"chart_row12", 12, 0, false},
    {"chart_row24", 24, 0, false},
    {"chart_row10_column40", 10, 40, false},
};

class ChartFrom : public ::testing::TestWithParam<start_case> {};

TEST_P(ChartFrom, MatchesGoldenScreen)
{
    const start_case &c = GetParam();
    test_screen s(c.row, c.column);
    show_chart();

    const std::string got = screen_text(s.model, current_attr);
    EXPECT_EQ(golden_differences(std::string(GOLDEN_DIR) + "/" + c.name + ".txt", got), "");
}

INSTANTIATE_TEST_SUITE_P(Chart, ChartFrom, ::testing::ValuesIn(STARTS), [](const auto &param_info) {
    return "row" + std::to_string(param_info.param.row) + "_column" +
           std::to_string(param_info.param.column);
});

TEST(Chart, LeavesTheTextBeyondItsRowsAlone)
{
    // A page full of text (the tests' pattern, in 07h): the chart rows
    // overwrite only what they draw.
    test_screen s(0, 0);
    prefill_screen(&s.model);
    show_chart();

    // The last line feed scrolls once: page row 7 holds grid row 0, drawn on
    // row 8.  Its label "Black(0)" ends in column 75 and its line feed's
    // blank stands in column 76.
    EXPECT_EQ(s.at(7, 75).ch, ')');
    EXPECT_EQ(s.at(7, 76).ch, ' ');
    EXPECT_EQ(s.at(7, 76).attr, 0x0F);
    EXPECT_EQ(s.at(7, 77).attr, 0x07);
    EXPECT_EQ(s.at(7, 77).ch, prefill_char(8, 77));
    // Left of the banner box nothing but its fifteen blanks.
    EXPECT_EQ(s.at(1, 14).ch, ' ');
    EXPECT_EQ(s.at(1, 57).ch, ' ');  // the line feed's blank
    EXPECT_EQ(s.at(1, 58).ch, prefill_char(2, 58));
}

}  // namespace
