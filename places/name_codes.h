#pragma once
// Names of countries and regions by one-byte code, in five groups.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NameCodeTable {
    std::vector<std::string> names{std::string{}};  // index = code; 0 is ""
    std::array<int, 5> groups{};                    // g1..g5

    const std::string& Name(int code) const;  // "" when out of range
};

int GroupBit(const NameCodeTable& table, int code);

inline constexpr char kNameCodeFile[] = "namecode.1ks";
inline constexpr int kMaxNameCodes = 255;
inline constexpr int kMaxNameGroups = 5;
inline constexpr int kMaxNameLength = 60;

// The table a namecode.1ks text describes, or the reason it is refused
// (in `problem`): more than 255 names, more than five separators, a last
// line that is a separator, or a name longer than 60 characters.
struct NameCodeParse {
    std::optional<NameCodeTable> table;
    std::string problem;
};
NameCodeParse ParseNameCodes(std::string_view text);

// The file text for names in groups: each group is written as a separator
// (an empty line) followed by its names, lines ending in CR LF.
std::string WriteNameCodes(const std::vector<std::vector<std::string>>& groups);

struct ProgramState;

// Reads namecode.1ks into s.nameCodes. A missing or invalid file ends the
// program with a message in text mode (exit status 1).
void LoadNameCodes(ProgramState& s);
