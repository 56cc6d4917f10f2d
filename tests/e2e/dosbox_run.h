// Runs DOS programs in DOSBox, headless and silent, and reads back the text
// page that DUMP.COM saved.
#ifndef DOSBOX_RUN_H
#define DOSBOX_RUN_H

#include <string>
#include <vector>

#include "../support/text_page.h"

// Copies the .COM files into a new folder, mounts it as C: and runs the
// batch lines there (after "@echo off"; "exit" is added).  Returns the
// folder; on failure an empty string and *error says why.
std::string run_dosbox(const std::vector<std::string> &programs,
                       const std::vector<std::string> &batch, std::string *error);

// Reads a page DUMP.COM wrote; false when it is not there or short.
bool read_page(const std::string &path, text_page *page);

#endif
