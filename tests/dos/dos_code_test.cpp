// COLCHART.COM runs on every PC from the 8088 on.  No emulator at hand
// refuses later instructions, so the code part of the file, from its start
// to the first byte of the string it draws, is disassembled as 8086 code
// and every instruction checked against what the 8086 has.  The checker is
// itself shown to find the 386 code of a program g++ compiled (PROBE.COM).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../../attr_text/attr_text.h"
#include "../../chart/chart_string.h"
#include "../support/screen_text.h"
#include "../support/writer_cases_string.h"

namespace {

// The address of a symbol of the linked program, -1 when it has none.
long symbol(const char *elf, const std::string &name)
{
    std::istringstream in(command_output({NM, elf}));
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

// Bytes [0x100, to) of the .COM file disassembled as 8086 code from its
// load address.
std::vector<instruction> disassembly(const char *com, long to)
{
    std::istringstream in(
        command_output({OBJDUMP, "-D", "-b", "binary", "-mi8086", "--adjust-vma=0x100",
                        "--stop-address=" + std::to_string(to), com}));
    std::vector<instruction> out;
    std::string line;
    while (std::getline(in, line)) {
        // "     100:\tfc                   \tcld"
        const std::size_t colon = line.find(":\t");
        if (colon == std::string::npos)
            continue;
        const long address = std::stol(line.substr(0, colon), nullptr, 16);
        const std::size_t tab = line.find('\t', colon + 2);
        std::istringstream hex(line.substr(colon + 2, tab - colon - 2));
        std::vector<unsigned char> bytes;
        std::string byte;
        while (hex >> byte)
            bytes.push_back(static_cast<unsigned char>(std::stoi(byte, nullptr, 16)));
        if (tab == std::string::npos && !out.empty())  // a long instruction's bytes, continued
            out.back().bytes.insert(out.back().bytes.end(), bytes.begin(), bytes.end());
        else if (!bytes.empty())
            out.push_back({address, bytes, tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    return out;
}

// Empty when the instruction is one an 8086 runs; else why not.
std::string not_8086(const instruction &ins)
{
    std::size_t i = 0;
    // Segment, LOCK and REP prefixes are the 8086's own.
    while (i < ins.bytes.size() &&
           (ins.bytes[i] == 0x26 || ins.bytes[i] == 0x2E || ins.bytes[i] == 0x36 ||
            ins.bytes[i] == 0x3E || ins.bytes[i] == 0xF0 || ins.bytes[i] == 0xF2 ||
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

// Every instruction of [0x100, to) that an 8086 lacks, one a line, and a
// line if the instructions do not end exactly at `to`.
std::string hex(long address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%lXh", address);
    return text;
}

std::string check_8086(const char *com, long to)
{
    std::string out;
    long end = 0x100;
    for (const instruction &ins : disassembly(com, to)) {
        const std::string why = not_8086(ins);
        if (!why.empty())
            out += hex(ins.address) + ": " + ins.text + ": " + why + "\n";
        end = ins.address + static_cast<long>(ins.bytes.size());
    }
    if (end != to)
        out += "the code ends at " + hex(end) + ", not at " + hex(to) + "\n";
    return out;
}

// The size of attributed string s, its terminator included.
long attr_string_size(const char *s)
{
    return attr_walk(s, attr_walk_on, attr_walk_on) - s + 1;
}

struct program {
    const char *name, *com, *elf;
    const char *text;  // the string it draws, as the native tests have it
};

const program STRING_PROGRAMS[] = {
    {"COLCHART", COLCHART_COM, COLCHART_ELF, chart_string.s},
    {"WRITERS", WRITERS_COM, WRITERS_ELF, writer_cases.s},
};

void PrintTo(const program &p, std::ostream *os)
{
    *os << p.name;
}

class CodePart : public ::testing::TestWithParam<program> {};

TEST_P(CodePart, Is8086InstructionsThenTheString)
{
    const program &p = GetParam();
    ASSERT_EQ(symbol(p.elf, "_start"), 0x100) << "the start-up is not first in the file";
    const long text = symbol(p.elf, "program_text");
    ASSERT_GT(text, 0x100) << "no string after the code";
    EXPECT_EQ(check_8086(p.com, text), "");
    // The rest of the file is the very string the native programs draw.
    const std::string file = read_file(p.com);
    EXPECT_EQ(file.substr(static_cast<std::size_t>(text - 0x100)),
              std::string(p.text, static_cast<std::size_t>(attr_string_size(p.text))));
}

INSTANTIATE_TEST_SUITE_P(Dos, CodePart, ::testing::ValuesIn(STRING_PROGRAMS),
                         [](const auto &param_info) { return std::string(param_info.param.name); });

// The check finds what g++ -m16 makes of C++: 386 code.
TEST(CodePart, CheckFindsTheCodeOfA386)
{
    const long end = symbol(PROBE_ELF, "__text_end");
    ASSERT_GT(end, 0x100);
    EXPECT_NE(check_8086(PROBE_COM, end), "");
}

}  // namespace
