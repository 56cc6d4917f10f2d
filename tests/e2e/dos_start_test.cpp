// COLCHART.COM's start-up on a PC older than a 386.  No emulator at hand
// runs strict 8086 or 286 code, so: the disassembly shows that everything
// up to the CPU check's branch is 8086 code, and DOSBox runs a build whose
// check is made to fail at link time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../../attr_text/model/screen_model.h"
#include "../../attr_text/video.h"
#include "../support/screen_text.h"
#include "dosbox_run.h"

namespace {

// The address of a symbol of the linked program, -1 when it has none.
long symbol(const std::string &name)
{
    std::istringstream in(command_output(std::string(NM) + " '" + COLCHART_ELF + "'"));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string address, type, symbol_name;
        if (fields >> address >> type >> symbol_name && symbol_name == name)
            return std::stol(address, nullptr, 16);
    }
    return -1;
}

struct instruction {
    long address;
    std::vector<unsigned char> bytes;
    std::string text;
};

// The .COM file disassembled as 8086 code from its load address.
std::vector<instruction> disassembly()
{
    std::istringstream in(command_output(std::string(OBJDUMP) +
                                         " -D -b binary -mi8086 --adjust-vma=0x100 '" +
                                         COLCHART_COM + "'"));
    std::vector<instruction> out;
    std::string line;
    while (std::getline(in, line)) {
        // "     100:\t9c                   \tpushf"
        const std::size_t colon = line.find(":\t");
        if (colon == std::string::npos)
            continue;
        instruction ins;
        ins.address = std::stol(line.substr(0, colon), nullptr, 16);
        const std::size_t tab = line.find('\t', colon + 2);
        std::istringstream hex(line.substr(colon + 2, tab - colon - 2));
        std::string byte;
        while (hex >> byte)
            ins.bytes.push_back(static_cast<unsigned char>(std::stoi(byte, nullptr, 16)));
        ins.text = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (!ins.bytes.empty() && !ins.text.empty())
            out.push_back(ins);
        // else: a long instruction's bytes continued on a line of their own
    }
    return out;
}

// Empty when the instruction is one an 8086 runs; else why not.
std::string not_8086(const instruction &ins)
{
    std::size_t i = 0;
    // Segment, LOCK and REP prefixes are the 8086's own.
    while (i < ins.bytes.size() && (ins.bytes[i] == 0x26 || ins.bytes[i] == 0x2E ||
                                    ins.bytes[i] == 0x36 || ins.bytes[i] == 0x3E ||
                                    ins.bytes[i] == 0xF0 || ins.bytes[i] == 0xF2 ||
                                    ins.bytes[i] == 0xF3))
        ++i;
    if (ins.text.find("(bad)") != std::string::npos || i == ins.bytes.size())
        return "not an instruction";
    const unsigned char op = ins.bytes[i];
    if (op == 0x66 || op == 0x67)
        return "a 386 operand or address size prefix";
    if (op == 0x0F)
        return "a two-byte opcode (286 or later; POP CS on an 8086)";
    if (op >= 0x60 && op <= 0x6F)
        return "a 186+ opcode (pusha, popa, bound, push immediate, imul immediate, ins, "
               "outs, or an FS/GS prefix)";
    if (op == 0xC0 || op == 0xC1)
        return "a shift by an immediate other than 1 (186+)";
    if (op == 0xC8 || op == 0xC9)
        return "enter or leave (186+)";
    return "";
}

std::string check_8086(const std::vector<instruction> &code, long from, long to)
{
    std::string out;
    for (const instruction &ins : code)
        if (ins.address >= from && ins.address < to) {
            const std::string why = not_8086(ins);
            if (!why.empty())
                out += std::to_string(ins.address) + ": " + ins.text + ": " + why + "\n";
        }
    return out;
}

TEST(StartUp, Is8086CodeUpToTheCpuCheck)
{
    const long start = symbol("_start");
    const long message = symbol("cpu_message");
    const long start_386 = symbol("start_386");
    ASSERT_EQ(start, 0x100) << "the start-up is not first in the file";
    ASSERT_GT(message, start);
    ASSERT_GT(start_386, message);

    const std::vector<instruction> code = disassembly();
    ASSERT_FALSE(code.empty()) << "objdump gave no disassembly";
    // The check, its branch to the 386 path and the old CPU's way out.
    EXPECT_EQ(check_8086(code, start, message), "");
    bool branches = false;
    char target[16];
    std::snprintf(target, sizeof target, "0x%lx", start_386);
    for (const instruction &ins : code)
        if (ins.address >= start && ins.address < message && ins.text.rfind("j", 0) == 0 &&
            ins.text.find(target) != std::string::npos)
            branches = true;
    EXPECT_TRUE(branches) << "no branch to the 386 path at " << target;
    // The message DOS prints, up to its $.
    const std::string file = read_file(COLCHART_COM);
    const std::string text = "COLCHART needs a 386 or later.\r\n$";
    EXPECT_EQ(file.substr(static_cast<std::size_t>(message - 0x100), text.size()), text);
    // The check itself tells 386 code: the path after the branch is some.
    EXPECT_NE(check_8086(code, start_386, start_386 + 16), "");
}

// A pre-386 PC, as far as DOSBox can show it: the message on the page where
// the cursor was, errorlevel 1, nothing else on the page touched.
TEST(StartUp, OnAnOlderCpuSaysSoAndEndsWithErrorlevelOne)
{
    std::string error;
    const std::string dir = run_dosbox(
        {PREP_COM, DUMP_COM, OLDCPU_COM},
        {"CLS", "PREP 9 33 1", "OLDCPU", "IF ERRORLEVEL 1 ECHO at least 1>LEVEL1.TXT",
         "IF ERRORLEVEL 2 ECHO at least 2>LEVEL2.TXT", "DUMP"},
        &error);
    ASSERT_NE(dir, "") << error;
    EXPECT_NE(read_file(dir + "/LEVEL1.TXT"), "");
    EXPECT_EQ(read_file(dir + "/LEVEL2.TXT"), "");
    dos_page page;
    ASSERT_TRUE(read_page(dir + "/SCREEN.BIN", &page));

    // DOS writes the line through the teletype, which keeps the cells'
    // attributes.
    screen_clear(9, 33);
    screen.rules = {FILL_07, TAB_TO_STOP};
    prefill_screen();
    for (const char c : std::string("COLCHART needs a 386 or later.\r\n"))
        teletype_char(static_cast<unsigned char>(c), 0x07);
    const std::string diff = page_differences(screen, page);
    EXPECT_EQ(diff, "");
    if (diff.empty())
        std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
