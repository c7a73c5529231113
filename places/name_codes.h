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

class Screen;

// Reads namecode.1ks. A missing or invalid file ends the program with a
// message in text mode on `screen` (exit status 1).
NameCodeTable LoadNameCodes(Screen& screen);
