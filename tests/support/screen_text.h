// The screen model as text, for golden files: the glyphs as UTF-8, then
// one hex digit per cell for the foreground and for the background (with
// the blink bit, 8-F), then the cursor and the current attribute.
#ifndef SCREEN_TEXT_H
#define SCREEN_TEXT_H

#include <ostream>
#include <string>
#include <vector>

#include "../../attr_text/model/screen_model.h"
#include "video_model.h"

std::string screen_text(const screen_model &model, unsigned char attr);

// The text of a pre-filled page in cell (row, column), shown in attribute
// 0x07.  The tmux test prints it; PREP.COM writes the same to the DOS page.
unsigned char prefill_char(int row, int column);

// Puts that page into the model, whatever its size: its row r is the
// pattern's row top + r; the model's last cell is left as it is unless
// last_cell (a console tool cannot write it without scrolling).
void prefill_screen(screen_model *m, int top = 0, bool last_cell = true);

// The bytes that bring a cleared 80x25 terminal where the model stands
// after screen_clear(row, column) and, when prefilled, prefill_screen():
// each row placed on its own, in light grey on black, then the cursor.
std::string terminal_start(int row, int column, bool prefilled);

// Where the chart starts in the end-to-end tests on terminals: column 0
// of every row of a cleared page, and on a page full of text a middle row,
// the bottom row, a middle column and the last column of a middle and the
// bottom row.
struct start_case {
    std::string name;
    int row, column;
    bool prefilled;
};
std::vector<start_case> terminal_start_cases();
void PrintTo(const start_case &c, std::ostream *os);

// The model s, at start c, after the chart: the page as the start leaves it
// (the pattern where it is prefilled), then the chart.
void draw_expected_chart(test_screen *s, const start_case &c);

// The model's page as the file form shows it: the chart drawn on s, a page
// of CHART_LINES + 1 rows from its top-left corner, on which nothing
// scrolls, less the last row, the cursor's, which holds only the blank of
// the last line feed and which the file leaves out.
void draw_file_page(test_screen *s);

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &data);

// What the program of these words writes on its standard output (run.h).
std::string command_output(const std::vector<std::string> &argv);

#endif
