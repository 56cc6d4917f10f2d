// COLCHART.EFI in the UEFI Shell of each UEFI architecture's firmware (OVMF
// for x86-64 and IA32, AAVMF for AArch64, in QEMU), every start of each in
// one boot (tests/qemu/qemu_screens.py, run as `efi_tests --boot`, a
// fixture of the tests, which then boots colchart.img on each as well).
// The Shell runs startup.nsh: for each start PREP.EFI sets up the console's
// mode, page and cursor and tells them, then COLCHART.EFI runs, then
// SYNC.EFI tells its status, the cursor and the attribute and waits while
// the screen is taken (QMP screendump).  FONT.EFI draws the firmware's
// glyphs once, so that the screen can be read back: each 8x19 cell in
// OVMF's 16 colours, its glyph matched against those.
//
// Each test compares one start's screen with the model, cell by cell:
//   - a cell the model drew: its glyph, foreground and background (where
//     they are the same colour, the glyph cannot show: the cell must be
//     that colour throughout);
//   - a cell of a row the chart scrolled in that it did not draw: a blank
//     in the fill attribute's background;
//   - any other cell as the start left it (blank, or the pattern), except
//     after the Shell's own output, which the model does not know;
//   - the cursor's cell is left out (OVMF draws the cursor in it); the
//     cursor itself, the status and the console's attribute as SYNC.EFI
//     tells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/cp437/cp437.h"
#include "../../attr_text/model/screen_model.h"
#include "../../attr_text/vt/vt_encode.h"
#include "../../chart/chart.h"
#include "../../chart/chart_texts.h"
#include "../qemu/qemu_screens.h"
#include "../support/boot_or_test.h"
#include "../support/cell_differences.h"
#include "../support/golden.h"
#include "../support/machines.h"
#include "../support/run_program.h"
#include "../support/screen_text.h"
#include "../support/term_page.h"
#include "../support/vt_bytes.h"
#include "font_characters.h"

namespace {

const std::string OUT = std::string(EFI_DIR) + "/out";

// The UEFI architectures as the build lists them (its uefi facts: each
// one's name and COLCHART.EFI, the first x86-64's), each booted by its
// firmware (the build's machine of the same name in lower case).
struct uefi_arch {
    std::string name;   // x64, ia32, aa64: the machine's
    std::string file;   // its COLCHART.EFI, in the build
    std::string tools;  // where the build puts its COLCHART.EFI and tools
};
const std::vector<uefi_arch> ARCHES = [] {
    std::vector<uefi_arch> arches;
    run_spec facts;
    facts.argv = {"sh", SOURCE_DIR "/scripts/facts", BUILD_DIR, "uefi"};
    std::istringstream in(run_output(facts));
    for (std::string line; std::getline(in, line);) {
        std::string name = line.substr(0, line.find('\t'));
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string file = line.substr(line.find('\t') + 1);
        const std::size_t slash = file.rfind('/');
        arches.push_back(
            {name, file,
             slash == std::string::npos ? BUILD_DIR : BUILD_DIR "/" + file.substr(0, slash)});
    }
    return arches;
}();

// The Shell's boots: x86-64 OVMF, the same on a tall display (135x142) and
// on a wide one (300x31), then each other architecture's firmware with its
// COLCHART.EFI and tools.
using efi_boot = std::size_t;
constexpr efi_boot X64 = 0, TALL = 1, WIDE = 2;
struct boot_setup {
    std::string folder;   // of its drive, under EFI_DIR, and its output, under OUT
    std::string options;  // qemu_screens.py's
    std::string tools;
};
const std::vector<boot_setup> BOOTS = [] {
    std::vector<boot_setup> boots = {
        {ARCHES[0].name, "", ARCHES[0].tools},
        {"tall", "tall", ARCHES[0].tools},
        {"wide", "wide", ARCHES[0].tools},
    };
    for (std::size_t a = 1; a < ARCHES.size(); ++a)
        boots.push_back({ARCHES[a].name, ARCHES[a].name, ARCHES[a].tools});
    return boots;
}();
std::string out_of(efi_boot b)
{
    return OUT + "/" + BOOTS[b].folder;
}

// PREP.EFI's modes for the console mode with the most rows and the one
// with the most columns, and its row for the bottom one.
constexpr int TALLEST_MODE = 99, WIDEST_MODE = 98, LAST_ROW = 9999;

struct efi_start {
    std::string name;
    int mode;  // console mode (0: 80x25, 2: 100x31); -1 as the Shell has it
    int row, column;
    bool prefilled;
    efi_boot boot;
};

// The starts on x86-64, its tall display, and the x86-64 ones again on
// each other architecture.
const std::vector<efi_start> STARTS = [] {
    std::vector<efi_start> starts = {
        {"shell_cursor", -1, 0, 0, false, X64},
        {"top_80x25", 0, 0, 0, false, X64},
        {"bottom_80x25", 0, 24, 0, false, X64},
        {"prefilled_middle_80x25", 0, 12, 40, true, X64},
        {"top_100x31", 2, 0, 0, false, X64},
        {"bottom_100x31", 2, 30, 0, false, X64},
        {"prefilled_middle_100x31", 2, 15, 40, true, X64},
        {"prefilled_bottom_tall", TALLEST_MODE, LAST_ROW, 0, true, TALL},
        {"prefilled_middle_tall", TALLEST_MODE, 70, 40, true, TALL},
        {"prefilled_bottom_wide", WIDEST_MODE, LAST_ROW, 0, true, WIDE},
        {"prefilled_past_column_256_wide", WIDEST_MODE, 15, 260, true, WIDE},
    };
    const std::size_t x64_starts = starts.size();
    for (efi_boot b = WIDE + 1; b < BOOTS.size(); ++b)
        for (std::size_t i = 0; i < x64_starts; ++i)
            if (starts[i].boot == X64) {
                efi_start s = starts[i];
                s.name += "_" + BOOTS[b].folder;
                s.boot = b;
                starts.push_back(s);
            }
    return starts;
}();

// The shot of each start: n for the nth start of its boot (from 1).
int shot_of(std::size_t index)
{
    int n = 0;
    for (std::size_t i = 0; i <= index; ++i)
        n += STARTS[i].boot == STARTS[index].boot;
    return n;
}

// The output redirected to a file, as shots of their own for the status.
constexpr int UNICODE_FILE_SHOT = 100, ASCII_FILE_SHOT = 101;

// A Shell script that runs the starts of one boot in order, shot n after
// start n; on x86-64 also the glyphs as shot 0 after the first start, then
// the output redirected to a file, in UCS-2 (>) and in ASCII (>a).
int boot_shell(efi_boot b)
{
    const std::string drive = std::string(EFI_DIR) + "/drive-" + BOOTS[b].folder;
    std::filesystem::remove_all(drive);
    mkdir(drive.c_str(), 0755);
    for (const char *tool : {"COLCHART.EFI", "PREP.EFI", "SYNC.EFI", "FONT.EFI"})
        write_file(drive + "/" + tool, read_file(BOOTS[b].tools + "/" + tool));
    std::string script = "@echo -off\nfs0:\n";
    for (std::size_t i = 0; i < STARTS.size(); ++i) {
        const efi_start &s = STARTS[i];
        if (s.boot != b)
            continue;
        script += "prep";
        if (s.mode >= 0)
            script += " " + std::to_string(s.mode) + " " + std::to_string(s.row) + " " +
                      std::to_string(s.column) + (s.prefilled ? " 1" : " 0");
        script += "\ncolchart\nsync " + std::to_string(shot_of(i)) + " %lasterror%\n";
        if (i == 0)
            script += "font\nsync 0 0\n";
    }
    if (b == X64)
        script += "colchart > fs0:\\uni.txt\nsync " + std::to_string(UNICODE_FILE_SHOT) +
                  " %lasterror%\ncolchart >a fs0:\\ascii.txt\nsync " +
                  std::to_string(ASCII_FILE_SHOT) + " %lasterror%\n";
    write_file(drive + "/startup.nsh", script + "reset -s\n");
    std::vector<std::string> args = {"shell", drive, out_of(b)};
    if (!BOOTS[b].options.empty())
        args.push_back(BOOTS[b].options);
    return qemu_screens(args);
}

// U-Boot's UEFI, for the architectures it has a machine for (u-boot-NAME).
const std::vector<std::string> UBOOT_ARCHES = [] {
    std::vector<std::string> arches;
    machine_row row;
    for (const uefi_arch &a : ARCHES)
        if (machine_find(MACHINES_TSV, "u-boot-" + a.name, &row))
            arches.push_back(a.name);
    return arches;
}();

// GRUB for UEFI's ways to the chart: its terminal (the lines of grub.cfg
// before its entry) and the entry's command: chainloader, and linuxefi,
// which enters colchart.lkrn's EFI handover entry (as Debian's linux does
// under Secure Boot).  After the program, back in GRUB: the entry says so
// on the firmware's console, which the serial port shows.
// What colchart.lkrn's protected-mode part says where it finds no text mode.
constexpr const char *NO_TEXT_MODE = "colchart: the boot loader left no text mode";

struct grub_way {
    const char *name, *lines, *command;
};
constexpr grub_way GRUB_WAYS[] = {
    {"console", "", "chainloader"},
    {"gfxterm",
     "insmod all_video\ninsmod gfxterm\nloadfont unicode\nset gfxmode=auto\n"
     "terminal_output gfxterm\n",
     "chainloader"},
    {"gop",
     "insmod efi_gop\ninsmod gfxterm\nloadfont unicode\nset gfxmode=800x600\n"
     "terminal_output gfxterm\n",
     "chainloader"},
    {"linuxefi", "", "linuxefi"},
};

int boot()
{
    std::filesystem::remove_all(OUT);
    mkdir(EFI_DIR, 0755);
    // Every run runs; the status is the first failure's.
    int status = 0;
    auto ran = [&status](int run_status) {
        if (status == 0)
            status = run_status;
    };
    auto ran_words = [&ran](const std::vector<std::string> &argv) {
        run_spec call;
        call.argv = argv;
        ran(run_status(call));
    };
    // A FAT disk of 8 MB with no partition table, which OVMF takes whole:
    // its folders, then each file (from, to) in its place.
    auto fat_disk = [&ran_words](const std::string &disk, const std::vector<std::string> &folders,
                                 const std::vector<std::pair<std::string, std::string>> &files) {
        std::remove(disk.c_str());
        ran_words({"mformat", "-i", disk, "-C", "-T", "16384", "-h", "4", "-s", "32", "::"});
        std::vector<std::string> mmd = {"mmd", "-i", disk};
        mmd.insert(mmd.end(), folders.begin(), folders.end());
        ran_words(mmd);
        for (const auto &[from, to] : files)
            ran_words({"mcopy", "-i", disk, from, to});
    };
#ifdef GRUB_MKRESCUE
    // A CD of grub-mkrescue's (CD.tree its files) whose menu, chosen at
    // once, is MENU, with colchart.lkrn at its top where WITH_LKRN.
    auto grub_cd = [&ran_words](const std::string &cd, const std::string &menu, bool with_lkrn) {
        const std::string tree = cd + ".tree";
        std::filesystem::remove_all(tree);
        std::filesystem::create_directories(tree + "/boot/grub");
        write_file(tree + "/boot/grub/grub.cfg", "set timeout=0\n" + menu);
        if (with_lkrn)
            write_file(tree + "/colchart.lkrn", read_file(LKRN));
        ran_words({GRUB_MKRESCUE, "-o", cd, tree});
    };
#endif
    for (efi_boot b = 0; b < BOOTS.size(); ++b)
        ran(boot_shell(b));
    // U-Boot's own UEFI, its console on the serial port.
    for (const std::string &arch : UBOOT_ARCHES)
        ran(qemu_screens({"u-boot", BUILD_DIR "/colchart.img", OUT + "/u-boot-" + arch, arch}));
    // Secure Boot with Debian's test keys: `make sign` of the programs
    // (copies of the build's, in a folder of their own) with the snakeoil
    // key, then a disk whose BOOTX64.EFI is the signed copy and one whose is
    // the program itself.
    const std::string signing = std::string(EFI_DIR) + "/signing";
    std::filesystem::remove_all(signing);
    std::filesystem::create_directories(signing);
    write_file(signing + "/facts.tsv", read_file(BUILD_DIR "/facts.tsv"));
    for (const uefi_arch &arch : ARCHES) {
        std::filesystem::create_directories(
            std::filesystem::path(signing + "/" + arch.file).parent_path());
        write_file(signing + "/" + arch.file, read_file(BUILD_DIR "/" + arch.file));
    }
    const std::string key = signing + "/snakeoil.key";
    ran_words({"openssl", "rsa", "-in", SNAKEOIL ".key", "-passin", "pass:snakeoil", "-out", key});
    ran_words({"make", "-s", "-C", SOURCE_DIR, "sign", "BUILD=" + signing, "KEY=" + key,
               "CERT=" SNAKEOIL ".pem"});
    struct secure_disk {
        const char *name, *efi;
    };
    for (const secure_disk d :
         {secure_disk{"signed", "COLCHART.EFI.signed"}, secure_disk{"unsigned", "COLCHART.EFI"}}) {
        fat_disk(signing + "/" + d.name + ".img", {"::/EFI", "::/EFI/BOOT"},
                 {{signing + "/" + d.efi, "::/EFI/BOOT/BOOTX64.EFI"}});
    }
    ran(qemu_screens({"efi-image", signing + "/signed.img", OUT + "/secure-signed", "x64-secure"}));
    ran(qemu_screens(
        {"efi-refused", signing + "/unsigned.img", OUT + "/secure-unsigned", "x64-secure"}));
    // colchart.img on a PC's keys (Microsoft's): shim, its refusal, the
    // owner's enrolment in the MOK manager, the reboot; and on a PC with no
    // display, OVMF's console the serial port alone.
    for (const std::string run : {"efi-enroll", "efi-serial"})
        ran(qemu_screens({run, BUILD_DIR "/colchart.img", OUT + "/" + run}));
    // The boot disk, with no Shell, by every architecture's firmware: the
    // chart, then a key.
    for (const uefi_arch &arch : ARCHES)
        ran(qemu_screens(
            {"efi-image", BUILD_DIR "/colchart.img", OUT + "/disk-" + arch.name, arch.name}));
#ifdef LKRN
    // colchart.lkrn as a UEFI application: a disk's BOOTX64.EFI.
    const std::string lkrn_disk = std::string(EFI_DIR) + "/lkrn.img";
    fat_disk(lkrn_disk, {"::/EFI", "::/EFI/BOOT"}, {{LKRN, "::/EFI/BOOT/BOOTX64.EFI"}});
    ran(qemu_screens({"efi-image", lkrn_disk, OUT + "/lkrn-x64", "x64"}));
    // And as the DHCP bootfile: of OVMF's own network boot (PXE), and of
    // the NIC's iPXE ROM.
    for (const char *net : {"pxe", "ipxe"})
        ran(qemu_screens({"efi-image", LKRN, OUT + "/lkrn-" + net + "-x64", "x64", net}));
#ifdef GRUB_MKRESCUE
    // And by GRUB for UEFI's chainloader, from a CD of grub-mkrescue's:
    // on the firmware's console; under GRUB's graphical terminal as
    // grub-mkconfig's header sets it up (all_video: QEMU's display set to
    // GRUB's mode by its bochs driver, behind the GOP); and under it on the
    // GOP at 800x600 (efi_gop, as on a PC with GRUB_GFXMODE set).
    for (const auto &[name, lines, command] : GRUB_WAYS) {
        const std::string cd = std::string(EFI_DIR) + "/grub-" + name + ".iso";
        grub_cd(cd,
                std::string(lines) + "menuentry colchart {\n  " + command +
                    " /colchart.lkrn\n  boot\n  terminal_output console\n  echo back in GRUB\n  "
                    "sleep 60\n}\n",
                true);
        ran(qemu_screens({"efi-image", cd, OUT + "/lkrn-grub-" + name + "-x64", "x64", "cd"}));
    }
    // GRUB's linux without Secure Boot enters the protected-mode part on
    // its framebuffer, where no text shows: the serial port says why.
    const std::string blind = std::string(EFI_DIR) + "/grub-linux.iso";
    grub_cd(blind, "insmod all_video\nmenuentry colchart {\n  linux /colchart.lkrn\n  boot\n}\n",
            true);
    ran(qemu_screens({"efi-refused", blind, OUT + "/lkrn-grub-linux-x64", "x64", "cd",
                      std::string("says=") + NO_TEXT_MODE}));
    // And on a machine with no keyboard controller, it resets at once.
    ran(qemu_screens({"efi-refused", blind, OUT + "/lkrn-grub-linux-no-i8042-x64", "x64", "cd",
                      std::string("says=") + NO_TEXT_MODE, "no-keyboard-controller"}));
#ifdef GRUB_MENU
    // And by the entry that the Debian package's script gives GRUB's menu
    // (update-grub, in a mount namespace), /boot a disk beside the CD.
    const std::string menu = std::string(EFI_DIR) + "/grub-menu";
    ran_words({"sh", GRUB_MENU, menu, SOURCE_DIR, BUILD_DIR});
    grub_cd(menu + "/grub.iso", read_file(menu + "/grub.cfg"), false);
    ran(qemu_screens({"efi-image", menu + "/grub.iso", OUT + "/lkrn-grub-menu-x64", "x64", "cd",
                      "disk=" + menu + "/boot.img"}));
#ifdef SHIM_X64
    // The same menu under Secure Boot with Microsoft's keys, as Debian
    // installs GRUB: shim, its MOK manager and Debian's signed GRUB on an
    // ESP.  GRUB refuses the entry until the hash is in the MOK list; then
    // the enrolment that the package asks for, confirmed in the MOK
    // manager, and the chart.  And the entry with linux instead, which
    // Debian's GRUB takes to the EFI handover under Secure Boot.
    const std::string grub_efi = menu + "/grubx64.efi";
    ran_words({"sh", SOURCE_DIR "/tests/efi/debian_file.sh", "grub-efi-amd64-signed",
               "usr/lib/grub/x86_64-efi-signed/grubx64.efi.signed", grub_efi});
    for (const std::string command : {"chainloader", "linux"}) {
        std::string cfg = "set timeout=0\n" + read_file(menu + "/grub.cfg");
        const std::size_t at = cfg.find("chainloader ");
        if (at != std::string::npos)
            cfg.replace(at, std::strlen("chainloader"), command);
        write_file(menu + "/esp-grub.cfg", cfg);
        const std::string esp = menu + "/esp-" + command + ".img";
        fat_disk(esp, {"::/EFI", "::/EFI/BOOT"},
                 {{SHIM_X64 "/shimx64.efi", "::/EFI/BOOT/BOOTX64.EFI"},
                  {SHIM_X64 "/mmx64.efi", "::/EFI/BOOT/mmx64.efi"},
                  {grub_efi, "::/EFI/BOOT/grubx64.efi"},
                  {menu + "/esp-grub.cfg", "::/EFI/BOOT/grub.cfg"}});
        ran(qemu_screens({"efi-grub-mok", esp, OUT + "/grub-mok-" + command,
                          read_file(BUILD_DIR "/colchart.lkrn.hash").substr(0, 64),
                          "disk=" + menu + "/boot.img"}));
    }
#endif
#endif
#endif
    // And by systemd-boot, a loader entry's `efi` line and its `linux`
    // line (which systemd-boot starts as a UEFI application too), on an ESP.
    const std::string boot_efi = std::string(EFI_DIR) + "/systemd-bootx64.efi";
    ran_words({"sh", SOURCE_DIR "/tests/efi/debian_file.sh", "systemd-boot-efi",
               "usr/lib/systemd/boot/efi/systemd-bootx64.efi", boot_efi});
    const std::string entries = std::string(EFI_DIR) + "/entries";
    std::filesystem::create_directories(entries);
    write_file(entries + "/loader.conf", "default colchart.conf\ntimeout 0\n");
    for (const std::string line : {"efi", "linux"}) {
        const std::string esp = std::string(EFI_DIR) + "/systemd-boot-" + line + ".img";
        write_file(entries + "/colchart.conf",
                   "title PC colour chart\n" + line + " /colchart.lkrn\n");
        fat_disk(esp, {"::/EFI", "::/EFI/BOOT", "::/loader", "::/loader/entries"},
                 {{boot_efi, "::/EFI/BOOT/BOOTX64.EFI"},
                  {LKRN, "::/colchart.lkrn"},
                  {entries + "/loader.conf", "::/loader/loader.conf"},
                  {entries + "/colchart.conf", "::/loader/entries/colchart.conf"}});
        ran(qemu_screens(
            {"efi-image", esp, OUT + "/lkrn-systemd-boot-" + line + "-x64", "x64", "no-keys"}));
    }
#endif
#ifdef DISK_ISO
    // colchart.iso, from a CD and as a stick, by every architecture's
    // firmware; and the enrolment on a PC's keys, from the CD.
    for (const uefi_arch &arch : ARCHES) {
        ran(qemu_screens({"efi-image", DISK_ISO, OUT + "/iso-cd-" + arch.name, arch.name, "cd"}));
        ran(qemu_screens({"efi-image", DISK_ISO, OUT + "/iso-stick-" + arch.name, arch.name}));
    }
    ran(qemu_screens({"efi-enroll", DISK_ISO, OUT + "/iso-enroll", "cd"}));
#endif
    return status;
}

struct report {
    int columns = 0, rows = 0, row = -1, column = -1, attribute = -1;    // START
    int status = -1, end_row = -1, end_column = -1, end_attribute = -1;  // SHOT
};

// The debug console's lines of the boot that wrote into folder `out`, by
// shot number.
std::map<int, report> reports(const std::string &out_dir)
{
    std::map<int, report> out;
    std::istringstream in(read_file(out_dir + "/debug.log"));
    std::string word;
    int starts = 0;
    while (in >> word) {
        if (word == "START") {
            report &r = out[++starts];
            in >> r.columns >> r.rows >> r.row >> r.column >> r.attribute;
        } else if (word == "SHOT") {
            int n, status, row, column, attribute;
            in >> n >> status >> row >> column >> attribute;
            report &r = out[n];
            r.status = status;
            r.end_row = row;
            r.end_column = column;
            r.end_attribute = attribute;
        }
    }
    return out;
}

// OVMF's 16 colours, in PC order, as qemu_screens.py has them.
std::vector<unsigned> ovmf_palette()
{
    std::istringstream in(run_output(qemu_screens_spec({"palette"})));
    std::vector<unsigned> palette;
    unsigned rgb;
    while (in >> std::hex >> rgb)
        palette.push_back(rgb);
    return palette;
}
constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 19;

struct picture {
    int width = 0, height = 0;
    std::vector<int> colour;  // PC colour of each pixel, -1 for another
};

bool read_ppm(const std::string &path, picture *p)
{
    static const std::vector<unsigned> palette = ovmf_palette();
    if (palette.size() != 16)
        return false;
    const std::string data = read_file(path);
    std::istringstream in(data);
    std::string magic;
    int max;
    if (!(in >> magic >> p->width >> p->height >> max) || magic != "P6" || max != 255)
        return false;
    const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
    const std::size_t pixels =
        static_cast<std::size_t>(p->width) * static_cast<std::size_t>(p->height);
    if (data.size() < start + pixels * 3)
        return false;
    p->colour.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto byte = [&](std::size_t k) {
            return static_cast<unsigned>(static_cast<unsigned char>(data[start + i * 3 + k]));
        };
        const unsigned rgb = byte(0) << 16 | byte(1) << 8 | byte(2);
        const auto found = std::find(palette.begin(), palette.end(), rgb);
        p->colour[i] = found == palette.end() ? -1 : static_cast<int>(found - palette.begin());
    }
    return true;
}

using cell_mask = std::vector<bool>;

// The pixels of cell (row, column) of a text area columns x rows wide,
// centred on the picture, that are in colour k.
cell_mask mask_of(const picture &p, int columns, int rows, int row, int column, int k)
{
    const int x0 = (p.width - columns * CELL_WIDTH) / 2 + column * CELL_WIDTH;
    const int y0 = (p.height - rows * CELL_HEIGHT) / 2 + row * CELL_HEIGHT;
    cell_mask m(CELL_WIDTH * CELL_HEIGHT);
    for (int y = 0; y < CELL_HEIGHT; ++y)
        for (int x = 0; x < CELL_WIDTH; ++x)
            m[static_cast<std::size_t>(y * CELL_WIDTH + x)] =
                p.colour[static_cast<std::size_t>((y0 + y) * p.width + x0 + x)] == k;
    return m;
}

// The firmware's glyphs, from FONT.EFI's screen: white on black, 80 to a
// row of the 80x25 text area.
std::map<char16_t, cell_mask> glyphs(const picture &font)
{
    std::map<char16_t, cell_mask> out;
    for (int i = 0; FONT_CHARACTERS[i] != 0; ++i)
        out[FONT_CHARACTERS[i]] = mask_of(font, 80, 25, i / 80, i % 80, 15);
    return out;
}

struct read_cell {
    char16_t ch;  // 0 where no known glyph matches
    int fg, bg;   // fg -1 for a cell in one colour
};

read_cell read_at(const picture &p, const std::map<char16_t, cell_mask> &font, int columns,
                  int rows, int row, int column)
{
    int colours[2] = {-1, -1};
    int count = 0;
    const cell_mask any = mask_of(p, columns, rows, row, column, -2);  // all false
    for (int k = -1; k < 16 && count <= 2; ++k) {
        const cell_mask m = mask_of(p, columns, rows, row, column, k);
        if (m != any) {
            if (count < 2)
                colours[count] = k;
            ++count;
        }
    }
    if (count == 1)
        return {u' ', -1, colours[0]};
    if (count != 2 || colours[0] < 0)
        return {0, -1, -1};
    for (int pick = 0; pick < 2; ++pick) {
        const int fg = colours[pick], bg = colours[1 - pick];
        const cell_mask m = mask_of(p, columns, rows, row, column, fg);
        for (const auto &[ch, glyph] : font)
            if (glyph == m)
                return {ch, fg, bg};
    }
    return {0, -1, -1};
}

// Where the screen differs from the model in rows first to end - 1: each
// cell the model drew, glyph and colours; each cell of a row the chart
// scrolled in, a blank in its fill's background; where old_known, every
// other cell a blank in black, as the start cleared it.  The cursor's cell
// is left out.  Empty when they agree.
std::string screen_differences(const screen_model &model, const picture &shot,
                               const std::map<char16_t, cell_mask> &glyph, int first, int end,
                               bool old_known)
{
    const int scrolled_from = model.rows - std::min(model.scrolls, model.rows);
    cell_differences cells;
    for (int row = first; row < end; ++row)
        for (int c = 0; c < model.columns; ++c) {
            if (row == model.row && c == model.column)
                continue;
            const screen_cell &m = screen_at(model, row, c);
            const read_cell got = read_at(shot, glyph, model.columns, model.rows, row, c);
            const int fg = m.attr & 0x0F, bg = m.attr >> 4 & 0x07;
            if (m.written && fg != bg) {
                if (got.ch != CP437_UNICODE[m.ch] || (got.ch != u' ' && got.fg != fg) ||
                    got.bg != bg)
                    cells.note(row, c, "want U+%04X %d on %d, got U+%04X %d on %d",
                               unsigned(CP437_UNICODE[m.ch]), fg, bg, unsigned(got.ch), got.fg,
                               got.bg);
            } else if (m.written || row >= scrolled_from || old_known) {
                // One colour throughout: the cell's background (a glyph in
                // its own background cannot show), a scrolled-in row's fill,
                // or a cleared page's black.
                const int want = m.written || row >= scrolled_from ? bg : 0;
                if (got.ch != u' ' || got.bg != want)
                    cells.note(row, c, "want a cell all in %d, got U+%04X %d on %d", want,
                               unsigned(got.ch), got.fg, got.bg);
            }
        }
    return cells.report();
}

class Uefi : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Uefi, ShowsTheModelsCells)
{
    const std::size_t index = GetParam();
    const efi_start &start = STARTS[index];
    const std::string out = out_of(start.boot);
    const std::map<int, report> all = reports(out);
    const auto found = all.find(shot_of(index));
    ASSERT_NE(found, all.end()) << "no report of this start in " << out
                                << "/debug.log (did efi_boot run?)";
    const report &r = found->second;
    picture font, shot;
    ASSERT_TRUE(read_ppm(out_of(X64) + "/shot-0.ppm", &font)) << "no glyphs";
    ASSERT_TRUE(read_ppm(out + "/shot-" + std::to_string(shot_of(index)) + ".ppm", &shot));
    const std::map<char16_t, cell_mask> glyph = glyphs(font);
    if (start.mode >= 0) {
        EXPECT_EQ(r.row, std::min(start.row, r.rows - 1));
        EXPECT_EQ(r.column, start.column);
    }
    if (start.boot == TALL) {
        EXPECT_GT(r.rows, 128) << "the tall display gave no mode taller than 128 rows";
    }
    if (start.boot == WIDE) {
        EXPECT_GT(r.columns, 256) << "the wide display gave no mode wider than 256 columns";
    }

    test_screen s(r.row, r.column, r.rows, r.columns);
    if (start.prefilled)
        prefill_screen(&s.model, 0, false);  // PREP.EFI leaves the last cell
    show_chart();

    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.end_row, s.model.row);
    EXPECT_EQ(r.end_column, s.model.column);
    EXPECT_EQ(r.end_attribute, r.attribute) << "the console's attribute was not put back";

    EXPECT_EQ(screen_differences(s.model, shot, glyph, 0, s.model.rows, start.mode >= 0), "");
}

// colchart.img booted with no Shell by OVMF for x86-64 (BOOTX64.EFI) and
// for IA32 (BOOTIA32.EFI): the chart where the boot manager's messages
// left the cursor, in the console's mode at boot (100x31), standing until
// a key pressed after it (keys pressed before it came are dropped), after
// which the firmware goes on (qemu_screens.py waited for both).  The
// start is found by the banner's corner.
// The chart on the screen a disk's boot left in `out`, in the console's
// mode at boot (100x31), cell by cell against the model: from the top
// left of a cleared screen, since the firmware, not the Shell, started it.
void expect_chart_on_disk_screen(const std::string &out)
{
    picture font, shot;
    ASSERT_TRUE(read_ppm(out_of(X64) + "/shot-0.ppm", &font)) << "no glyphs";
    ASSERT_TRUE(read_ppm(out + "/image.ppm", &shot)) << "no screen of the boot disk";
    ASSERT_TRUE(read_file(out + "/after-key.ppm") != "") << "nothing after the key";
    const std::map<char16_t, cell_mask> glyph = glyphs(font);
    constexpr int COLUMNS = 100, ROWS = 31;
    int banner = -1;
    for (int row = 0; row < ROWS && banner < 0; ++row) {
        const read_cell c = read_at(shot, glyph, COLUMNS, ROWS, row, BANNER_LEFT);
        if (c.ch == u'\u250C' && c.fg == 15 && c.bg == 1)
            banner = row;
    }
    ASSERT_EQ(banner, BLANK_LINES_ABOVE) << "the chart is not at the top of a cleared screen";
    // The whole screen: the chart from the top left of a page cleared to
    // blanks in 07h, nothing of the firmware's left.
    test_screen s(0, 0, ROWS, COLUMNS);
    show_chart();
    EXPECT_EQ(screen_differences(s.model, shot, glyph, 0, ROWS, true), "");
}

// The same, with Enter pressed again and again as the firmware started
// the disk: those keys do not dismiss the chart.
void expect_chart_after_early_keys(const std::string &out)
{
    EXPECT_GT(std::atoi(read_file(out + "/keys-before.txt").c_str()), 0)
        << "no key pressed before the chart";
    expect_chart_on_disk_screen(out);
}

class UefiBootDisk : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UefiBootDisk, ShowsTheChartUntilAKey)
{
    expect_chart_after_early_keys(OUT + "/disk-" + ARCHES[GetParam()].name);
}

#ifdef LKRN
// colchart.lkrn, the Linux boot-protocol image, is COLCHART.EFI for
// x86-64 too: OVMF starts it as a disk's BOOTX64.EFI into the chart.
TEST(Lkrn, StartsAsAUefiApplication)
{
    expect_chart_after_early_keys(OUT + "/lkrn-x64");
}

// And over the network, OVMF's own PXE and the NIC's iPXE fetching it.
TEST(Lkrn, StartsOverTheNetwork)
{
    for (const char *net : {"pxe", "ipxe"}) {
        SCOPED_TRACE(net);
        expect_chart_after_early_keys(OUT + "/lkrn-" + net + "-x64");
    }
}

#ifdef GRUB_MKRESCUE
// And GRUB for UEFI starts it, each way, and has the machine back after
// the key.
class LkrnFromGrub : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LkrnFromGrub, StartsItThenTakesTheMachineBack)
{
    const std::string out = OUT + "/lkrn-grub-" + GRUB_WAYS[GetParam()].name + "-x64";
    expect_chart_after_early_keys(out);
    const std::string serial = read_file(out + "/serial.log");
    EXPECT_NE(serial.find("back in GRUB", serial.find("Brastovellim")), std::string::npos)
        << "GRUB did not go on after the chart";
}

// GRUB's linux on UEFI without Secure Boot: no chart, and why on the
// serial port; where there is no keyboard controller to wait on, the
// machine resets at once.
TEST(Lkrn, SaysWhyOnAFramebuffer)
{
    for (const char *run : {"lkrn-grub-linux-x64", "lkrn-grub-linux-no-i8042-x64"}) {
        SCOPED_TRACE(run);
        const std::string serial = read_file(OUT + "/" + run + "/serial.log");
        EXPECT_NE(serial.find(NO_TEXT_MODE), std::string::npos) << "the serial port says nothing";
        EXPECT_EQ(serial.find("Brastovellim"), std::string::npos);
    }
    EXPECT_EQ(read_file(OUT + "/lkrn-grub-linux-no-i8042-x64/reset.txt"), "reset\n")
        << "no reset without a keyboard controller";
}

#ifdef GRUB_MENU
// And by the entry that the Debian package's script gives GRUB's menu.
TEST(Lkrn, StartsFromTheDebianPackagesGrubEntry)
{
    expect_chart_after_early_keys(OUT + "/lkrn-grub-menu-x64");
}
#endif

#ifdef SHIM_X64
// Under Secure Boot, through shim and Debian's signed GRUB: refused ("bad
// shim signature") before the hash that the package offers is in the MOK
// list, the chart once the MOK manager has enrolled it; by chainloader,
// the package's entry, and by linux, which Debian's GRUB takes to the EFI
// handover under Secure Boot (its protected-mode way would show nothing).
TEST(SecureBoot, DebianPackagesGrubEntryOnceTheHashIsEnrolled)
{
    for (const char *command : {"chainloader", "linux"}) {
        SCOPED_TRACE(command);
        const std::string out = OUT + "/grub-mok-" + command;
        EXPECT_NE(read_file(out + "/refused.log").find("bad shim signature"), std::string::npos)
            << "GRUB did not refuse it";
        expect_chart_on_disk_screen(out);
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Ways, LkrnFromGrub, ::testing::Range<std::size_t>(0, std::size(GRUB_WAYS)),
                         [](const auto &param_info) {
                             return std::string(GRUB_WAYS[param_info.param].name);
                         });
#endif

// And systemd-boot by a loader entry's `efi` and `linux` lines (its binary from
// Debian's systemd-boot-efi, not installed), with no key pressed early,
// which would stop systemd-boot at its menu.
TEST(Lkrn, StartsFromSystemdBoot)
{
    for (const char *line : {"efi", "linux"}) {
        SCOPED_TRACE(line);
        expect_chart_on_disk_screen(OUT + "/lkrn-systemd-boot-" + line + "-x64");
    }
}
#endif

#ifdef DISK_ISO
// colchart.iso, the same ESP: from a CD (its El Torito EFI image) and
// written to a stick (its MBR's partition 2).
TEST_P(UefiBootDisk, IsoFromACdShowsTheChartUntilAKey)
{
    expect_chart_after_early_keys(OUT + "/iso-cd-" + ARCHES[GetParam()].name);
}

TEST_P(UefiBootDisk, IsoAsAStickShowsTheChartUntilAKey)
{
    expect_chart_after_early_keys(OUT + "/iso-stick-" + ARCHES[GetParam()].name);
}
#endif

// OVMF with Debian's test keys enrolled (PK, KEK, db) and Secure Boot
// enforced: the copy `make sign` signed with the snakeoil key boots into
// the chart; the program as built, unsigned, is refused by the firmware
// ("Access Denied") and draws nothing.
TEST(SecureBoot, SignedCopyBootsIntoTheChart)
{
    expect_chart_on_disk_screen(OUT + "/secure-signed");
}

TEST(SecureBoot, FirmwareRefusesTheUnsignedProgram)
{
    const std::string serial = read_file(OUT + "/secure-unsigned/serial.log");
    EXPECT_NE(serial.find("Access Denied"), std::string::npos) << "no refusal (did efi_boot run?)";
    EXPECT_EQ(serial.find("Brastovellim"), std::string::npos) << "the unsigned program ran";
}

// colchart.img with Microsoft's keys enrolled and Secure Boot enforced, as
// PCs ship: its BOOTX64.EFI, Debian's shim, refuses COLCHART.EFI on the
// first boot ("Verification failed: (0x1A) Security Violation"); once its
// hash is enrolled in the MOK manager the chart comes up after the reboot
// (an enrolled program without an SBAT section shim would still refuse).
TEST(SecureBoot, ShimBootsTheChartOnceItsHashIsEnrolled)
{
    const std::string serial = read_file(OUT + "/efi-enroll/serial.log");
    EXPECT_NE(serial.find("Verification failed: (0x1A) Security Violation"), std::string::npos)
        << "shim did not refuse COLCHART.EFI on the first boot (did efi_boot run?)";
    EXPECT_NE(serial.find("Perform MOK management"), std::string::npos) << "no MOK manager";
    expect_chart_on_disk_screen(OUT + "/efi-enroll");
}

#ifdef DISK_ISO
// The same from colchart.iso's CD: the one enrolment walk.
TEST(SecureBoot, ShimBootsTheIsoOnceItsHashIsEnrolled)
{
    const std::string serial = read_file(OUT + "/iso-enroll/serial.log");
    EXPECT_NE(serial.find("Verification failed: (0x1A) Security Violation"), std::string::npos)
        << "shim did not refuse COLCHART.EFI on the first boot (did efi_boot run?)";
    expect_chart_on_disk_screen(OUT + "/iso-enroll");
}
#endif

// A serial console's page, as a terminal shows it, against the model of
// the chart drawn from row `top` of a page of its size: every cell the
// chart wrote, in its colours (bold as bright, as a terminal shows it),
// its glyph as `glyph_of` says the console sends it; one whose foreground
// is its background as a blank in that background, as COLCHART.EFI sends
// it (U-Boot draws attribute 0x00 in its own grey, so a glyph there would
// show).
std::string serial_differences(const std::string &serial, int columns, int rows, int top,
                               char32_t (*glyph_of)(unsigned char ch))
{
    term_page t(columns, rows);
    vterm_state_set_bold_highbright(vterm_obtain_state(t.vt), 1);
    term_feed(&t, serial);
    test_screen s(top, 0, rows, columns);
    show_chart();
    cell_differences cells;
    for (int row = 0; row < s.model.rows; ++row)
        for (int c = 0; c < s.model.columns; ++c) {
            const screen_cell &m = screen_at(s.model, row, c);
            if (!m.written)
                continue;
            const term_cell got = term_cell_at(t, row, c);
            const int fg = m.attr & 0x0F, bg = m.attr >> 4 & 0x07;
            const char32_t want = fg == bg ? U' ' : glyph_of(m.ch);
            const char32_t shown = got.ch == 0 ? U' ' : got.ch;
            if (shown != want || got.bg != bg || (want != U' ' && (got.attr & 0x0F) != fg))
                cells.note(row, c, "want U+%04X %d on %d, got U+%04X attribute %#x", unsigned(want),
                           fg, bg, unsigned(shown), unsigned(got.attr));
        }
    return cells.report();
}

char32_t unicode_glyph(unsigned char ch)
{
    return CP437_UNICODE[ch];
}

// colchart.img booted by U-Boot's UEFI (QEMU x86-64 and arm64), whose
// console goes out on the serial port as SGR and cursor moves, U-Boot's
// "1;3x" for the bright colours, in UTF-8, on an 80x25 page as U-Boot
// takes its console.  The chart's 25 lines and the cursor's row are more
// than the page holds, so the page ends the same from any start.
class UBoot : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UBoot, ShowsThePcsChart)
{
    const std::string serial =
        read_file(OUT + "/u-boot-" + UBOOT_ARCHES[GetParam()] + "/chart-serial.log");
    ASSERT_NE(serial.find("Note: For flashing"), std::string::npos)
        << "no chart on U-Boot's serial console (did efi_boot run?)";
    EXPECT_EQ(
        serial_differences(serial, SCREEN_COLUMNS, SCREEN_ROWS, SCREEN_ROWS - 1, unicode_glyph),
        "");
}

// After the key U-Boot for x86-64, which the disk's boot script had start
// COLCHART.EFI, boots on past the disk, to its prompt once no device is
// left: it neither starts the disk's shim, which resets the machine there
// (SSE off), nor the chart again.
TEST(UBootX64, BootsOnPastTheDiskAfterTheKey)
{
    const std::string after = read_file(OUT + "/u-boot-x64/after-key.log");
    ASSERT_NE(after.find("=>"), std::string::npos)
        << "no U-Boot prompt after the key (did efi_boot run?)";
    EXPECT_EQ(after.find("U-Boot 20"), std::string::npos) << "the machine reset after the key";
    EXPECT_EQ(after.find("Brastovellim"), std::string::npos) << "the chart came again";
}

// AAVMF's serial console (its terminal type VT100): the boxes' lines as
// ASCII stand-ins, as EDK II's terminal driver sends them (measured: ┌ and
// ┘ as "/", ┐ and └ as "\\", ─ as "-", │ as "|"), every other glyph of the
// chart as it is, on a page of the console's mode at boot (100x31), the
// chart from where the banner stands.
char32_t vt100_glyph(unsigned char ch)
{
    switch (CP437_UNICODE[ch]) {
    case u'\u250C':
    case u'\u2518':
        return U'/';
    case u'\u2510':
    case u'\u2514':
        return U'\\';
    case u'\u2500':
        return U'-';
    case u'\u2502':
        return U'|';
    default:
        return CP437_UNICODE[ch];
    }
}

TEST(AavmfSerial, ShowsTheChartWithAsciiBoxes)
{
    const std::string serial = read_file(OUT + "/disk-aa64/chart-serial.log");
    ASSERT_NE(serial.find("Note: For flashing"), std::string::npos)
        << "no chart on AAVMF's serial console (did efi_boot run?)";
    constexpr int COLUMNS = 100, ROWS = 31;
    term_page t(COLUMNS, ROWS);
    term_feed(&t, serial);
    int banner = -1;
    for (int row = 0; row < ROWS && banner < 0; ++row)
        if (term_cell_at(t, row, BANNER_LEFT).ch == U'/' &&
            term_cell_at(t, row, BANNER_LEFT + 1).ch == U'-')
            banner = row;
    ASSERT_GE(banner, BLANK_LINES_ABOVE) << "no banner on the serial console's page";
    EXPECT_EQ(serial_differences(serial, COLUMNS, ROWS, banner - BLANK_LINES_ABOVE, vt100_glyph),
              "");
}

// colchart.img on OVMF with no display, whose console is its serial
// terminal alone (type PC-ANSI), in that terminal's mode at boot, 80x50
// (measured: the Shell's `mode` marks it), not the 100x31 of a screen:
// the chart from the top of the page, cleared first, every glyph a CP437
// byte, every colour as on the screen.
TEST(OvmfSerial, ShowsTheChartAtTheTopOfItsPage)
{
    const std::string serial = read_file(OUT + "/efi-serial/serial.log");
    ASSERT_NE(serial.find("Note: For flashing"), std::string::npos)
        << "no chart on OVMF's serial console (did efi_boot run?)";
    std::string utf8;
    for (const char byte : serial) {
        char glyph[4];
        const unsigned char b = static_cast<unsigned char>(byte);
        utf8.append(glyph, b < 0x80 ? (glyph[0] = byte, 1) : cp437_utf8(b, glyph));
    }
    EXPECT_EQ(serial_differences(utf8, 80, 50, 0, unicode_glyph), "");
}

// The file form as the terminal program writes it to a file, its own
// code's (not COLCHART.EFI's), as UCS-2 code units: its text with the SGR
// sequences dropped, each line feed as CR LF.
std::u16string terminal_program_file_form()
{
    const std::string out = program_output();
    std::u16string units;
    for (std::size_t i = 0; i < out.size();) {
        std::size_t length = 1;
        if (out[i] == '\033')
            length = out.find('m', i) + 1 - i;
        else if (out[i] == '\n')
            units += u"\r\n";
        else
            units += static_cast<char16_t>(utf8_char(std::string_view(out).substr(i), &length));
        i += length;
    }
    return units;
}

// `colchart > fs0:\uni.txt` and `colchart >a fs0:\ascii.txt` in the Shell,
// the files read back from its disk: the terminal program's file form,
// each line ended by CR LF;
// under > in UCS-2 after the Shell's byte-order mark, under >a as the Shell
// makes a string ASCII (measured in OVMF's Shell: each character's low
// byte, a string ending at the first that is 0, as U+2500's is).  Status 0.
TEST(UefiRedirected, WritesTheFileForm)
{
    const std::map<int, report> all = reports(out_of(X64));
    ASSERT_EQ(all.count(UNICODE_FILE_SHOT), 1u)
        << "no report of colchart > file (did efi_boot run?)";
    ASSERT_EQ(all.count(ASCII_FILE_SHOT), 1u) << "no report of colchart >a file";
    EXPECT_EQ(all.at(UNICODE_FILE_SHOT).status, 0);
    EXPECT_EQ(all.at(ASCII_FILE_SHOT).status, 0);

    std::string unicode = "\xFF\xFE", ascii;
    for (const char16_t unit : terminal_program_file_form()) {
        unicode += static_cast<char>(unit & 0xFF);
        unicode += static_cast<char>(unit >> 8);
        if ((unit & 0xFF) != 0)
            ascii += static_cast<char>(unit & 0xFF);
    }
    EXPECT_EQ(text_differences("uni.txt, the file form in UCS-2,", unicode,
                               read_file(out_of(X64) + "/drive/uni.txt")),
              "");
    EXPECT_EQ(text_differences("ascii.txt, the file form as >a makes it,", ascii,
                               read_file(out_of(X64) + "/drive/ascii.txt")),
              "");
}

INSTANTIATE_TEST_SUITE_P(Firmware, UefiBootDisk, ::testing::Range<std::size_t>(0, ARCHES.size()),
                         [](const auto &param_info) { return ARCHES[param_info.param].name; });

INSTANTIATE_TEST_SUITE_P(Firmware, UBoot, ::testing::Range<std::size_t>(0, UBOOT_ARCHES.size()),
                         [](const auto &param_info) { return UBOOT_ARCHES[param_info.param]; });

INSTANTIATE_TEST_SUITE_P(Ovmf, Uefi, ::testing::Range<std::size_t>(0, STARTS.size()),
                         [](const auto &param_info) { return STARTS[param_info.param].name; });

}  // namespace

int main(int argc, char **argv)
{
    return boot_or_test(argc, argv, boot);
}
