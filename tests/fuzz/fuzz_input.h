// How a fuzz input becomes a run of the writer: four bytes of set-up (start
// row, start column, flags, starting attribute), then attributed strings,
// each ended where the writer itself would end it, at a 0x00 that is not an
// escape's attribute byte.  An escape left without its attribute byte at the
// very end is dropped: the writer's one rule for its callers.
#ifndef FUZZ_INPUT_H
#define FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"

struct fuzz_run {
    int row, column;
    unsigned flags;
    unsigned char attr;
    std::vector<std::string> strings;  // each without its terminator
};

inline bool decode_fuzz_input(const std::uint8_t *data, std::size_t size, fuzz_run *run)
{
    if (size < 4)
        return false;
    run->row = data[0] % SCREEN_ROWS;
    run->column = data[1] % SCREEN_COLUMNS;
    run->flags = data[2];
    run->attr = data[3];
    run->strings.clear();
    // Strings up to each terminator; a last escape without its byte goes.
    const char *p = reinterpret_cast<const char *>(data) + 4;
    const char *const end = reinterpret_cast<const char *>(data) + size;
    for (;;) {
        const char *stop = attr_walk(p, attr_walk_on, attr_walk_on, end);
        run->strings.emplace_back(p, stop);
        if (stop == end || *stop != '\0')
            return true;
        p = stop + 1;
    }
}

// The bytes the writer hands to the teletype for s, in order (a line feed
// also brings a carriage return), and the attribute current after s.
inline std::string drawn_bytes(const std::string &s, unsigned char *attr)
{
    std::string out;
    attr_walk(
        s.c_str(),
        [&](unsigned char a) {
            *attr = a;
            return true;
        },
        [&](unsigned char c) {
            out += static_cast<char>(c);
            if (c == '\n')
                out += '\r';
            return true;
        },
        s.c_str() + s.size());
    return out;
}

#endif
