// The terminal as the platform of the two video operations: their ANSI/VT
// bytes go to standard output, buffered; the whole chart goes in one write.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "../video.h"
#include "vt_encode.h"

namespace {

vt_state state = VT_START;
char buffer[8192];
char *next = buffer;  // where the next byte goes
int write_error;  // errno of the first failed write; output stops there

// Writes out the buffer.  Short writes and EINTR are retried; a
// non-blocking descriptor is waited on until it takes more.
void flush_buffer()
{
    const char *p = buffer;
    std::size_t left = static_cast<std::size_t>(next - buffer);
    next = buffer;
    while (left > 0 && write_error == 0) {
        const ssize_t n = write(STDOUT_FILENO, p, left);
        if (n >= 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd fd = {STDOUT_FILENO, POLLOUT, 0};
            poll(&fd, 1, -1);
        } else if (errno != EINTR) {
            write_error = errno;
        }
    }
}

// Where the next operation's bytes go: room for VT_OP_MAX of them.
char *room()
{
    if (next > buffer + sizeof buffer - VT_OP_MAX)
        flush_buffer();
    return next;
}

// One line on standard error, in one write.
void report_write_error()
{
    static const char prefix[] = "colchart: write error: ";
    char line[256];
    const char *cause = std::strerror(write_error);
    std::size_t n = sizeof prefix - 1;
    std::memcpy(line, prefix, n);
    const std::size_t space = sizeof line - n - 1;
    const std::size_t length = std::min(std::strlen(cause), space);
    std::memcpy(line + n, cause, length);
    n += length;
    line[n++] = '\n';
    if (write(STDERR_FILENO, line, n) < 0) {
        // Nowhere left to tell it; the exit status still does.
    }
}

}  // namespace

void write_char_attr(unsigned char ch, unsigned char attr)
{
    vt_write_char_attr(&state, ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    char *out = room();
    next = out + vt_teletype_char(&state, ch, out);
}

int finish_output()
{
    char *out = room();
    next = out + vt_finish(&state, out);
    flush_buffer();
    if (write_error == 0 && close(STDOUT_FILENO) != 0 && errno != EINTR)
        write_error = errno;
    if (write_error == 0)
        return 0;
    report_write_error();
    return 1;
}
