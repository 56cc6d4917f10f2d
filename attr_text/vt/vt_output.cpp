#include "vt_output.h"

#include "byte_sink.h"
#include "vt_encode.h"
#include "vt_file_form.h"

namespace {

vt_state state = VT_START;
char buffer[8192];
char *next = buffer;  // where the next byte goes
int write_error;      // the first failure; nothing is written after it

void flush_buffer()
{
    if (write_error == 0)
        write_error = sink_write(buffer, static_cast<std::size_t>(next - buffer));
    next = buffer;
}

// Where the next bytes go: room for `need` of them (one operation's).
char *room(std::size_t need = VT_OP_MAX)
{
    if (next > buffer + sizeof buffer - need)
        flush_buffer();
    return next;
}

// What is in the buffer written, standard output closed; the exit status.
int end_output()
{
    flush_buffer();
    if (write_error == 0)
        write_error = sink_close();
    if (write_error == 0)
        return 0;
    sink_report(write_error);
    return 1;
}

}  // namespace

void vt_output_set_rows(int rows)
{
    state.rows = rows;
}

void vt_output_char_attr(unsigned char ch, unsigned char attr)
{
    vt_write_char_attr(&state, ch, attr);
}

void vt_output_teletype(unsigned char ch)
{
    char *out = room();
    next = out + vt_teletype_char(&state, ch, out);
}

int vt_output_finish()
{
    char *out = room();
    next = out + vt_finish(&state, out);
    return end_output();
}

int vt_output_file_form(const screen_model &page)
{
    static_assert(sizeof buffer >= VT_LINE_MAX);
    for (int r = 0; r < page.row; ++r) {
        char *out = room(VT_LINE_MAX);
        next = out + vt_file_line(page, r, out);
    }
    return end_output();
}
