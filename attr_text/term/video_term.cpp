// The terminal as the platform of the two video operations: their ANSI/VT
// bytes go to standard output, a POSIX file descriptor.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "../video.h"
#include "byte_sink.h"
#include "vt_output.h"

void write_char_attr(unsigned char ch, unsigned char attr)
{
    vt_output_char_attr(ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    vt_output_teletype(ch);
}

int finish_output()
{
    return vt_output_finish();
}

// Short writes and EINTR are retried; a non-blocking descriptor is waited
// on until it takes more.
int sink_write(const char *bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = write(STDOUT_FILENO, bytes, n);
        if (done >= 0) {
            bytes += done;
            n -= static_cast<std::size_t>(done);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd fd = {STDOUT_FILENO, POLLOUT, 0};
            poll(&fd, 1, -1);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int sink_close()
{
    return close(STDOUT_FILENO) != 0 && errno != EINTR ? errno : 0;
}

void sink_report(int error)
{
    char line[256];
    const char *cause = std::strerror(error);
    std::size_t n = sizeof WRITE_ERROR_PREFIX - 1;
    std::memcpy(line, WRITE_ERROR_PREFIX, n);
    const std::size_t length = std::min(std::strlen(cause), sizeof line - n - 1);
    std::memcpy(line + n, cause, length);
    n += length;
    line[n++] = '\n';
    if (write(STDERR_FILENO, line, n) < 0) {
        // Nowhere left to tell it; the exit status still does.
    }
}
