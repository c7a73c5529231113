// kestran-manual: writes a manual page from its template, filling in the
// synopsis, the options, the keys and the exit statuses from the tables the
// programs' own --help and help screen are made from.
//   kestran-manual PROGRAM TEMPLATE OUTPUT
// A line of the template that is @SYNOPSIS@, @OPTIONS@, @KEYS@ or
// @EXIT STATUS@ is replaced by that part; the rest is copied.

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/program_help.h"

namespace {

// Text as roff reads it literally: minus signs, backslashes, and no
// request at the start of a line.
std::string Roff(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// A phrase as a sentence of its own.
std::string Sentence(std::string_view text)
{
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    if (!out.empty() && out.back() != '.') out += '.';
    return out;
}

bool IsOption(std::string_view names) { return names.starts_with("-"); }

std::string Synopsis(const ProgramHelp& help)
{
    std::string out = ".B " + Roff(help.name) + "\n";
    for (const OptionHelp& option : help.options) {
        if (!option.inSynopsis) continue;
        if (!IsOption(option.names)) {
            out += ".RI [ " + Roff(option.names) + " ]\n";
        } else if (option.value.empty()) {
            out += ".RB [ " + Roff(option.names) + " ]\n";
        } else {
            out += ".RB [ " + Roff(option.names) + "\n.IR " + Roff(option.value) + " ]\n";
        }
    }
    return out;
}

std::string Options(const ProgramHelp& help)
{
    std::string out;
    for (const OptionHelp& option : help.options) {
        out += ".TP\n";
        if (!IsOption(option.names))
            out += ".I " + Roff(option.names) + "\n";
        else if (option.value.empty())
            out += ".B \"" + Roff(option.names) + "\"\n";
        else
            out += ".BI \"" + Roff(option.names) + " \" " + Roff(option.value) + "\n";
        out += Roff(option.does) + "\n";
    }
    return out;
}

std::string Keys()
{
    std::string out;
    bool first = true;
    KeyGroup group{};
    for (const KeyHelp& key : KeyHelpTable()) {
        if (first || key.group != group) out += ".SS " + Roff(KeyGroupTitle(key.group)) + "\n";
        first = false;
        group = key.group;
        out += ".TP\n.B \"" + Roff(key.keys) + "\"\n" + Roff(Sentence(key.does));
        if (!key.more.empty()) out += " " + Roff(Sentence(key.more));
        out += "\n";
    }
    return out;
}

std::string ExitStatuses(const ProgramHelp& help)
{
    std::string out;
    for (const ExitStatusHelp& exit : help.exits)
        out += ".TP\n.B \"" + Roff(exit.status) + "\"\n" + Roff(Sentence(exit.when)) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: kestran-manual PROGRAM TEMPLATE OUTPUT\n";
        return 2;
    }
    const std::string_view program = argv[1];
    const ProgramHelp& help = program == ShotHelp().name ? ShotHelp() : ViewerHelp();
    if (program != help.name) {
        std::cerr << "kestran-manual: no program " << program << "\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "kestran-manual: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        if (line == "@SYNOPSIS@")
            page << Synopsis(help);
        else if (line == "@OPTIONS@")
            page << Options(help);
        else if (line == "@KEYS@")
            page << Keys();
        else if (line == "@EXIT STATUS@")
            page << ExitStatuses(help);
        else
            page << line << "\n";
    }
    std::ofstream out(argv[3]);
    out << page.str();
    if (!out.flush()) {
        std::cerr << "kestran-manual: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
