#pragma once
// The command lines of kestran and kestran-shot, described once: the usage
// text they print for --help and their manual pages (tools/manual) are made
// from these tables, and the keys from shell/key_help.h.

#include <span>
#include <string>
#include <string_view>

#include "shell/key_help.h"

struct OptionHelp {
    std::string_view names;  // "--utc", "-h, --help", or a word such as "MAPFILE"
    std::string_view value;  // the option's argument ("" for none)
    std::string_view does;   // whole sentences
    bool inSynopsis;         // shown in the usage line
};

struct ExitStatusHelp {
    std::string_view status;  // "0", "2", or words
    std::string_view when;
};

struct ProgramHelp {
    std::string_view name;
    std::string_view summary;  // what the program does, for --help
    std::span<const OptionHelp> options;
    std::span<const ExitStatusHelp> exits;
    std::span<const KeyGroup> keyGroups;  // the keys --help lists
};

const ProgramHelp& ViewerHelp();
const ProgramHelp& ShotHelp();

// The text --help prints: the usage line, the summary, the options, the
// keys of its groups and the exit statuses.
std::string UsageText(const ProgramHelp& help);

// The usage line alone and where to learn more, for a refused command line.
std::string ShortUsageText(const ProgramHelp& help);
