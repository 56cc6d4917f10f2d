// The VGA platform (attr_text/vga/), which draws on the PC's text buffer
// itself for a program that no BIOS serves: the chart and the writer's
// edge cases drawn by it on the tests' page (vga_page.cpp, in programs of
// their own) from every start row, and from a full page, against the
// screen model under IBM's rules from the same start, every cell (its
// glyph and attribute, written or kept) and the cursor, which must stand
// both where the BIOS data area keeps it and in the CRTC.  On a graphics
// mode it draws nothing.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

#include "../../attr_text/attr_text.h"
#include "../../chart/chart.h"
#include "../support/run.h"
#include "../support/screen_text.h"
#include "../support/writer_cases_string.h"
#include "vga_start.h"

namespace {

struct vga_run {
    bool ok;
    std::string cells;  // 4000 bytes: glyph, attribute
    int bda_column, bda_row, crtc_cell;
    std::string said;  // on the serial port
};

vga_run run_vga(const char *program, int row, int column, bool prefilled, int mode = 3)
{
    run_spec call;
    call.argv = {program};
    call.env = {"VGA_START=" + std::to_string(row) + " " + std::to_string(column) + " " +
                (prefilled ? "1" : "0") + " " + std::to_string(mode)};
    const std::string out = run_output(call);
    if (out.size() < 4004)
        return {false, out, 0, 0, 0, ""};
    const auto byte = [&out](std::size_t at) { return static_cast<unsigned char>(out[at]); };
    return {true,       out.substr(0, 4000),          byte(4000),
            byte(4001), byte(4002) | byte(4003) << 8, out.substr(4004)};
}

// The page against the model: each cell's glyph and attribute.
std::string vga_differences(const screen_model &m, const std::string &cells)
{
    std::string out;
    int shown = 0;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.columns; ++c) {
            const screen_cell &want = screen_at(m, r, c);
            const std::size_t at = static_cast<std::size_t>(2 * (r * m.columns + c));
            const unsigned char ch = static_cast<unsigned char>(cells[at]);
            const unsigned char attr = static_cast<unsigned char>(cells[at + 1]);
            if ((ch != want.ch || attr != want.attr) && shown++ < 8)
                out += "row " + std::to_string(r) + " col " + std::to_string(c) + ": want " +
                       std::to_string(want.ch) + " in " + std::to_string(want.attr) + ", got " +
                       std::to_string(ch) + " in " + std::to_string(attr) + "\n";
        }
    return out;
}

// The model's page as the tests' page starts.
void start_like_vga(test_screen *s, bool prefilled)
{
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const vga_start_cell cell = vga_start_at(r, c, prefilled);
            screen_cell &to = s->at(r, c);
            to.ch = cell.ch;
            to.attr = cell.attr;
        }
}

void expect_model_page(const vga_run &v, const test_screen &s)
{
    ASSERT_TRUE(v.ok) << "no page from the program";
    EXPECT_EQ(vga_differences(s.model, v.cells), "");
    EXPECT_EQ(v.bda_row, s.model.row);
    EXPECT_EQ(v.bda_column, s.model.column);
    EXPECT_EQ(v.crtc_cell, s.model.row * SCREEN_COLUMNS + s.model.column) << "the CRTC's cursor";
}

class VgaChart : public ::testing::TestWithParam<int> {};

TEST_P(VgaChart, DrawsTheModelsPageFromEveryRow)
{
    const int row = GetParam();
    for (const bool prefilled : {false, true}) {
        const int column = prefilled ? 37 : 0;
        test_screen s(row, column);
        start_like_vga(&s, prefilled);
        show_chart();
        SCOPED_TRACE(prefilled ? "prefilled" : "blank");
        expect_model_page(run_vga(VGA_CHART, row, column, prefilled), s);
    }
}

INSTANTIATE_TEST_SUITE_P(Vga, VgaChart, ::testing::Range(0, SCREEN_ROWS));

TEST(VgaWriter, DrawsEveryEdgeCaseAsTheModel)
{
    for (const bool prefilled : {false, true}) {
        test_screen s(0, 0);
        start_like_vga(&s, prefilled);
        write_attr_string(writer_cases.s);
        SCOPED_TRACE(prefilled ? "prefilled" : "blank");
        expect_model_page(run_vga(VGA_WRITERS, 0, 0, prefilled), s);
    }
}

// A graphics mode (12h, 640x480, as a loader's framebuffer may leave):
// the text buffer is not what is shown, so it is left as it was, and the
// serial port says why; in a text mode it says nothing.
TEST(VgaChart, DrawsNothingOnAGraphicsMode)
{
    const vga_run v = run_vga(VGA_CHART, 3, 0, true, 0x12);
    ASSERT_TRUE(v.ok);
    test_screen s(3, 0);
    start_like_vga(&s, true);
    EXPECT_EQ(vga_differences(s.model, v.cells), "");
    EXPECT_NE(v.said.find("no text mode"), std::string::npos) << v.said;
    EXPECT_EQ(run_vga(VGA_CHART, 3, 0, true).said, "");
}

}  // namespace
