/*
 * Compares a text with its wanted or pinned version and describes the first difference, or
 * rewrites the pinned file when the environment asks for it. An empty result means success in both
 * modes, so callers need not know which one is active.
 */
#include "golden.h"

#include <cstdlib>
#include <cstring>

#include "screen_text.h"

namespace {

// The line of text from byte start, without its line feed, control bytes
// shown as \xNN.
std::string shown_line(const std::string &text, std::size_t start)
{
    std::string out;
    // The limit is tested before a byte is added, so an escape begun at 199 characters ends the
    // line at 203. Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
    for (std::size_t i = start; i < text.size() && text[i] != '\n' && out.size() < 200; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

bool goldens_update()
{
    const char *update = std::getenv("COLCHART_UPDATE_GOLDENS");
    return update != nullptr && std::strcmp(update, "1") == 0;
}

std::string text_differences(const std::string &what, const std::string &want,
                             const std::string &got)
{
    if (got == want)
        return "";
    std::size_t at = 0, line = 1, line_start = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) {
        if (want[at] == '\n') {
            ++line;
            line_start = at + 1;
        }
        ++at;
    }
    return what + " differs at line " + std::to_string(line) + " (byte " + std::to_string(at) +
           "; " + std::to_string(want.size()) + " bytes wanted, " + std::to_string(got.size()) +
           " got)\n  want: " + shown_line(want, line_start) +
           "\n  got:  " + shown_line(got, line_start);
}

std::string golden_differences(const std::string &path, const std::string &got)
{
    if (goldens_update()) {
        write_file(path, got);
        return "";
    }
    // A pinned file that cannot be opened reads as empty, so any output but an empty one is then
    // reported as differing from byte 0.
    const std::string differences = text_differences(path + " (pinned)", read_file(path), got);
    return differences.empty() ? ""
                               : differences + "\n(make goldens writes the pinned outputs again)";
}
