// Runs DOS programs in DOSBox, headless and silent, and reads back the text
// page that DUMP.COM saved.
#ifndef DOSBOX_RUN_H
#define DOSBOX_RUN_H

#include <string>
#include <vector>

#include "../../attr_text/model/screen_model.h"

struct dos_page {
    unsigned char cells[SCREEN_ROWS * SCREEN_COLUMNS * 2];  // character, attribute
    int row, column;
};

// Copies the .COM files into a new folder, mounts it as C: and runs the
// batch lines there (after "@echo off"; "exit" is added).  Returns the
// folder; on failure an empty string and *error says why.
std::string run_dosbox(const std::vector<std::string> &programs,
                       const std::vector<std::string> &batch, std::string *error);

// Reads a page DUMP.COM wrote; false when it is not there or short.
bool read_page(const std::string &path, dos_page *page);

// Every cell, glyph and attribute, and the cursor: empty when the model
// and the page agree, else the first few differences.
std::string page_differences(const screen_model &model, const dos_page &page);

#endif
