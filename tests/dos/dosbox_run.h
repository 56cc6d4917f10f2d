// Runs DOS programs in DOSBox, headless and silent, and reads back the text
// page that DUMP.COM saved.
#ifndef DOSBOX_RUN_H
#define DOSBOX_RUN_H

#include <string>
#include <vector>

#include "../support/machines.h"
#include "../support/scratch_dir.h"
#include "../support/text_page.h"

// Copies the .COM files into the folder dir, mounts it as C: and runs the
// batch lines there (after "@echo off"; "exit" is added), in the machine
// row's DOSBox (by default the machine "dosbox").  On failure false, and
// *error says why (the folder is kept, for a look).
bool run_dosbox(const scratch_dir &dir, const std::vector<std::string> &programs,
                const std::vector<std::string> &batch, std::string *error);
bool run_dosbox(const machine_row &dosbox, const scratch_dir &dir,
                const std::vector<std::string> &programs, const std::vector<std::string> &batch,
                std::string *error);

// Reads a page DUMP.COM wrote; false when it is not there or short.
bool read_page(const std::string &path, text_page *page);

#endif
