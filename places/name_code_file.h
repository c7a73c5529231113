#pragma once
// The text of namecode.1ks: one name per line, an empty line before each
// group. Parsing works on the text so that tests and fuzzing need no file.
//
//   WriteTextToFile("namecode.1ks", WriteNameCodes({{"France", "Spain"}, {"Brazil"}}));

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/name_codes.h"

inline constexpr int kMaxNameCodes = 255;
inline constexpr int kMaxNameGroups = 5;
inline constexpr int kMaxNameLength = 60;
// Every name at its longest with its line end, and the group separators:
// a longer file cannot be a name-code table.
inline constexpr size_t kMaxNameCodeFileBytes = kMaxNameCodes * (kMaxNameLength + 2) + kMaxNameGroups * 2;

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
