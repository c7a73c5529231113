#include "places/name_codes.h"

const std::string& NameCodeTable::Name(int code) const
{
    static const std::string empty;
    if (code < 0 || code >= static_cast<int>(names.size()))
        return empty;
    return names[code];
}

int GroupBit(const NameCodeTable& table, int code)
{
    const auto& g = table.groups;
    if (code == 0) return 0;
    if (code >= 1 && code <= g[1] - 1) return 1;
    if (code >= g[1] && code <= g[2] - 1) return 2;
    if (code >= g[2] && code <= g[3] - 1) return 4;
    if (code >= g[3] && code <= g[4] - 1) return 8;
    if (code >= g[4]) return 16;
    return 0;
}
