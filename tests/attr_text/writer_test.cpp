// The attributed string writer on the screen model.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../support/test_names.h"
#include "../support/video_model.h"

namespace {

struct cell_want {
    int row, column;
    unsigned char ch, attr;
};

struct writer_case {
    const char *name;
    int row, column;  // cursor before
    unsigned char attr_before;
    int select;        // select_attr(select) first, unless -1: its escape is one
                       // write, the text the next, so the attribute must carry
    std::string text;  // written after it, unless empty
    unsigned char attr_after;
    int row_after, column_after;
    int cells_written;  // cells that received anything
    std::vector<cell_want> cells;
    int bells;
};

// A case to a line or two, as a table.
// clang-format off
const writer_case CASES[] = {
    {"empty string draws nothing", 4, 9, 0x4E, -1, "", 0x4E, 4, 9, 0, {}, 0},
    {"a lone escape only selects", 4, 9, 0x4E, -1, "\xFF\x1E", 0x1E, 4, 9, 0, {}, 0},
    {"no escape keeps the attribute", 2, 3, 0x4E, -1, "hi", 0x4E, 2, 5, 2,
     {{2, 3, 'h', 0x4E}, {2, 4, 'i', 0x4E}}, 0},
    {"select 0 draws black on black", 0, 0, 0x0F, 0, "AB", 0x00, 0, 2, 2,
     {{0, 0, 'A', 0x00}, {0, 1, 'B', 0x00}}, 0},
    {"select uses the low byte only", 6, 6, 0x0F, 0x123, "", 0x23, 6, 6, 0, {}, 0},
    {"the second of two escapes wins", 1, 1, 0x0F, -1, "\xFF\x1E\xFF\x2C" "x", 0x2C, 1, 2, 1,
     {{1, 1, 'x', 0x2C}}, 0},
    {"an escape selecting 0x00 does not end the string", 0, 10, 0x0F, -1,
     std::string("A\xFF\0B", 4), 0x00, 0, 12, 2, {{0, 10, 'A', 0x0F}, {0, 11, 'B', 0x00}}, 0},
    {"line feed leaves a blank on both rows", 10, 40, 0x0F, -1, "\n", 0x0F, 11, 0, 2,
     {{10, 40, ' ', 0x0F}, {11, 40, ' ', 0x0F}}, 0},
    {"lone carriage return paints one blank", 3, 20, 0x1F, -1, "\r", 0x1F, 3, 0, 1,
     {{3, 20, ' ', 0x1F}}, 0},
    {"a blank shows the background", 8, 8, 0x0F, 0x10, " ", 0x10, 8, 9, 1,
     {{8, 8, ' ', 0x10}}, 0},
    {"output past column 79 goes on at column 0", 5, 78, 0x1E, -1, "xyz", 0x1E, 6, 1, 3,
     {{5, 78, 'x', 0x1E}, {5, 79, 'y', 0x1E}, {6, 0, 'z', 0x1E}}, 0},
    {"backspace stops at column 0", 7, 0, 0x0F, -1, "\b", 0x0F, 7, 0, 1,
     {{7, 0, ' ', 0x0F}}, 0},
    {"backspace lets the next byte overwrite", 7, 10, 0x0F, -1, "A\bB", 0x0F, 7, 11, 2,
     {{7, 10, 'B', 0x0F}, {7, 11, ' ', 0x0F}}, 0},
    {"bell paints a blank and moves nothing", 2, 2, 0x0F, -1, "\a", 0x0F, 2, 2, 1,
     {{2, 2, ' ', 0x0F}}, 1},
    {"other control bytes are glyphs", 0, 0, 0x0F, -1, "\t\x1B", 0x0F, 0, 2, 2,
     {{0, 0, 0x09, 0x0F}, {0, 1, 0x1B, 0x0F}}, 0},
    {"line feed on the last row scrolls in the current attribute", 24, 5, 0x1F, -1, "ab\n",
     0x1F, 24, 0, 4,
     {{23, 5, 'a', 0x1F}, {23, 6, 'b', 0x1F}, {23, 7, ' ', 0x1F}, {24, 7, ' ', 0x1F},
      {24, 0, ' ', 0x1F}, {24, 79, ' ', 0x1F}}, 0},
};
// clang-format on

void PrintTo(const writer_case &c, std::ostream *os)
{
    *os << c.name;
}

class WriterCase : public ::testing::TestWithParam<writer_case> {};

TEST_P(WriterCase, DrawsAsTheBiosWould)
{
    const writer_case &c = GetParam();
    test_screen s(c.row, c.column);
    current_attr = c.attr_before;
    if (c.select >= 0)
        select_attr(static_cast<unsigned>(c.select));
    if (!c.text.empty()) {
        const std::string text = c.text + '\0';
        write_attr_string(text.c_str());
    }

    EXPECT_EQ(current_attr, c.attr_after);
    EXPECT_EQ(s.model.row, c.row_after);
    EXPECT_EQ(s.model.column, c.column_after);
    EXPECT_EQ(s.model.bells, c.bells);
    int written = 0;
    for (int r = 0; r < s.model.rows; ++r)
        for (int col = 0; col < s.model.columns; ++col)
            written += s.at(r, col).written;
    EXPECT_EQ(written, c.cells_written);
    for (const cell_want &w : c.cells) {
        const screen_cell &got = s.at(w.row, w.column);
        EXPECT_EQ(got.ch, w.ch) << "row " << w.row << " column " << w.column;
        EXPECT_EQ(got.attr, w.attr) << "row " << w.row << " column " << w.column;
    }
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterCase, ::testing::ValuesIn(CASES),
                         [](const auto &param_info) { return test_name(param_info.param.name); });

}  // namespace

namespace {

std::string calls;

void record_call(video_call call, unsigned char ch, unsigned char attr)
{
    char entry[16];
    std::snprintf(entry, sizeof entry, "%c %02X %02X\n", call == CALL_WRITE_CHAR_ATTR ? 'W' : 'T',
                  ch, attr);
    calls += entry;
}

// Each drawn byte is a blank painted in the current attribute, then the
// byte through the teletype; a line feed also paints the cell it lands on
// and returns to column 0.  An escape makes no call at all.
TEST(Writer, CallsTheVideoOperationsInOrder)
{
    test_screen s(0, 0);
    current_attr = 0x0F;
    calls.clear();
    screen_observer = record_call;
    write_attr_string("A\xFF\x1E"
                      "\n");
    screen_observer = nullptr;
    EXPECT_EQ(calls, "W 20 0F\n"
                     "T 41 0F\n"
                     "W 20 1E\n"
                     "T 0A 1E\n"
                     "W 20 1E\n"
                     "T 0D 1E\n");
}

}  // namespace
