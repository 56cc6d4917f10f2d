/*
 * Starts DOSBox on a prepared folder and reads back a text page dumped there. The short run_dosbox
 * finds the machine row and hands over to the full one, which puts programs, batch file and
 * configuration in the caller's folder before the emulator starts in it. A page that the batch
 * saved can then go to read_page.
 */
#include "dosbox_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "../support/machines.h"
#include "../support/run.h"
#include "../support/screen_text.h"

bool run_dosbox(const scratch_dir &dir, const std::vector<std::string> &programs,
                const std::vector<std::string> &batch, std::string *error)
{
    machine_row dosbox;
    if (!machine_find(MACHINES_TSV, "dosbox", &dosbox)) {
        *error = "configure found no DOSBox";
        return false;
    }
    return run_dosbox(dosbox, dir, programs, batch, error);
}

bool run_dosbox(const machine_row &dosbox, const scratch_dir &dir,
                const std::vector<std::string> &programs, const std::vector<std::string> &batch,
                std::string *error)
{
    if (dir.path.empty()) {
        *error = "no temporary folder";
        return false;
    }
    for (const std::string &p : programs) {
        // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole string is the
        // name.
        const std::string name = p.substr(p.rfind('/') + 1);
        write_file(dir.path + "/" + name, read_file(p));
    }
    std::string bat = "@echo off\r\n";
    for (const std::string &line : batch)
        bat += line + "\r\n";
    // Ends the DOS shell and DOSBox with it; otherwise the run would last until the timeout.
    bat += "exit\r\n";
    write_file(dir.path + "/RUN.BAT", bat);
    write_file(dir.path + "/dosbox.conf", read_file(DOSBOX_CONF));

    // Its own HOME, so that runs side by side do not share a settings file.
    run_spec call;
    call.argv = {dosbox.emulator,
                 "-conf",
                 "dosbox.conf",
                 "-c",
                 "mount c \"" + dir.path + "\"",
                 "-c",
                 "c:",
                 "-c",
                 "RUN.BAT"};
    call.dir = dir.path;
    call.env = {"HOME=" + dir.path, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    call.out_file = call.err_file = dir.path + "/dosbox.log";
    call.timeout_seconds = 60;
    if (run_status(call) != 0) {
        *error = "dosbox failed: " + read_file(dir.path + "/dosbox.log");
        return false;
    }
    return true;
}

bool read_page(const std::string &path, text_page *page)
{
    const std::string data = read_file(path);
    // The size test comes first, so text_page_read gets only a full dump: the cells and two bytes
    // more.
    return data.size() == sizeof page->cells + 2 &&
           text_page_read(data, 0, sizeof page->cells, ROW_THEN_COLUMN, page);
}
