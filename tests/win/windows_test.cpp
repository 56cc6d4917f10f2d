// colchart.exe in Wine's console: PREP.EXE sets up the screen buffer and
// the cursor, colchart.exe draws the chart, DUMP.EXE saves the buffer, all
// three in one console; every cell of the buffer and the cursor are then
// compared with the screen model after the same start (IBM's rules).  And
// with standard output a file or a pipe, its bytes are build/colchart's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/cp437/cp437.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../support/cell_differences.h"
#include "../support/run_program.h"
#include "../support/scratch_dir.h"
#include "../support/screen_text.h"
#include "wine_run.h"

namespace {

struct console_case {
    const char *name;
    int columns, window_rows;  // the terminal Wine draws on: the window
    int buffer_rows;           // 0: as tall as the window
    int row, column;
    bool prefilled;
    int code_page;  // the console's output code page; 0: as Wine sets it (437)
};

const console_case CASES[] = {
    {"top", 80, 25, 0, 0, 0, false, 0},
    {"middle", 80, 25, 0, 12, 0, false, 0},
    {"bottom_prefilled", 80, 25, 0, 24, 0, true, 0},
    {"last_column_of_bottom_prefilled", 80, 25, 0, 24, 79, true, 0},
    {"tall_buffer_middle", 80, 25, 400, 200, 0, true, 0},
    {"tall_buffer_bottom", 80, 25, 9001, 9000, 0, true, 0},
    {"wide_bottom_prefilled", 100, 25, 0, 24, 0, true, 0},
    {"wide_last_column", 100, 25, 0, 13, 99, true, 0},
    // Narrower than a line of the chart: the lines wrap, the chart takes
    // more rows than the console's page holds, and the page moves on down
    // the buffer, or, at its bottom, past rows the chart drew on.
    {"narrow_40_middle", 40, 25, 120, 60, 0, true, 0},
    {"narrow_20_bottom", 20, 25, 120, 110, 5, true, 0},
    // The glyphs do not go through the code page.
    {"code_page_866", 80, 25, 0, 5, 0, false, 866},
    {"code_page_932", 80, 25, 0, 5, 0, false, 932},
};

void PrintTo(const console_case &c, std::ostream *os)
{
    *os << c.name;
}

struct console_dump {
    int columns, rows, cursor_row, cursor_column, attribute, window_top, window_bottom;
    std::string cells;  // 4 bytes a cell: UTF-16 character, attribute

    unsigned cell(int r, int c, int part) const
    {
        const std::size_t at = (static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                                static_cast<std::size_t>(c)) *
                                   4 +
                               static_cast<std::size_t>(part) * 2;
        return static_cast<unsigned char>(cells[at]) |
               static_cast<unsigned>(static_cast<unsigned char>(cells[at + 1])) << 8;
    }
};

bool read_dump(const std::string &path, console_dump *d)
{
    const std::string data = read_file(path);
    const std::size_t end = data.find('\n');
    if (end == std::string::npos ||
        std::sscanf(data.c_str(), "%d %d %d %d %d %d %d", &d->columns, &d->rows, &d->cursor_row,
                    &d->cursor_column, &d->attribute, &d->window_top, &d->window_bottom) != 7)
        return false;
    d->cells = data.substr(end + 1);
    return d->cells.size() ==
           static_cast<std::size_t>(d->columns) * static_cast<std::size_t>(d->rows) * 4;
}

// The buffer as the BIOS would leave it.  The chart runs on a model page
// of the whole buffer where the model holds it; else of the buffer's rows
// from `top`: from the cursor's row when the 25 rows below it are in the
// buffer (nothing scrolls on 80 columns or more), else the buffer's last
// rows, when the rows above the page move up as often as the page scrolled.
struct expected_buffer {
    int top;
    int scrolls;
};

unsigned char outside_char(const console_case &c, int r, int col)
{
    return c.prefilled ? prefill_char(r, col) : ' ';
}

// The rows of the buffer the expected page holds: all of them, up to
// EXPECTED_ROWS; else from the cursor's row where the chart fits below it.
constexpr int EXPECTED_ROWS = 128;

int expected_top(const console_case &c, int rows)
{
    const int room = std::min(rows, EXPECTED_ROWS);
    return rows <= EXPECTED_ROWS ? 0 : c.row + CHART_LINES + 1 <= rows ? c.row : rows - room;
}

expected_buffer draw_expected(test_screen *s, const console_case &c, int top)
{
    if (c.prefilled)
        prefill_screen(&s->model, top);
    else
        for (int r = 0; r < s->model.rows; ++r)
            for (int col = 0; col < c.columns; ++col)
                screen_put(&s->model, r, col, ' ', 0x07);
    show_chart();
    return {top, s->model.scrolls};
}

std::string compare(const console_case &c, const console_dump &d)
{
    const int top = expected_top(c, d.rows);
    const int page_rows = std::min(std::min(d.rows, EXPECTED_ROWS), d.rows - top);
    test_screen s(c.row - top, c.column, page_rows, c.columns);
    const expected_buffer e = draw_expected(&s, c, top);
    cell_differences cells;
    for (int r = 0; r < d.rows; ++r)
        for (int col = 0; col < d.columns; ++col) {
            unsigned want_ch, want_attr;
            if (r >= e.top && r < e.top + s.model.rows) {
                const screen_cell &m = s.at(r - e.top, col);
                want_ch = CP437_UNICODE[m.ch];
                want_attr = m.attr;
            } else {
                const int from = r < e.top ? r + e.scrolls : r;
                want_ch = outside_char(c, from, col);
                want_attr = SCROLL_FILL_ATTR;
            }
            if (d.cell(r, col, 0) != want_ch || d.cell(r, col, 1) != want_attr)
                cells.note(r, col, "want U+%04X in %02X, got U+%04X in %02X", want_ch, want_attr,
                           d.cell(r, col, 0), d.cell(r, col, 1));
        }
    std::string out = cells.report();
    const int want_row = e.top + s.model.row;
    if (d.cursor_row != want_row || d.cursor_column != s.model.column)
        out += "cursor: want " + std::to_string(want_row) + "," + std::to_string(s.model.column) +
               " got " + std::to_string(d.cursor_row) + "," + std::to_string(d.cursor_column) +
               "\n";
    if (d.attribute != 0x5B)
        out += "the console's text attribute changed to " + std::to_string(d.attribute) + "\n";
    if (d.cursor_row < d.window_top || d.cursor_row > d.window_bottom)
        out += "the window does not show the cursor\n";
    return out;
}

std::string dir_of(const char *path)
{
    const std::string p = path;
    return p.substr(0, p.rfind('/'));
}

class Console : public ::testing::TestWithParam<console_case> {};

TEST_P(Console, ShowsTheModelsCells)
{
    const console_case &c = GetParam();
    scratch_dir dir("console");
    ASSERT_NE(dir.path, "");
    const std::string dump = dir.path + "/DUMP.BIN";
    std::string prep = wine_path(PREP_EXE) + " " + std::to_string(c.row) + " " +
                       std::to_string(c.column) + " " + (c.prefilled ? "1" : "0");
    if (c.buffer_rows > 0)
        prep += " " + std::to_string(c.buffer_rows);
    const std::string code_page =
        c.code_page != 0 ? "chcp " + std::to_string(c.code_page) + " >nul & " : "";
    const wine_result r =
        run_wine_console({"cmd", "/c",
                          code_page + prep + " & " + wine_path(COLCHART_EXE) + " & " +
                              wine_path(DUMP_EXE) + " " + wine_path(dump)},
                         c.columns, c.window_rows);
    ASSERT_TRUE(r.ran) << "Wine did not finish: " << r.err;
    console_dump d;
    ASSERT_TRUE(read_dump(dump, &d)) << "no buffer dump; Wine said: " << r.err;
    ASSERT_EQ(d.columns, c.columns);
    ASSERT_EQ(d.rows, c.buffer_rows > 0 ? c.buffer_rows : c.window_rows);
    const std::string diff = compare(c, d);
    EXPECT_EQ(diff, "");
    dir.kept = !diff.empty();
}

INSTANTIATE_TEST_SUITE_P(Wine, Console, ::testing::ValuesIn(CASES),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

// Not a console: the terminal program's bytes, whatever takes them (a
// file, a pipe read here).
TEST(Redirected, WritesTheTerminalProgramsBytes)
{
    const std::string want = program_output();
    const std::string out = std::string(dir_of(COLCHART_EXE)) + "/redirected.out";
    run_spec to_file;
    to_file.argv = {COLCHART_EXE};
    to_file.out_file = out;
    wine_result r = run_wine(to_file);
    ASSERT_TRUE(r.ran) << "file";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "file: " << r.err;
    EXPECT_EQ(read_file(out), want) << "file";
    std::remove(out.c_str());

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    run_spec to_pipe;
    to_pipe.argv = {COLCHART_EXE};
    to_pipe.out_fd = ends[1];
    to_pipe.read_fd = ends[0];
    r = run_wine(to_pipe);
    close(ends[0]);
    ASSERT_TRUE(r.ran) << "pipe";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "pipe: " << r.err;
    EXPECT_EQ(r.out, want) << "pipe";
}

TEST(Redirected, FailureIsReportedOnStandardError)
{
    run_spec full;
    full.argv = {COLCHART_EXE};
    full.out_file = "/dev/full";
    const wine_result r = run_wine(full);
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 1) << r.status;
    EXPECT_EQ(r.err.rfind("colchart: write error: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

}  // namespace
