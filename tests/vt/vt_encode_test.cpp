// The terminal encoding: the writer's video calls go to the screen model
// and, through the encoder, to a terminal emulator; both must show the same
// cells.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../attr_text/video.h"
#include "../../attr_text/vt/vt_encode.h"
#include "../../chart/chart.h"
#include "../support/both_encodings.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "../support/test_names.h"
#include "../support/writer_cases.h"

namespace {

// Starts both encodings on the model s, whose cursor is at (row, column),
// and attr current; the encoders know the column or, as at program start,
// do not.
void start(const test_screen &s, bool column_known, unsigned char attr)
{
    current_attr = attr;
    start_encodings(s.model.column, column_known);
}

std::string terminal_differences(const test_screen &s, int row, int column)
{
    finish_encodings();
    return encoding_differences(s.model, row, column);
}

struct text_case {
    const char *name;
    int row, column;
    unsigned char attr;
    std::string text;
};

std::string all_glyphs()
{
    std::string s;
    for (int c = 1; c < 0xFF; ++c)
        if (!teletype_acts_on(static_cast<unsigned char>(c))) {
            s += '\xFF';
            s += static_cast<char>(c);  // every attribute too, blink included
            s += static_cast<char>(c);
        }
    return s;
}

// The encoder's own cases, beside the writer's (writer_cases.h): the
// terminal's wrap, its phantom column, its scrolls.
const text_case ENCODER_TEXTS[] = {
    {"every glyph and attribute", 0, 0, 0x0F, all_glyphs()},
    {"last cell of the page", 24, 79, 0x0F, "\xFF\x1E\n\xFF\x2Fz\b\a\nq\n"},
    {"line feeds without returns", 24, 60, 0x0F,
     "\xFF\x4E"
     "a\n\n\xFF\x17"
     "b\b\n"},
    {"lines and wraps", 20, 0, 0x0F, "\xFF\x17one\ntwo\r\n" + std::string(170, 'w') + "\b\b\n"},
    // A blank sent in place in the last column leaves a terminal waiting to
    // wrap ("phantom" column); each move after it must end that the same way
    // in every terminal.
    {"backspace in the last column", 6, 79, 0x0F,
     "\xFF\x1E\b\b"
     "A"},
    {"return from the last column", 6, 79, 0x0F,
     "\xFF\x2E\r"
     "A"},
    {"bell, then the end, in the last column", 6, 79, 0x0F, "\xFF\x3E\a"},
    {"line feed from the last column", 6, 79, 0x0F,
     "\xFF\x4E\n"
     "A"},
    // After CR LF the cursor goes back to the line feed's column, a single
    // digit here, only when the blank there is drawn.
    {"line ending in column 9", 3, 0, 0x0F,
     "\xFF\x1F"
     "abcdefghi\nx"},
    {"scroll in the attribute of the blank under the cursor", 24, 30, 0x0F,
     "\xFF\x1F"
     "a\n\xFF\x2E"
     "b\n\xFF\x70\n"},
    {"wrap that scrolls", 24, 0, 0x0F,
     "\xFF\x4F"
     "q\xFF\x1E" +
         std::string(79, 'w') + "z"},
};

// Every case: the writer's, then the encoder's own.
std::vector<text_case> all_texts()
{
    std::vector<text_case> all;
    for (const writer_case &c : WRITER_CASES)
        all.push_back({c.name, c.row, c.column, c.attr, std::string(c.text, c.length)});
    for (const text_case &c : ENCODER_TEXTS)
        all.push_back(c);
    return all;
}

void PrintTo(const text_case &c, std::ostream *os)
{
    *os << c.name;
}

// Each text once the column is known, and after a starting line feed: at
// program start the column is unknown, and the chart's first line feed
// ends with a carriage return that makes it known.
using text_start = std::tuple<text_case, bool>;  // the text, a line feed first

class TerminalShows : public ::testing::TestWithParam<text_start> {};

TEST_P(TerminalShows, TheModelsCells)
{
    const auto &[c, line_feed_first] = GetParam();
    test_screen s(c.row, c.column);
    start(s, !line_feed_first, c.attr);
    if (line_feed_first)
        write_attr_string("\n");
    const std::string text = c.text + '\0';
    write_attr_string(text.c_str());
    EXPECT_EQ(terminal_differences(s, c.row, c.column), "");
}

INSTANTIATE_TEST_SUITE_P(Encoder, TerminalShows,
                         ::testing::Combine(::testing::ValuesIn(all_texts()), ::testing::Bool()),
                         [](const auto &param_info) {
                             return test_name(std::get<0>(param_info.param).name) +
                                    (std::get<1>(param_info.param) ? "_after_a_line_feed"
                                                                   : "_column_known");
                         });

// Some terminals draw the cursor in its cell's colours.  Once a line feed
// must have scrolled, the terminal having no more rows than the moves down
// so far, the cell it lands in is written as the BIOS filled it; before
// that the row may hold the terminal's old text, which stays.  (libvterm
// fills a scrolled-in row in the pen's foreground as well, so only tmux and
// the Linux console, in the program's tests, see that foreground.)
TEST(Encoder, WritesTheCursorsCellOnceALineFeedMustHaveScrolled)
{
    const struct {
        const char *name;
        int line_feeds;
        bool prefilled;
    } cases[] = {
        {"25 line feeds on 25 rows", 25, false},
        {"24 line feeds from the top of a page of text", 24, true},
    };
    for (const auto &c : cases) {
        test_screen s;
        start(s, true, 0x1F);
        if (c.prefilled)
            prefill_screen(&s.model);
        std::string text;
        for (int i = 0; i < c.line_feeds; ++i)
            text += "ab\n";
        write_attr_string(text.c_str());
        finish_encodings();
        for (const std::string *bytes : {&encodings.lean_bytes, &encodings.plain_bytes}) {
            term_page t;
            term_feed(&t, terminal_start(0, 0, c.prefilled));
            term_feed(&t, *bytes);
            EXPECT_EQ(term_differences(s.model, t), "") << c.name;
            EXPECT_EQ(term_cursor_cell_differs(s.model, t), "") << c.name;
        }
    }
}

TEST(Encoder, ShowsTheWholeChartFromAnyStart)
{
    const int starts[][2] = {{0, 0}, {11, 0}, {12, 0}, {24, 0}, {10, 40}, {3, 79}, {24, 79}};
    for (const auto &from : starts) {
        test_screen s(from[0], from[1]);
        start(s, false, 0);
        show_chart();
        EXPECT_EQ(terminal_differences(s, from[0], from[1]), "")
            << "from " << from[0] << "," << from[1];
        EXPECT_LT(encodings.lean_bytes.size(), encodings.plain_bytes.size() / 2);
    }
}

// The colour numbers are the independent check of the PC-to-SGR order.
TEST(Encoder, SendsPcColoursAsSgrColours)
{
    const struct {
        unsigned char attr;
        const char *sgr;
    } cases[] = {
        {0x00, "\033[0;40;30m"},  // black on black, not the default background
        {0x01, "\033[0;40;34m"},  // blue
        {0x04, "\033[0;40;31m"},  // red
        {0x06, "\033[0;40;33m"},  // brown
        {0x07, "\033[0;40;37m"}, {0x0E, "\033[0;40;93m"},  // yellow
        {0x1E, "\033[0;44;93m"}, {0x3B, "\033[0;46;96m"},   {0x5D, "\033[0;45;95m"},
        {0x70, "\033[0;47;30m"}, {0xC9, "\033[0;41;94;5m"},  // blinking
    };
    for (const auto &c : cases) {
        vt_state st = VT_START;
        char op[VT_OP_MAX];
        vt_write_char_attr(&st, ' ', c.attr);
        const std::string got(op, vt_teletype_char(&st, 'x', op));
        EXPECT_EQ(got, std::string(c.sgr) + "x") << std::hex << int(c.attr);
    }
}

// Once the rendition is known, only what changes is sent.
TEST(Encoder, SendsOnlyTheSgrParametersThatChange)
{
    const struct {
        unsigned char from, to;
        const char *sgr;
    } cases[] = {
        {0x1E, 0x1E, ""},
        {0x1E, 0x1F, "\033[97m"},
        {0x1F, 0x2F, "\033[42m"},
        {0x0F, 0x8F, "\033[5m"},
        {0x8F, 0x0F, "\033[25m"},
        {0x07, 0x70, "\033[30;47m"},
        {0x04, 0x0C, "\033[91m"},
        {0x01, 0xF9, "\033[94;47;5m"},
        // A bright foreground ends only with a reset: the Linux console keeps
        // the bold of 90-97 through 30-37, and term.el drops colours on 22.
        {0x0C, 0x04, "\033[0;40;31m"},
        {0x1F, 0x17, "\033[0;44;37m"},
        {0x8F, 0x87, "\033[0;40;37;5m"},
        {0x0F, 0x70, "\033[0;47;30m"},
    };
    for (const auto &c : cases) {
        vt_state st = VT_START;
        char op[VT_OP_MAX];
        vt_write_char_attr(&st, ' ', c.from);
        vt_teletype_char(&st, 'x', op);
        vt_write_char_attr(&st, ' ', c.to);
        const std::string got(op, vt_teletype_char(&st, 'y', op));
        EXPECT_EQ(got, std::string(c.sgr) + "y") << std::hex << int(c.from) << " to " << int(c.to);
    }
}

// The blank write_char_attr paints is sent only where no glyph covers it.
TEST(Encoder, HoldsBackTheBlankAGlyphCovers)
{
    vt_state st = VT_START;
    st.column = 10;
    char op[VT_OP_MAX];
    vt_write_char_attr(&st, ' ', 0x1E);
    EXPECT_EQ(std::string(op, vt_teletype_char(&st, 'A', op)), "\033[0;44;93mA");
    vt_write_char_attr(&st, ' ', 0x1E);
    EXPECT_EQ(std::string(op, vt_teletype_char(&st, '\n', op)), " \r\n");
    vt_write_char_attr(&st, ' ', 0x1E);
    EXPECT_EQ(std::string(op, vt_teletype_char(&st, '\r', op)), "\033[11C \r");
    EXPECT_EQ(std::string(op, vt_finish(&st, op)), "\033[0m");
}

TEST(Encoder, DrawsCodePage437Glyphs)
{
    const struct {
        unsigned char ch;
        const char *utf8;
    } cases[] = {
        {'A', "A"},       {0x01, "\u263A"}, {0x09, "\u25CB"}, {0x1B, "\u2190"}, {0x7F, "\u2302"},
        {0x80, "\u00C7"}, {0xB3, "\u2502"}, {0xC0, "\u2514"}, {0xC4, "\u2500"}, {0xD9, "\u2518"},
        {0xDA, "\u250C"}, {0xBF, "\u2510"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xFE, "\u25A0"},
    };
    for (const auto &c : cases) {
        char out[4];
        EXPECT_EQ(std::string(out, cp437_utf8(c.ch, out)), c.utf8) << int(c.ch);
    }
}

}  // namespace
