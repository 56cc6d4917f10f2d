// The terminal as the platform of the two video operations, on standard
// output, a POSIX file descriptor.  On a terminal their ANSI/VT bytes go
// out as they come, so the chart lands at the cursor as a PC draws it.
// Anywhere else (a file, a pipe) the operations draw on the file form's
// page of the screen model (vt_file_form.h), which goes out at the end as
// plain coloured lines that viewers, converters and editors show as the
// chart.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "../model/screen_model.h"
#include "../video.h"
#include "../vt/byte_sink.h"
#include "../vt/vt_file_form.h"
#include "../vt/vt_output.h"

namespace {

enum output_form { NOT_STARTED, TERMINAL_FORM, FILE_FORM };
output_form form = NOT_STARTED;
screen_model file_page;

void start()
{
    form = isatty(STDOUT_FILENO) ? TERMINAL_FORM : FILE_FORM;
    winsize size;
    if (form == FILE_FORM)
        vt_file_start(&file_page);
    else if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        vt_output_set_rows(size.ws_row);
}

}  // namespace

void write_char_attr(unsigned char ch, unsigned char attr)
{
    if (form == NOT_STARTED)
        start();
    if (form == TERMINAL_FORM)
        vt_output_char_attr(ch, attr);
    else
        screen_write_char_attr(&file_page, ch, attr);
}

void teletype_char(unsigned char ch, unsigned char)
{
    if (form == NOT_STARTED)
        start();
    if (form == TERMINAL_FORM)
        vt_output_teletype(ch);
    else
        screen_teletype(&file_page, ch);
}

int finish_output()
{
    if (form == NOT_STARTED)
        start();
    if (form == TERMINAL_FORM)
        return vt_output_finish();
    return vt_output_file_form(file_page);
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
    const std::size_t n = write_error_line(line, sizeof line, cause, std::strlen(cause));
    if (write(STDERR_FILENO, line, n) < 0) {
        // Nowhere left to tell it; the exit status still does.
    }
}
