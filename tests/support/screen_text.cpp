/*
 * Converts between the screen model and text: it dumps a model for golden files, builds the bytes
 * that set up a terminal's starting page, and fills models with the matching expected page. The
 * same prefill pattern feeds both the terminal bytes and the model, so the two start alike. Small
 * helpers read and write whole files and capture a command's output.
 */
#include "screen_text.h"

#include "run.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/vt/vt_encode.h"
#include "../../chart/chart.h"
#include "prefill.h"

namespace {

std::string glyph_utf8(unsigned char ch)
{
    // The string is built from the returned count, so the buffer needs no terminator.
    char buf[4];
    return std::string(buf, cp437_utf8(ch, buf));
}

}  // namespace

unsigned char prefill_char(int row, int column)
{
    // Each row starts 7 characters further on: cell (0,0) is "a", (1,0) is "h", and (24,79) is
    // index 247 % 36 = 31, "5".
    return static_cast<unsigned char>(prefill_at(row, column));
}

void prefill_screen(screen_model *m, int top, bool last_cell)
{
    for (int r = 0; r < m->rows; ++r)
        for (int c = 0; c < m->columns; ++c)
            if (last_cell || r != m->rows - 1 || c != m->columns - 1)
                screen_put(m, r, c, prefill_char(top + r, c), 0x07);
}

std::string terminal_start(int row, int column, bool prefilled)
{
    std::string out;
    if (prefilled) {
        out += "\033[0;37;40m";
        for (int r = 0; r < SCREEN_ROWS; ++r) {
            // Terminal rows count from 1. Placing each row also ends the pending wrap that a full
            // row leaves, so no line feed is sent and the page does not scroll.
            out += "\033[" + std::to_string(r + 1) + ";1H";
            for (int c = 0; c < SCREEN_COLUMNS; ++c)
                out += static_cast<char>(prefill_char(r, c));
        }
        // The reset leaves the program to start in default colours, not in those of the pattern.
        out += "\033[0m";
    }
    return out + "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string screen_text(const screen_model &model, unsigned char attr)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out = "text\n";
    for (int r = 0; r < model.rows; ++r) {
        for (int c = 0; c < model.columns; ++c)
            out += glyph_utf8(screen_at(model, r, c).ch);
        out += '\n';
    }
    out += "foreground\n";
    for (int r = 0; r < model.rows; ++r) {
        // The low four bits are the foreground: 0x9E gives E here and 9 in the background block,
        // where the blink bit counts as 8.
        for (int c = 0; c < model.columns; ++c)
            out += HEX[screen_at(model, r, c).attr & 0x0F];
        out += '\n';
    }
    out += "background\n";
    for (int r = 0; r < model.rows; ++r) {
        for (int c = 0; c < model.columns; ++c)
            out += HEX[screen_at(model, r, c).attr >> 4];
        out += '\n';
    }
    char tail[64];
    std::snprintf(tail, sizeof tail, "cursor %d %d\ncurrent_attr %02X\n", model.row, model.column,
                  attr);
    return out + tail;
}

void draw_file_page(test_screen *s)
{
    show_chart();
    // Blanks the cursor's row below the chart and marks it unwritten, whatever the last line feed
    // left there.
    for (int c = 0; c < SCREEN_COLUMNS; ++c)
        s->at(CHART_LINES, c) = {' ', SCROLL_FILL_ATTR, false};
}

std::string read_file(const std::string &path)
{
    // Binary keeps every byte as it is. A file that cannot be opened reads as "", just like an
    // empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string &path, const std::string &data)
{
    // The temporary stream closes at the end of the statement, so the data is written out before
    // the function returns; an existing file is replaced.
    std::ofstream(path, std::ios::binary) << data;
}

std::vector<start_case> terminal_start_cases()
{
    std::vector<start_case> cases;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        cases.push_back({"row" + std::to_string(row), row, 0, false});
    cases.push_back({"prefilled_row11", 11, 0, true});
    cases.push_back({"prefilled_row24", 24, 0, true});
    cases.push_back({"prefilled_middle_column", 9, 33, true});
    cases.push_back({"prefilled_row10_last_column", 10, 79, true});
    cases.push_back({"prefilled_row24_last_column", 24, 79, true});
    return cases;
}

void PrintTo(const start_case &c, std::ostream *os)
{
    *os << c.name;
}

void draw_expected_chart(test_screen *s, const start_case &c)
{
    // The pattern must go in first, as the chart is drawn over it.
    if (c.prefilled)
        prefill_screen(&s->model);
    show_chart();
}

std::string command_output(const std::vector<std::string> &argv)
{
    run_spec call;
    call.argv = argv;
    return run_output(call);
}
