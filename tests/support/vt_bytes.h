// What a terminal cannot tell about the bytes it is fed: that they are
// only the sequences the terminal encoding means to send, each complete,
// and well-formed UTF-8 between them.
#ifndef VT_BYTES_H
#define VT_BYTES_H

#include <string>
#include <string_view>

// Empty when bytes are well formed; else what is wrong, and where.
std::string vt_bytes_errors(std::string_view bytes);

#endif
