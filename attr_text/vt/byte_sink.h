// Where the terminal encoding's bytes go: standard output, written the
// platform's way.  Exactly one platform file defines these.
#ifndef BYTE_SINK_H
#define BYTE_SINK_H

#include <cstddef>
#include <cstring>

// What the report of a failed write starts with, then the cause.
constexpr char WRITE_ERROR_PREFIX[] = "colchart: write error: ";

// The report's line in line[room]: WRITE_ERROR_PREFIX, as much of the
// cause's length bytes as fit, then LF; returns its length.
inline std::size_t write_error_line(char *line, std::size_t room, const char *cause,
                                    std::size_t length)
{
    std::size_t n = sizeof WRITE_ERROR_PREFIX - 1;
    std::memcpy(line, WRITE_ERROR_PREFIX, n);
    if (length > room - n - 1)
        length = room - n - 1;
    std::memcpy(line + n, cause, length);
    n += length;
    line[n++] = '\n';
    return n;
}

// Writes all n bytes to standard output, through short writes and
// interruptions; 0, or the platform's error code when it cannot.
int sink_write(const char *bytes, std::size_t n);

// Closes standard output, where closing can still tell of a failed write;
// 0 or the error code.
int sink_close();

// Says on standard error, in one line, that output failed and why.
void sink_report(int error);

#endif
