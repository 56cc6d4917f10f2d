// What a terminal cannot tell about the bytes it is fed: that they are
// only the sequences the terminal encoding means to send, each complete,
// and well-formed UTF-8 between them.
#ifndef VT_BYTES_H
#define VT_BYTES_H

#include <string>
#include <string_view>

// Empty when bytes are well formed; else what is wrong, and where.
std::string vt_bytes_errors(std::string_view bytes);

// The character whose UTF-8 stands at the front of s, and in *length its
// bytes (1 to 4, by its lead byte; no more than s holds): the bits as they
// stand, unchecked, which vt_bytes_errors checks.
char32_t utf8_char(std::string_view s, std::size_t *length);

#endif
