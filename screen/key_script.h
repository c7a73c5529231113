#pragma once
// Scripted keyboard input for headless runs: a line of tokens such as
//   Enter Down 'new york' wait:500 snap:after.png F10
// turned into the steps the headless backend plays back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptStep {
    enum class Kind { Key, Wait, Snap };
    Kind kind = Kind::Key;
    std::string key;      // Key: the key string in ReadKey form
    int64_t waitMs = 0;   // Wait: virtual milliseconds
    std::string file;     // Snap: PNG file to write
    bool operator==(const ScriptStep&) const = default;
};

// The key string of a key name (Enter, PgDn, F7, CtrlQ, Space ...), or
// nothing for an unknown name.
std::optional<std::string> NamedKey(std::string_view name);

// Tokens are separated by spaces: key names, single printable characters,
// 'quoted text' typed character by character, wait:MS and snap:FILE.
// On a malformed token returns nothing and says why in `error`.
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text,
                                                      std::string& error);
