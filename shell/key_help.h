#pragma once
// The keys and the mouse, described once: the help screen (F1), the usage
// text of kestran and the manual pages are all made from this table, so
// they name the same keys.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct HelpRow;

enum class KeyGroup { Globe, Mouse, MenuBar, Prompts, IndexBrowser, Window };

struct KeyHelp {
    KeyGroup group;
    std::string_view keys;  // the keys or mouse actions, as the help screen names them
    std::string_view does;  // what they do, in a few words; several keys take their meanings in order
    std::string_view more;  // sentences the manual page adds ("" for none)
};

std::span<const KeyHelp> KeyHelpTable();
std::string_view KeyGroupTitle(KeyGroup group);

// The help screen: a title row, then each group's heading and its keys, two
// to a row where both are short.
std::vector<HelpRow> HelpScreenRows();

// The rows of those groups alone, as the help screen lays them out.
std::vector<std::string> KeyHelpLines(std::span<const KeyGroup> groups);
