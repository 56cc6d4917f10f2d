/*
 * Runs DOS programs in DOSBox and compares the page they leave with the screen model. run_dosbox
 * builds a fresh folder, runs the batch in it and returns its path, through which the caller finds
 * the dump. read_page turns that dump into cells and a cursor, and page_differences reports where
 * these depart from the model, with an empty string for equal screens.
 */
#include "dosbox_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "../support/screen_text.h"


std::string run_dosbox(const std::vector<std::string> &programs,
                       const std::vector<std::string> &batch, std::string *error)
{
    if (std::system("command -v dosbox >/dev/null 2>&1") != 0) {
        *error = "dosbox is not installed (make test installs it)";
        return "";
    }
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
    char dir_template[] = "/tmp/colchart-dos-XXXXXX";
    if (!mkdtemp(dir_template)) {
        *error = "no temporary folder";
        return "";
    }
    const std::string dir = dir_template;
    for (const std::string &p : programs) {
        const std::string name = p.substr(p.rfind('/') + 1);
        write_file(dir + "/" + name, read_file(p));
    }
    std::string bat = "@echo off\r\n";
    for (const std::string &line : batch)
        bat += line + "\r\n";
    bat += "exit\r\n";
    write_file(dir + "/RUN.BAT", bat);
    write_file(dir + "/dosbox.conf", read_file(DOSBOX_CONF));

    // Its own HOME, so that runs side by side do not share a settings file.
    const std::string command = "cd '" + dir + "' && HOME='" + dir +
        "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf dosbox.conf"
        " -c 'mount c \"" + dir + "\"' -c 'c:' -c 'RUN.BAT' >dosbox.log 2>&1";
    // timeout ends a hung run after 60 seconds with a nonzero status, so that counts as a failure
    // too.
    if (std::system(command.c_str()) != 0) {
        *error = "dosbox failed: " + read_file(dir + "/dosbox.log");
        return "";
    }
    return dir;
}

bool read_page(const std::string &path, dos_page *page)
{
    const std::string data = read_file(path);
    if (data.size() != sizeof page->cells + 2)
        return false;
    for (std::size_t i = 0; i < sizeof page->cells; ++i)
        page->cells[i] = static_cast<unsigned char>(data[i]);
    // The cursor follows the cells, row byte first.
    page->row = static_cast<unsigned char>(data[sizeof page->cells]);
    page->column = static_cast<unsigned char>(data[sizeof page->cells + 1]);
    return true;
}

std::string page_differences(const screen_model &model, const dos_page &page)
{
    std::string out;
    int shown = 0;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const screen_cell &m = model.cells[r][c];
            // Each cell is a character byte and then its attribute: with 80 columns, row 1 column
            // 2 is at bytes 164 and 165.
            const unsigned char ch = page.cells[(r * SCREEN_COLUMNS + c) * 2];
            const unsigned char attr = page.cells[(r * SCREEN_COLUMNS + c) * 2 + 1];
            if (m.ch == ch && m.attr == attr)
                continue;
            // The count goes on past the eight cells printed: 11 differing cells give eight lines
            // and "3 more cells differ".
            if (shown++ < 8) {
                char line[128];
                std::snprintf(line, sizeof line,
                              "row %d col %d: want %02X in %02X, got %02X in %02X\n", r, c,
                              m.ch, m.attr, ch, attr);
                out += line;
            }
        }
    }
    if (shown > 8)
        out += std::to_string(shown - 8) + " more cells differ\n";
    // Checked apart from the cells, so a misplaced cursor shows even when every cell matches.
    if (model.row != page.row || model.column != page.column)
        out += "cursor: want " + std::to_string(model.row) + "," +
               std::to_string(model.column) + " got " + std::to_string(page.row) + "," +
               std::to_string(page.column) + "\n";
    return out;
}
