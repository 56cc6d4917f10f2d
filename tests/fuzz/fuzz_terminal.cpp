// Arbitrary attributed strings through the writer, each video call going
// both to the screen model and to the terminal encoding.  The terminal's
// bytes must be well-formed UTF-8 and complete ANSI sequences, and a
// terminal fed with them must show the model's cells, as it must when fed
// the plain one-piece-per-call encoding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/both_encodings.h"
#include "../support/video_model.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz_run run;
    if (!decode_fuzz_input(data, size, &run))
        return 0;
    test_screen page(run.row, run.column);
    current_attr = run.attr;
    const bool column_known = (run.flags & 1) == 0;
    start_encodings(run.column, column_known);
    if (!column_known) {
        // As the program starts: with a line feed at an unknown column,
        // which the writer ends with a carriage return.
        write_attr_string("\n");
    }
    for (const std::string &s : run.strings)
        write_attr_string(s.c_str());
    finish_encodings();

    const std::string diff = encoding_differences(page.model, run.row, run.column);
    if (!diff.empty()) {
        std::fprintf(stderr, "%s", diff.c_str());
        std::abort();
    }
    return 0;
}
