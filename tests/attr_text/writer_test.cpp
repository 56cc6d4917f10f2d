// The attributed string writer on the screen model.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../support/test_names.h"
#include "../support/video_model.h"
#include "../support/writer_cases.h"

namespace {

struct cell_want {
    int row, column;
    unsigned char ch, attr;
};

// What a case leaves: the attribute and the cursor, the count of cells that
// received anything, some of those cells, the bells.  For a case of the
// shared table (writer_cases.h) by its name, or one of the select cases
// below, which call select_attr first.
struct writer_expect {
    const char *name;
    unsigned char attr_after;
    int row_after, column_after;
    int cells_written;
    std::vector<cell_want> cells;
    int bells;
};

// select_attr(select) as one write, then the text as the next: the
// attribute must carry.
struct select_case {
    writer_case text;
    unsigned select;
};

const select_case SELECT_CASES[] = {
    {{"select 0 draws black on black", 0, 0, 0x0F, WRITER_TEXT("AB")}, 0},
    {{"select uses the low byte only", 6, 6, 0x0F, WRITER_TEXT("")}, 0x123},
    {{"a blank shows the background", 8, 8, 0x0F, WRITER_TEXT(" ")}, 0x10},
};

// A case to a line or two, as a table.
// clang-format off
const writer_expect EXPECTED[] = {
    {"an empty string draws nothing", 0x4E, 4, 9, 0, {}, 0},
    {"a lone escape only selects", 0x1E, 4, 9, 0, {}, 0},
    {"no escape keeps the attribute", 0x4E, 2, 5, 2, {{2, 3, 'h', 0x4E}, {2, 4, 'i', 0x4E}}, 0},
    {"the second of two escapes wins", 0x2C, 1, 2, 1, {{1, 1, 'x', 0x2C}}, 0},
    {"an escape selecting 0x00 does not end the string", 0x00, 0, 12, 2,
     {{0, 10, 'A', 0x0F}, {0, 11, 'B', 0x00}}, 0},
    {"a line feed leaves a blank on both rows", 0x0F, 11, 0, 2,
     {{10, 40, ' ', 0x0F}, {11, 40, ' ', 0x0F}}, 0},
    {"a carriage return at column 0 paints a blank", 0x0F, 11, 0, 3,
     {{10, 40, ' ', 0x0F}, {11, 40, ' ', 0x0F}, {11, 0, ' ', 0x0F}}, 0},
    {"a lone carriage return paints one blank", 0x1F, 3, 0, 1, {{3, 20, ' ', 0x1F}}, 0},
    {"a carriage return after a glyph", 0x0F, 3, 0, 2, {{3, 20, 'x', 0x0F}, {3, 21, ' ', 0x0F}}, 0},
    {"output past column 79 goes on at column 0", 0x1E, 6, 1, 3,
     {{5, 78, 'x', 0x1E}, {5, 79, 'y', 0x1E}, {6, 0, 'z', 0x1E}}, 0},
    {"backspace stops at column 0", 0x0F, 7, 0, 1, {{7, 0, ' ', 0x0F}}, 0},
    {"backspace lets the next byte overwrite", 0x0F, 7, 11, 2,
     {{7, 10, 'B', 0x0F}, {7, 11, ' ', 0x0F}}, 0},
    {"backspaces at column 0, then over a glyph", 0x0F, 7, 1, 2,
     {{7, 0, 'B', 0x0F}, {7, 1, ' ', 0x0F}}, 0},
    {"a bell paints a blank and moves nothing", 0x0F, 2, 2, 1, {{2, 2, ' ', 0x0F}}, 1},
    {"other control bytes are glyphs", 0x0F, 0, 6, 6,
     {{0, 0, 0x09, 0x0F}, {0, 1, 0x01, 0x0F}, {0, 2, 0x1B, 0x0F}, {0, 3, 0x7F, 0x0F},
      {0, 4, 0xB3, 0x0F}, {0, 5, 0xDB, 0x0F}}, 0},
    {"a line feed on the last row scrolls in the current attribute", 0x1F, 24, 0, 4,
     {{23, 5, 'a', 0x1F}, {23, 6, 'b', 0x1F}, {23, 7, ' ', 0x1F}, {24, 7, ' ', 0x1F},
      {24, 0, ' ', 0x1F}, {24, 79, ' ', 0x1F}}, 0},
    {"line feeds on the last row, one after a glyph", 0x1F, 24, 0, 7,
     {{22, 5, 'a', 0x1F}, {22, 6, 'b', 0x1F}, {22, 7, ' ', 0x1F}, {23, 0, 'c', 0x1F},
      {23, 1, ' ', 0x1F}, {23, 7, ' ', 0x1F}, {24, 1, ' ', 0x1F}, {24, 79, ' ', 0x1F}}, 0},
    {"a wrap on the last row scrolls", 0x4F, 24, 1, 4,
     {{23, 77, 'w', 0x4F}, {23, 78, 'x', 0x4F}, {23, 79, 'y', 0x4F}, {24, 0, 'z', 0x4F}}, 0},
    {"two wraps on the last row", 0x4E, 24, 37, 120,
     {{22, 77, '0', 0x4E}, {22, 79, '2', 0x4E}, {23, 0, '3', 0x4E}, {23, 79, '2', 0x4E},
      {24, 0, '3', 0x4E}, {24, 36, '9', 0x4E}}, 0},
    {"select 0 draws black on black", 0x00, 0, 2, 2, {{0, 0, 'A', 0x00}, {0, 1, 'B', 0x00}}, 0},
    {"select uses the low byte only", 0x23, 6, 6, 0, {}, 0},
    {"a blank shows the background", 0x10, 8, 9, 1, {{8, 8, ' ', 0x10}}, 0},
};
// clang-format on

// The case that EXPECTED names, with select_attr's value first (-1 for
// none); null where there is none of the name.
const writer_case *case_named(const std::string &name, int *select)
{
    *select = -1;
    for (const writer_case &c : WRITER_CASES)
        if (name == c.name)
            return &c;
    for (const select_case &c : SELECT_CASES)
        if (name == c.text.name) {
            *select = static_cast<int>(c.select);
            return &c.text;
        }
    return nullptr;
}

void PrintTo(const writer_expect &c, std::ostream *os)
{
    *os << c.name;
}

class WriterCase : public ::testing::TestWithParam<writer_expect> {};

TEST_P(WriterCase, DrawsAsTheBiosWould)
{
    const writer_expect &c = GetParam();
    int select;
    const writer_case *text = case_named(c.name, &select);
    ASSERT_NE(text, nullptr) << "no case named so";
    test_screen s(text->row, text->column);
    current_attr = text->attr;
    if (select >= 0)
        select_attr(static_cast<unsigned>(select));
    if (text->length > 0) {
        const std::string bytes = std::string(text->text, text->length) + '\0';
        write_attr_string(bytes.c_str());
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

INSTANTIATE_TEST_SUITE_P(Writer, WriterCase, ::testing::ValuesIn(EXPECTED),
                         [](const auto &param_info) { return test_name(param_info.param.name); });

// Every case of the shared table has what it must leave here.
TEST(Writer, ExpectsEveryCase)
{
    for (const writer_case &c : WRITER_CASES) {
        bool found = false;
        for (const writer_expect &e : EXPECTED)
            found = found || std::string(e.name) == c.name;
        EXPECT_TRUE(found) << "nothing expected of \"" << c.name << "\"";
    }
}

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
