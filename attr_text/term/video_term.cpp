// The terminal as the platform of the two video operations, on standard
// output, a POSIX file descriptor.  On a terminal their ANSI/VT bytes go
// out as they come, so the chart lands at the cursor as a PC draws it.
// Anywhere else (a file, a pipe) the output takes the file form
// (vt_form.h): plain coloured lines that viewers, converters and editors
// show as the chart.
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "../vt/byte_sink.h"
#include "../vt/vt_form.h"
#include "../vt/vt_output.h"

bool live_form_start()
{
    if (isatty(STDOUT_FILENO) == 0)
        return false;
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        vt_output_set_rows(size.ws_row);
    return true;
}

void live_form_char_attr(unsigned char ch, unsigned char attr)
{
    vt_output_char_attr(ch, attr);
}

void live_form_teletype(unsigned char ch)
{
    vt_output_teletype(ch);
}

int live_form_finish()
{
    return vt_output_finish();
}

// Short writes and EINTR are retried; a non-blocking descriptor is waited
// on until it takes more.  A write that takes nothing of a non-empty
// buffer would be tried for ever: it is a fault, as gnulib's full_write
// has it (some FUSE file systems return 0 when full).
int sink_write(const char *bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = write(STDOUT_FILENO, bytes, n);
        if (done == 0) {
            return ENOSPC;
        } else if (done > 0) {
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
    const std::size_t n = write_error_line(line, sizeof line, cause, std::strlen(cause));
    if (write(STDERR_FILENO, line, n) < 0) {
        // Nowhere left to tell it; the exit status still does.
    }
}
