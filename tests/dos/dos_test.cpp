// COLCHART.COM and the writer on real video BIOSes: DOSBox's (under DOS,
// after PREP.COM has set up the page and the cursor, DUMP.COM saving the
// page), SeaVGABIOS in QEMU and the LGPL VGA BIOS in Bochs (booted bare,
// BOOT.BIN setting up the page and sending it back).  Every cell and the
// cursor are compared with the screen model after the same start, under
// the rules that BIOS follows, which a probe measures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "../../attr_text/attr_text.h"
#include "../../attr_text/model/screen_model.h"
#include "../../chart/chart.h"
#include "../../chart/chart_string.h"
#include "../qemu/qemu_screens.h"
#include "../support/golden.h"
#include "../support/machines.h"
#include "../support/run.h"
#include "../support/scratch_dir.h"
#include "../support/screen_text.h"
#include "../support/test_names.h"
#include "../support/text_page.h"
#include "../support/writer_cases_string.h"
#include "bare_bios.h"
#include "bios_probe.h"
#include "dosbox_run.h"

namespace {

// The machines the programs run on: the build's rows that the DOS tests
// take (attr_text/dos/dos.cmake), each with its video BIOS's rules as the
// probe below measures them, read from the row's traits by the model's
// own names for them.
struct machine {
    std::string name;
    machine_row row;
    bios_rules rules;
};

const std::vector<machine> MACHINES = [] {
    std::vector<machine> out;
    for (const machine_row &row : machine_rows(MACHINES_TSV)) {
        const std::string fill = machine_trait(row, "fill"), tab = machine_trait(row, "tab");
        if (machine_trait(row, "start").empty())
            continue;
        out.push_back(
            {row.name,
             row,
             {fill == "cursor" ? FILL_FROM_CURSOR : FILL_07, tab == "to-stop"    ? TAB_TO_STOP
                                                             : tab == "off-stop" ? TAB_OFF_STOP
                                                                                 : TAB_GLYPH}});
    }
    return out;
}();

const machine &machine_named(const std::string &name)
{
    for (const machine &m : MACHINES)
        if (m.name == name)
            return m;
    static const machine none = {name, {}, {FILL_07, TAB_GLYPH}};
    return none;
}

void PrintTo(const machine &m, std::ostream *os)
{
    *os << m.name;
}

// The model s, at the case's start, as the machine's BIOS: after CLS,
// optionally the tests' pattern, the machine's teletype rules.
void start_model(test_screen *s, const machine &m, const start_case &c)
{
    s->model.rules = m.rules;
    if (c.prefilled)
        prefill_screen(&s->model);
}

// "COLCHART" for ".../COLCHART.COM".
std::string program_name(const std::string &path)
{
    const std::string file = path.substr(path.rfind('/') + 1);
    return file.substr(0, file.find('.'));
}

// Runs the program on the machine from the case's start; the page it left
// and its exit status (under DOS, 0 or, for an errorlevel of 1 or more, 1),
// or false and *error.
bool run_on(const machine &m, const start_case &c, const char *program, text_page *page,
            int *status, std::string *error)
{
    if (machine_trait(m.row, "start") != "dos")
        return run_bare(m.row, program, c.row, c.column, c.prefilled, page, status, error);
    const std::string prep = "PREP " + std::to_string(c.row) + " " + std::to_string(c.column) +
                             " " + (c.prefilled ? "1" : "0");
    scratch_dir dir("dos");
    if (!run_dosbox(
            m.row, dir, {PREP_COM, DUMP_COM, program},
            {"CLS", prep, program_name(program), "IF ERRORLEVEL 1 ECHO 1>LEVEL.TXT", "DUMP"},
            error))
        return false;
    if (!read_page(dir.path + "/SCREEN.BIN", page)) {
        *error = "no page dump in " + dir.path;
        dir.kept = true;
        return false;
    }
    *status = read_file(dir.path + "/LEVEL.TXT").empty() ? 0 : 1;
    return true;
}

// The page against the model, and the exit status 0.
std::string run_and_compare(const screen_model &model, const machine &m, const start_case &c,
                            const char *program)
{
    text_page page;
    std::string error;
    int status = -1;
    if (!run_on(m, c, program, &page, &status, &error))
        return error;
    std::string out = page_differences(model, page);
    if (status != 0)
        out += "exit status " + std::to_string(status) + ", not 0\n";
    return out;
}

// A program that draws one attributed string through COLCHART.COM's
// loop, from one of its starts.
struct string_program {
    const char *name, *com;
    const char *text;  // the string, as the native writer draws it
};

const string_program COLCHART = {"COLCHART", COLCHART_COM, chart_string.s};
const string_program WRITERS = {"WRITERS", WRITERS_COM, writer_cases.s};

struct program_case {
    const string_program *program;
    start_case start;
};

const program_case PROGRAM_CASES[] = {
    {&COLCHART, {"top_row", 0, 0, false}},
    {&COLCHART, {"middle_row", 12, 0, false}},
    {&COLCHART, {"last_row", 24, 0, false}},
    {&COLCHART, {"prefilled_middle_column", 9, 33, true}},
    {&COLCHART, {"prefilled_last_cell", 24, 79, true}},
    // The writer's edge cases: wraps and scrolls near the bottom.
    {&WRITERS, {"near_the_bottom_prefilled", 21, 74, true}},
    {&WRITERS, {"top_left", 0, 0, false}},
};

void PrintTo(const program_case &c, std::ostream *os)
{
    *os << c.program->name << "_" << c.start.name;
}

using machine_case = std::tuple<machine, program_case>;

std::string case_name(const ::testing::TestParamInfo<machine_case> &info)
{
    const program_case &c = std::get<1>(info.param);
    return test_name(std::get<0>(info.param).name.c_str()) + "_" + c.program->name + "_" +
           c.start.name;
}

class StringProgram : public ::testing::TestWithParam<machine_case> {};

TEST_P(StringProgram, DrawsTheModelsScreen)
{
    const auto &[m, c] = GetParam();
    test_screen s(c.start.row, c.start.column);
    start_model(&s, m, c.start);
    write_attr_string(c.program->text);
    EXPECT_EQ(run_and_compare(s.model, m, c.start, c.program->com), "");
}

INSTANTIATE_TEST_SUITE_P(Bios, StringProgram,
                         ::testing::Combine(::testing::ValuesIn(MACHINES),
                                            ::testing::ValuesIn(PROGRAM_CASES)),
                         case_name);

// The boot disks booted by SeaBIOS: colchart-bios.img as a floppy and as
// a hard disk, colchart.img and colchart.iso as a hard disk and as a USB
// stick, colchart.iso as a CD.  The disk's
// own boot sector runs COLCHART.COM's loop below the BIOS's messages.  The
// chart's 25 lines and the cursor's row are more than the page holds, so
// the page ends the same from any start: the chart from its second line
// on, the cursor at column 0 of the bottom row, the chart waiting for a
// key (qemu_screens.py waits for the page to stand still there).  After
// the key the PC's own disk boots: the second hard disk (81h) where there
// is one, the first (80h) after the floppy; where there is none, the BIOS
// boots the next device, the floppy behind the disk (NEXT's boot sector
// says which drive it was started from).
struct boot_disk {
    const char *name, *image, *how;
    const char *next;    // what NEXT says, or RESET
    const char *mode;    // the processor's as the chart waits for its key
    const char *loader;  // the boot loader's tool, where one starts it
};
const boot_disk BOOT_DISKS[] = {
    {"floppy", BIOS_IMG, "floppy", "NEXT 80\n", "real", nullptr},
    {"disk", BIOS_IMG, "disk", "NEXT 00\n", "real", nullptr},
#ifdef DISK_IMG
    {"colchart_img_disk", DISK_IMG, "disk", "NEXT 00\n", "real", nullptr},
    {"colchart_img_usb", DISK_IMG, "usb", "NEXT 00\n", "real", nullptr},
    {"colchart_img_two_disks", DISK_IMG, "two-disks", "NEXT 81\n", "real", nullptr},
#endif
#ifdef DISK_ISO
    // colchart.iso from the CD: after the key, the first hard disk, never
    // the CD again; with no hard disk, the next device.  And as a stick.
    {"colchart_iso_cd", DISK_ISO, "cd", "NEXT 80\n", "real", nullptr},
    {"colchart_iso_cd_alone", DISK_ISO, "cd-alone", "NEXT 00\n", "real", nullptr},
    {"colchart_iso_disk", DISK_ISO, "disk", "NEXT 00\n", "real", nullptr},
    {"colchart_iso_usb", DISK_ISO, "usb", "NEXT 00\n", "real", nullptr},
    {"colchart_iso_two_disks", DISK_ISO, "two-disks", "NEXT 81\n", "real", nullptr},
#endif
#ifdef LKRN
    // colchart.lkrn as a Linux kernel, by QEMU's own loader (-kernel):
    // its real-mode setup runs the chart; after the key, the next device.
    {"colchart_lkrn_qemu_kernel", LKRN, "kernel", "NEXT 00\n", "real", nullptr},
#endif
#if defined(LKRN) && defined(GRUB_MKRESCUE)
    // And by GRUB for BIOS: linux16 enters its setup in real mode, linux
    // its protected-mode part, whose VGA platform draws the same page and
    // resets the machine after the key.
    {"colchart_lkrn_grub_linux16", LKRN, "grub-linux16", "NEXT 00\n", "real", GRUB_MKRESCUE},
    {"colchart_lkrn_grub_linux", LKRN, "grub-linux", "RESET\n", "protected", GRUB_MKRESCUE},
#endif
#if defined(LKRN) && defined(GRUB_MKRESCUE) && defined(GRUB_MENU)
    // And by the entry that the Debian package's script gives GRUB's menu
    // (update-grub, in a mount namespace: GRUB_MENU), /boot a disk beside.
    {"colchart_lkrn_grub_menu", GRUB_MENU, "grub-menu", "NEXT 00\n", "real", GRUB_MKRESCUE},
#endif
#if defined(LKRN) && defined(SYSLINUX)
    // By SYSLINUX's LINUX from a floppy, then the hard disk behind it.
    {"colchart_lkrn_syslinux", LKRN, "syslinux", "NEXT 80\n", "real", SYSLINUX},
#endif
#if defined(LKRN) && defined(ISOLINUX)
    // By ISOLINUX's LINUX from a hybrid CD, as a CD and written to a disk.
    {"colchart_lkrn_isolinux_cd", LKRN, "isolinux-cd", "NEXT 00\n", "real", ISOLINUX},
    {"colchart_lkrn_isolinux_disk", LKRN, "isolinux-disk", "NEXT 00\n", "real", ISOLINUX},
#endif
#if defined(LKRN) && defined(IPXE_LKRN)
    // By iPXE's kernel, over TFTP on QEMU's own network.
    {"colchart_lkrn_ipxe", LKRN, "ipxe", "NEXT 00\n", "real", IPXE_LKRN},
#endif
#ifdef LKRN
    // As the DHCP bootfile of the NIC's PXE ROM (QEMU's is iPXE).
    {"colchart_lkrn_pxe", LKRN, "pxe", "NEXT 00\n", "real", nullptr},
#endif
};

void PrintTo(const boot_disk &d, std::ostream *os)
{
    *os << d.name;
}

class BootDisk : public ::testing::TestWithParam<boot_disk> {};

TEST_P(BootDisk, ShowsTheChartThenBootsOn)
{
    const scratch_dir dir("bios");
    ASSERT_NE(dir.path, "");
    const std::string &out = dir.path;
    const boot_disk &d = GetParam();
    std::string image = d.image;
#ifdef GRUB_MENU
    // The menu is made first, by the script that d.image names.
    if (image == GRUB_MENU) {
        image = out + "/menu";
        run_spec menu;
        menu.argv = {"sh", GRUB_MENU, image, SOURCE_DIR, BUILD_DIR};
        ASSERT_EQ(run_status(menu), 0) << "no GRUB menu";
    }
#endif
    std::vector<std::string> call = {"bios-image", image, out, d.how, NEXT_BIN};
    if (d.loader != nullptr)
        call.push_back(d.loader);
    const int status = qemu_screens(call);
    const std::string data = read_file(out + "/page.bin");
    ASSERT_EQ(data.size(), sizeof(text_page::cells) + 2)
        << "the chart did not come to stand at the bottom";
    EXPECT_EQ(status, 0) << "after the key, the BIOS did not boot the next device";
    EXPECT_EQ(read_file(out + "/next.log"), d.next);
    EXPECT_EQ(read_file(out + "/mode.txt"), std::string(d.mode) + "\n");
    text_page page;
    ASSERT_TRUE(text_page_read(data, 0, sizeof page.cells, COLUMN_THEN_ROW, &page));
    // In protected mode no BIOS draws: the VGA platform does, from the top
    // left of the page its start cleared, by IBM's rules.
    const bool vga = std::string(d.mode) == "protected";
    test_screen s(vga ? 0 : SCREEN_ROWS - 1, 0);
    if (!vga)
        start_model(&s, machine_named("seabios"), {"", SCREEN_ROWS - 1, 0, false});
    show_chart();
    EXPECT_EQ(page_differences(s.model, page), "");
}

INSTANTIATE_TEST_SUITE_P(SeaBios, BootDisk, ::testing::ValuesIn(BOOT_DISKS),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

// The boot disks on Bochs's BIOS and the LGPL VGA BIOS: colchart-bios.img
// and colchart.img as its hard disk, colchart.iso as its CD and its hard
// disk.  Bochs's debugger stops the machine where the disk's boot code
// takes back the end of the program (program_end, by the boot code's own
// symbol table), and the page there is the model's under Bochs's rules.
struct bochs_boot {
    const char *name, *image, *how;
    const char *elf;  // the boot code that runs it
};
const bochs_boot BOCHS_BOOTS[] = {
    {"colchart_bios_img_disk", BIOS_IMG, "disk", BOOT_SECTOR_ELF},
#ifdef DISK_IMG
    {"colchart_img_disk", DISK_IMG, "disk", BOOT_SECTOR_ELF},
#endif
#ifdef DISK_ISO
    {"colchart_iso_cd", DISK_ISO, "cd", CD_BOOT_ELF},
    {"colchart_iso_disk", DISK_ISO, "disk", BOOT_SECTOR_ELF},
#endif
};

void PrintTo(const bochs_boot &b, std::ostream *os)
{
    *os << b.name;
}

class BochsBootDisk : public ::testing::TestWithParam<bochs_boot> {};

TEST_P(BochsBootDisk, ShowsTheChart)
{
    const bochs_boot &b = GetParam();
    const std::string symbols = command_output({NM, b.elf});
    const std::size_t at = symbols.find(" t program_end\n");
    ASSERT_NE(at, std::string::npos) << "no program_end in " << b.elf;
    const unsigned long stop =
        std::strtoul(symbols.substr(symbols.rfind('\n', at) + 1).c_str(), nullptr, 16);
    const machine &bochs = machine_named("bochs");
    std::string data, error;
    ASSERT_TRUE(bochs_boot_page(bochs.row, b.image, b.how, stop, &data, &error)) << error;
    text_page page;
    ASSERT_TRUE(text_page_read(data, 0, sizeof page.cells, COLUMN_THEN_ROW, &page));
    // From the top left of the page the boot code cleared: under Bochs's
    // rule each row scrolled in takes the attribute under the cursor.
    test_screen s(0, 0);
    start_model(&s, bochs, {"", 0, 0, false});
    show_chart();
    EXPECT_EQ(page_differences(s.model, page), "");
}

INSTANTIATE_TEST_SUITE_P(Bochs, BochsBootDisk, ::testing::ValuesIn(BOCHS_BOOTS),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

// colchart-bios.img is a DOS floppy: mtools and DOS (DOSBox, which mounts
// the image as drive A:) read COLCHART.COM and COLCHART.TXT from it as
// the build made them, and the LICENSE.TXT that COLCHART.TXT names.
TEST(Floppy, HoldsTheProgramAndItsText)
{
    EXPECT_EQ(command_output({"mtype", "-i", BIOS_IMG, "::COLCHART.TXT"}), read_file(COLCHART_TXT));
    EXPECT_EQ(command_output({"mtype", "-i", BIOS_IMG, "::LICENSE.TXT"}), read_file(LICENSE_TXT));
    EXPECT_TRUE(command_output({"mcopy", "-i", BIOS_IMG, "::COLCHART.COM", "-"}) ==
                read_file(COLCHART_COM))
        << "mtools reads another COLCHART.COM";
    std::string error;
    const scratch_dir dir("dos");
    ASSERT_TRUE(
        run_dosbox(dir, {},
                   {"imgmount a " BIOS_IMG " -t floppy", "copy a:\\COLCHART.COM c:\\FROMA.COM",
                    "copy a:\\COLCHART.TXT c:\\FROMA.TXT"},
                   &error))
        << error;
    EXPECT_EQ(text_differences("COLCHART.COM as DOSBox reads it", read_file(COLCHART_COM),
                               read_file(dir.path + "/FROMA.COM")),
              "");
    EXPECT_EQ(read_file(dir.path + "/FROMA.TXT"), read_file(COLCHART_TXT));
}

#ifdef DISK_ISO
// ECMA-119's volume descriptors from sector 16 (2048 bytes each), and the
// extensions: Joliet, a supplementary descriptor (type 2) with UCS-2's
// escape sequence; Rock Ridge, the SUSP "SP" entry in the root's "."
// record.
bool iso_has_joliet(const std::string &iso)
{
    for (std::size_t sector = 16; (sector + 1) * 2048 <= iso.size(); ++sector) {
        const std::string d = iso.substr(sector * 2048, 2048);
        if (d.compare(1, 5, "CD001") != 0 || d[0] == '\xFF')
            return false;
        const std::string escape = d.substr(88, 3);
        if (d[0] == 2 && (escape == "%/@" || escape == "%/C" || escape == "%/E"))
            return true;
    }
    return false;
}

bool iso_has_rock_ridge(const std::string &iso)
{
    if (iso.size() < 17 * 2048)
        return false;
    const auto byte = [&iso](std::size_t at) { return static_cast<unsigned char>(iso[at]); };
    const std::size_t root = 16 * 2048 + 156;
    const std::size_t extent = byte(root + 2) | byte(root + 3) << 8 | byte(root + 4) << 16 |
                               std::size_t{byte(root + 5)} << 24;
    const std::size_t dot = extent * 2048;
    if (dot + 40 > iso.size())
        return false;
    const std::size_t name_length = byte(dot + 32);
    const std::size_t use = dot + 33 + name_length + (name_length % 2 == 0 ? 1 : 0);
    return iso.compare(use, 2, "SP") == 0;
}

// colchart.iso is a CD any OS reads: its ISO 9660 tree, with Rock Ridge
// and Joliet, holds the programs, texts and UEFI loaders as built.
TEST(Iso, HoldsTheFilesItClaims)
{
    const std::string iso = read_file(DISK_ISO);
    EXPECT_TRUE(iso_has_joliet(iso)) << "no Joliet volume descriptor";
    EXPECT_TRUE(iso_has_rock_ridge(iso)) << "no Rock Ridge in the root directory";
    const scratch_dir dir("iso");
    ASSERT_NE(dir.path, "");
    const std::string tree = dir.path + "/tree";
    command_output({XORRISO, "-osirrox", "on", "-indev", DISK_ISO, "-extract", "/", tree});
    EXPECT_TRUE(read_file(tree + "/COLCHART.COM") == read_file(COLCHART_COM)) << "COLCHART.COM";
    EXPECT_EQ(read_file(tree + "/COLCHART.TXT"), read_file(COLCHART_TXT));
    EXPECT_EQ(read_file(tree + "/LICENSE.TXT"), read_file(LICENSE_TXT));
    for (const char *efi : {"COLCHART.EFI", "EFI/BOOT/GRUBX64.EFI"})
        EXPECT_TRUE(read_file(tree + "/" + efi) == read_file(COLCHART_EFI)) << efi;
    for (const char *file : {"SHIM.TXT", "EFI/BOOT/BOOTX64.EFI", "EFI/BOOT/MMX64.EFI",
                             "EFI/BOOT/BOOTIA32.EFI", "EFI/BOOT/BOOTAA64.EFI"})
        EXPECT_NE(read_file(tree + "/" + file), "") << file;
}
#endif

// The probe's page is the model's under the machine's rules and under no
// other: so the probe measures them.
class BiosRules : public ::testing::TestWithParam<machine> {};

TEST_P(BiosRules, AreWhatTheProbeMeasures)
{
    const machine &m = GetParam();
    const start_case probe = {"probe", PROBE_ROW, PROBE_COLUMN, true};
    text_page page;
    std::string error;
    int status;
    ASSERT_TRUE(run_on(m, probe, PROBE_COM, &page, &status, &error)) << error;
    for (const scroll_fill fill : {FILL_FROM_CURSOR, FILL_07})
        for (const tab_rule tab : {TAB_GLYPH, TAB_TO_STOP, TAB_OFF_STOP}) {
            machine as = m;
            as.rules = {fill, tab};
            test_screen s(probe.row, probe.column);
            start_model(&s, as, probe);
            probe_bios_rules();
            const bool same = page_differences(s.model, page).empty();
            EXPECT_EQ(same, fill == m.rules.fill && tab == m.rules.tab)
                << "fill " << fill << ", tab " << tab;
        }
}

INSTANTIATE_TEST_SUITE_P(Bios, BiosRules, ::testing::ValuesIn(MACHINES),
                         [](const auto &param_info) {
                             return test_name(param_info.param.name.c_str());
                         });

}  // namespace
