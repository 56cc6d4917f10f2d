/*
 * Ties a temporary folder to an object's lifetime: mkdtemp() fills in the X's in place, and errors
 * during removal are ignored.
 */
#include "scratch_dir.h"

#include <filesystem>
#include <system_error>

#include <stdlib.h>

scratch_dir::scratch_dir(const char *name)
{
    std::string pattern = std::string("/tmp/colchart-") + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
        path = pattern;
}

scratch_dir::~scratch_dir()
{
    std::error_code ignored;
    if (!path.empty() && !kept)
        std::filesystem::remove_all(path, ignored);
}
