/*
 * Checks a byte string one unit at a time: vt_bytes_errors cuts a unit off with unit_length, has
 * unit_error judge it and stops at the first error, giving its offset. unit_error looks escape
 * finals and controls up in the encoder's own lists and passes anything else to utf8_error.
 * Nothing is kept between calls, so a sequence split over two strings is an error in the first.
 */
#include "vt_bytes.h"

#include <algorithm>

#include "../../attr_text/vt/vt_encode.h"

namespace {

// The bytes of a UTF-8 character, by its lead byte.
std::size_t utf8_length(unsigned char lead)
{
    // A stray continuation byte, 0x80 to 0xBF, counts as 2 here; utf8_error refuses it as a lead
    // byte.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Length of the sequence or UTF-8 character at the front of s, 0 when s
// ends before it does.
std::size_t unit_length(std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == 0x1B) {
        if (s.size() < 2)
            return 0;
        if (s[1] != '[')
            return 2;
        // The search starts past the '[', which is itself in the range of final bytes.
        for (std::size_t i = 2; i < s.size(); ++i)
            if (s[i] >= 0x40 && s[i] <= 0x7E)
                return i + 1;
        return 0;
    }
    const std::size_t n = utf8_length(c);
    return s.size() >= n ? n : 0;
}

// Empty when s is one well-formed UTF-8 character.
std::string utf8_error(std::string_view s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c < 0x80)
        return c < 0x20 || c == 0x7F ? "control byte " + std::to_string(c) : "";
    if (c < 0xC2 || c >= 0xF5)
        return "bad UTF-8 lead byte";
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return "bad UTF-8 continuation";
    std::size_t n;
    const char32_t u = utf8_char(s, &n);
    // The smallest character that needs this many bytes: E0 80 AF decodes to 0x2F, below 0x800,
    // and is refused as overlong.
    const char32_t least = s.size() == 2 ? 0x80 : s.size() == 3 ? 0x800 : 0x10000;
    if (u < least || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF)
        return "overlong or invalid UTF-8";
    return "";
}

std::string unit_error(std::string_view s)
{
    if (s[0] == '\033') {
        if (s.size() == 2)
            return std::string_view(VT_ESC_FINALS).find(s[1]) == std::string_view::npos
                       ? std::string("ESC ") + s[1]
                       : "";
        const std::string_view params = s.substr(2, s.size() - 3);
        if (params.find_first_not_of("0123456789;") != std::string_view::npos ||
            std::string_view(VT_CSI_FINALS).find(s.back()) == std::string_view::npos)
            return "CSI " + std::string(s.substr(1));
        return "";
    }
    // The listed controls are let through first, because utf8_error refuses bytes below 0x20.
    if (s.size() == 1 && std::string_view(VT_CONTROLS).find(s[0]) != std::string_view::npos)
        return "";
    return utf8_error(s);
}

}  // namespace

char32_t utf8_char(std::string_view s, std::size_t *length)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    const std::size_t n = std::min(utf8_length(c), s.size());
    // The lead byte's mask narrows with the length, 0x1F, 0x0F, then 0x07: E2 98 BA starts as 2,
    // becomes 0x98 and ends as 0x263A.
    char32_t u = n == 1 ? c : static_cast<char32_t>(c & (0x3F >> (n - 1)));
    for (std::size_t k = 1; k < n; ++k)
        u = u << 6 | static_cast<char32_t>(static_cast<unsigned char>(s[k]) & 0x3F);
    *length = n;
    return u;
}

std::string vt_bytes_errors(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = unit_length(bytes.substr(done));
        if (n == 0)
            return "ends inside a sequence at byte " + std::to_string(done);
        const std::string error = unit_error(bytes.substr(done, n));
        if (!error.empty())
            return error + " at byte " + std::to_string(done);
        done += n;
    }
    return "";
}
