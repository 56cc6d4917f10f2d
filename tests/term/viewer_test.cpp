// The file form in real viewers: less -R in a tmux pane, and aha, which
// turns it into HTML.  Each must show the chart's 25 lines cell for cell
// as the model's page has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../attr_text/cp437/cp437.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/cell_differences.h"
#include "../support/run.h"
#include "../support/run_program.h"
#include "../support/scratch_dir.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "../support/vt_bytes.h"
#include "tmux_pane.h"

namespace {

TEST(Viewer, LessShowsTheChartOnItsFirstScreen)
{
    tmux_pane pane;
    ASSERT_TRUE(tmux_open(&pane));
    write_file(pane.dir.path + "/chart.txt", program_output());
    // less's own line is the pane's last row, under the chart's lines.
    ASSERT_TRUE(
        tmux_start(pane, "echo started > status\nLESS= TERM=tmux-256color exec less -R chart.txt\n",
                   SCREEN_COLUMNS, CHART_LINES + 1));
    ASSERT_FALSE(tmux_wait(pane).empty());
    term_page t(SCREEN_COLUMNS, CHART_LINES + 1);
    const bool read = tmux_read(pane, &t, CHART_LINES);
    tmux_stop(&pane);
    ASSERT_TRUE(read);
    test_screen s(0, 0, CHART_LINES + 1);
    draw_file_page(&s);
    // The cursor is less's, on its own line.
    term_feed(&t, "\033[" + std::to_string(CHART_LINES + 1) + ";1H");
    EXPECT_EQ(term_differences(s.model, t, false), "");
}

// aha's names for the SGR colours 30-37 (40-47), in PC colour order; it
// shows 30 as dim grey, so that black text shows on its black page.
const char *const AHA_FOREGROUND[8] = {"dimgray", "blue",   "green", "teal",
                                       "red",     "purple", "olive", "gray"};
const char *const AHA_BACKGROUND[8] = {"black", "blue",   "green", "teal",
                                       "red",   "purple", "olive", "gray"};
constexpr char AHA_BRIGHT[] = "filter: contrast(70%) brightness(190%);";

int colour_index(const char *const names[8], const std::string &name)
{
    for (int i = 0; i < 8; ++i)
        if (name == names[i])
            return i;
    return -1;
}

std::string style_value(const std::string &style, const std::string &key)
{
    const std::size_t at = style.find(key + ":");
    if (at == std::string::npos || (at > 0 && style[at - 1] != ';'))
        return "";
    const std::size_t from = at + key.size() + 1;
    return style.substr(from, style.find(';', from) - from);
}

// One cell of aha's page: its character and PC attribute, -1 outside a span.
struct html_cell {
    char32_t ch;
    int attr;
};

// The <pre> of aha's page as rows of cells.
std::vector<std::vector<html_cell>> aha_rows(const std::string &html)
{
    std::vector<std::vector<html_cell>> rows(1);
    std::size_t i = html.find("<pre>");
    const std::size_t end = html.find("</pre>");
    if (i == std::string::npos || end == std::string::npos)
        return {};
    i += 5;
    if (html[i] == '\n')
        ++i;
    int attr = -1;
    while (i < end) {
        if (html.compare(i, 13, "<span style=\"") == 0) {
            const std::size_t close = html.find("\">", i);
            const std::string style = html.substr(i + 13, close - i - 13);
            const int fg = colour_index(AHA_FOREGROUND, style_value(style, "color"));
            const int bg = colour_index(AHA_BACKGROUND, style_value(style, "background-color"));
            const bool bright = style.find(AHA_BRIGHT) != std::string::npos;
            attr = fg < 0 || bg < 0 ? -2 : (bright ? 8 : 0) | fg | bg << 4;
            i = close + 2;
        } else if (html.compare(i, 7, "</span>") == 0) {
            attr = -1;
            i += 7;
        } else if (html[i] == '\n') {
            rows.emplace_back();
            ++i;
        } else if (html[i] == '&') {
            const std::size_t semi = html.find(';', i);
            const std::string entity = html.substr(i, semi - i + 1);
            const char32_t ch = entity == "&amp;"    ? U'&'
                                : entity == "&lt;"   ? U'<'
                                : entity == "&gt;"   ? U'>'
                                : entity == "&quot;" ? U'"'
                                                     : U'?';
            rows.back().push_back({ch, attr});
            i = semi + 1;
        } else {
            std::size_t length;
            rows.back().push_back({utf8_char(std::string_view(html).substr(i), &length), attr});
            i += length;
        }
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// An attribute as the reports show it: two hex digits, or where aha put
// no span (-1) or one of colours not the PC's (-2).
std::string attr_name(int attr)
{
    if (attr < 0)
        return attr == -1 ? "no colours" : "other colours";
    char hex[12];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(attr));
    return hex;
}

TEST(Viewer, AhaGivesEachCellItsColours)
{
    const scratch_dir dir("aha");
    ASSERT_NE(dir.path, "");
    const std::string path = dir.path + "/chart.txt";
    write_file(path, program_output());
    run_spec aha;
    aha.argv = {"aha"};
    aha.in_file = path;
    const std::string html = run_output(aha);
    const auto rows = aha_rows(html);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(CHART_LINES)) << html.substr(0, 2000);
    test_screen s(0, 0, CHART_LINES + 1);
    draw_file_page(&s);
    cell_differences cells;
    for (int r = 0; r < CHART_LINES; ++r) {
        int last = SCREEN_COLUMNS;
        while (last > 0 && !s.at(r, last - 1).written)
            --last;
        const std::vector<html_cell> &row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < std::max(last, static_cast<int>(row.size())); ++c) {
            if (c >= static_cast<int>(row.size()) || c >= last) {
                cells.note(r, c, "the row ends at column %zu, not %d", row.size(), last);
                break;
            }
            const screen_cell &m = s.at(r, c);
            const html_cell &h = row[static_cast<std::size_t>(c)];
            const int want = m.written ? m.attr : -1;
            const char32_t want_ch = m.written ? CP437_UNICODE[m.ch] : U' ';
            if (h.ch != want_ch || h.attr != want)
                cells.note(r, c, "want U+%04X in %s, got U+%04X in %s", unsigned(want_ch),
                           attr_name(want).c_str(), unsigned(h.ch), attr_name(h.attr).c_str());
        }
    }
    EXPECT_EQ(cells.report(), "");
}

}  // namespace
