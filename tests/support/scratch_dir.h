// A folder of a test's own, /tmp/colchart-NAME-XXXXXX, removed with all it
// holds when the value goes, unless it is kept (where a failure's message
// names it, for a look at its files).
#ifndef SCRATCH_DIR_H
#define SCRATCH_DIR_H

#include <string>

struct scratch_dir {
    explicit scratch_dir(const char *name);
    ~scratch_dir();
    scratch_dir(const scratch_dir &) = delete;
    scratch_dir &operator=(const scratch_dir &) = delete;

    std::string path;  // empty where the folder could not be made
    bool kept = false;
};

#endif
