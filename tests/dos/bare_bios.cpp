/*
 * Puts a program behind a boot sector on a floppy image, or takes a finished boot image, runs an
 * emulator on it in a scratch folder and reads the text screen back. run_bare patches the start
 * state into the boot sector and takes the page as hex digits sent to port E9h, which parse_page
 * decodes. bochs_boot_page has Bochs's debugger write the screen memory to files instead. Both
 * judge success by the data that came back, not by the emulator's exit status, and on a failed run
 * keep the folder and quote the start of its log.
 */
#include "bare_bios.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "../support/machines.h"
#include "../support/run.h"
#include "../support/scratch_dir.h"
#include "../support/screen_text.h"

namespace {

// 2880 sectors of 512 bytes.
constexpr std::size_t FLOPPY_BYTES = 1474560;
constexpr std::size_t SECTOR = 512;
// BOOT.BIN reads the program from the rest of the first track.
constexpr std::size_t MOST_SECTORS = 17;

// Bochs's settings but for its ROMs (the machine's files) and its boot
// drive.
const char BOCHS_FLOPPY[] = "floppya: 1_44=floppy.img, status=inserted\n"
                            "boot: floppy\n";
// Both Bochs runs share these lines, each putting its own ROM and drive lines before them.
const char BOCHSRC[] = "megs: 16\n"
                       "display_library: sdl2\n"
                       "sound: driver=dummy\n"     // the sound plugin aborts without a device
                       "magic_break: enabled=1\n"  // XCHG BX,BX stops in the debugger...
                       "port_e9_hack: enabled=1\n"
                       "clock: sync=none\n"
                       "log: bochs.log\n"
                       "panic: action=fatal\n"
                       "error: action=report\n"
                       "info: action=ignore\n"
                       "debug: action=ignore\n";
const char BOCHS_COMMANDS[] = "continue\nquit\n";  // ...which then quits

// Upper case only: 'C' gives 12, while 'c' or a line break gives -1, which makes parse_page fail.
int hex_digit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The page after "PAGE:" in what the machine sent to port E9h.
bool parse_page(const std::string &out, text_page *page, int *status)
{
    const std::size_t at = out.find("PAGE:");
    // The cells, then the cursor's row, its column and the exit status, one byte each: 4003 bytes,
    // sent as 8006 digits.
    constexpr std::size_t BYTES = sizeof page->cells + 3;
    // A page cut short, as when the time ran out while it was being sent, is refused here, which
    // also keeps the indexing below inside the string.
    if (at == std::string::npos || out.size() < at + 5 + 2 * BYTES)
        return false;
    std::string data(BYTES, '\0');
    for (std::size_t i = 0; i < BYTES; ++i) {
        const int hi = hex_digit(out[at + 5 + 2 * i]);
        const int lo = hex_digit(out[at + 6 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        // The high digit comes first: "1E" gives 1Eh.
        data[i] = static_cast<char>(hi << 4 | lo);
    }
    *status = static_cast<unsigned char>(data[sizeof page->cells + 2]);
    // By now *status is already set, so it means nothing to a caller that gets false.
    return text_page_read(data, 0, sizeof page->cells, ROW_THEN_COLUMN, page);
}

}  // namespace

bool run_bare(const machine_row &bios, const std::string &program, int row, int column,
              bool prefilled, text_page *page, int *status, std::string *error)
{
    const std::string start = machine_trait(bios, "start");
    if (start != "qemu" && start != "bochs") {
        *error = bios.name + ": no bare start \"" + start + "\"";
        return false;
    }
    std::string boot = read_file(BOOT_BIN);
    const std::string code = read_file(program);
    // Rounded up to whole sectors: 512 bytes take 1, 513 take 2; the limit of 17 allows 8704
    // bytes.
    const std::size_t sectors = (code.size() + SECTOR - 1) / SECTOR;
    if (boot.size() != SECTOR || code.empty() || sectors > MOST_SECTORS) {
        *error = "no boot sector, or the program is missing or too large";
        return false;
    }
    // Bytes 3 to 6 of the boot sector carry its parameters: row, column, the prefill flag and the
    // number of sectors to load. The program follows from the second sector on.
    boot[3] = static_cast<char>(row);
    boot[4] = static_cast<char>(column);
    boot[5] = prefilled ? 1 : 0;
    boot[6] = static_cast<char>(sectors);
    std::string floppy = boot + code;
    // Zeros fill the image up to the full size of a 1.44 MB disk.
    floppy.resize(FLOPPY_BYTES, '\0');

    scratch_dir scratch("bare");
    const std::string &dir = scratch.path;
    if (dir.empty()) {
        *error = "no temporary folder";
        return false;
    }
    write_file(dir + "/floppy.img", floppy);
    run_spec call;
    call.dir = dir;
    call.timeout_seconds = 60;
    call.err_file = dir + "/run.log";
    if (start == "qemu") {
        // Paths such as floppy.img are relative to the run's folder, call.dir.
        call.argv = {bios.emulator, "-bios", bios.files.at(0)};
        call.argv.insert(call.argv.end(), bios.args.begin(), bios.args.end());
        for (const char *arg :
             {"-nodefaults", "-display", "none", "-drive", "file=floppy.img,if=floppy,format=raw",
              "-device", "isa-debug-exit,iobase=0xf4,iosize=0x04", "-chardev",
              "file,id=debug,path=e9.txt"})
            call.argv.push_back(arg);
        call.argv.insert(call.argv.end(), bios.debug.begin(), bios.debug.end());
        // The page reaches e9.txt through the chardev, so QEMU's own output can all go to the log.
        call.out_file = call.err_file;
    } else {
        write_file(dir + "/bochsrc", "romimage: file=" + bios.files.at(0) + "\nvgaromimage: file=" +
                                         bios.files.at(1) + "\n" + BOCHS_FLOPPY + BOCHSRC);
        write_file(dir + "/commands", BOCHS_COMMANDS);
        call.argv = {bios.emulator, "-q", "-f", "bochsrc", "-rc", "commands"};
        call.env = {"SDL_VIDEODRIVER=dummy"};
        // Bochs prints port E9h to its standard output, among its own messages, hence parse_page's
        // search for "PAGE:".
        call.out_file = dir + "/e9.txt";
    }
    // QEMU's isa-debug-exit ends it with status 1; the page tells success.
    run(call);
    const std::string out = read_file(dir + "/e9.txt");
    if (!parse_page(out, page, status)) {
        *error = bios.name + " sent no page; its files are in " + dir + ":\n" +
                 read_file(dir + "/run.log").substr(0, 2000);
        // The error names this folder, so it has to outlast the call.
        scratch.kept = true;
        return false;
    }
    return true;
}

bool bochs_boot_page(const machine_row &bochs, const std::string &image, const std::string &how,
                     unsigned long stop, std::string *data, std::string *error)
{
    scratch_dir scratch("bochs");
    const std::string &dir = scratch.path;
    if (dir.empty() || machine_trait(bochs, "start") != "bochs") {
        *error = "no temporary folder, or " + bochs.name + " is not Bochs";
        return false;
    }
    // A copy: Bochs writes to its disks.
    write_file(dir + "/boot.img", read_file(image));
    // Anything but "cd" is taken as a hard disk.
    const std::string drive = how == "cd"
                                  ? "ata0-master: type=cdrom, path=boot.img, status=inserted\n"
                                    "boot: cdrom\n"
                                  : "ata0-master: type=disk, path=boot.img, mode=flat\n"
                                    "boot: disk\n";
    write_file(dir + "/bochsrc", "romimage: file=" + bochs.files.at(0) + "\nvgaromimage: file=" +
                                     bochs.files.at(1) + "\n" + drive + BOCHSRC);
    char address[32];
    std::snprintf(address, sizeof address, "0x%lx", stop);
    // Sets a breakpoint at the linear address, continues to it, then saves 4000 bytes of text page
    // and the 2 cursor bytes. The column is at 0450h and the row at 0451h, the reverse of the
    // order run_bare's page has.
    write_file(dir + "/commands", std::string("lb ") + address +
                                      "\nc\nwritemem \"page.bin\" 0xb8000 4000\n"
                                      "writemem \"bda.bin\" 0x450 2\nquit\n");
    run_spec call;
    call.dir = dir;
    call.timeout_seconds = 60;
    call.argv = {bochs.emulator, "-q", "-f", "bochsrc", "-rc", "commands"};
    call.env = {"SDL_VIDEODRIVER=dummy"};
    call.out_file = dir + "/run.log";
    run(call);
    *data = read_file(dir + "/page.bin") + read_file(dir + "/bda.bin");
    // 4000 + 2: any other size means that a dump is missing or incomplete.
    if (data->size() != 4002) {
        *error = bochs.name + " did not stop at " + address + "; its files are in " + dir + ":\n" +
                 read_file(dir + "/run.log").substr(0, 2000);
        scratch.kept = true;
        return false;
    }
    return true;
}
