/*
 * Turns rows of land stretches into a compact byte string and back. LandStretches finds the
 * stretches in a water mask, WriteLandRecord stores each as two small differences, and
 * ReadLandRecord adds them up again to absolute minutes. Writer and reader each keep a running
 * `next`, and the two must advance it in the same way.
 */
#include "tools/databuild/land_record.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kMagic = "KLAND1";

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
void PutNumber(std::vector<uint8_t>& out, uint32_t v)
{
    while (v >= 0x80) {
        out.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(uint8_t(v));
}

struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    bool Number(uint32_t& v)
    {
        v = 0;
        // Shifts 0 to 28 allow five bytes; a number still going on after the fifth is refused.
        for (int shift = 0; shift < 32; shift += 7) {
            if (at >= bytes.size()) return false;
            const uint8_t b = bytes[at++];
            v |= uint32_t(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
};

}  // namespace

// Both ends are inclusive: water 1,0,0,1,0 gives {1,2} and {4,4}.
std::vector<LandStretch> LandStretches(const std::vector<bool>& water)
{
    std::vector<LandStretch> out;
    for (int i = 0, n = int(water.size()); i < n;) {
        if (water[size_t(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && !water[size_t(j + 1)]) ++j;
        out.push_back({i, j});
        i = j + 1;
    }
    return out;
}

std::vector<uint8_t> WriteLandRecord(const LandRows& rows)
{
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    PutNumber(out, uint32_t(rows.size()));
    for (const auto& row : rows) {
        PutNumber(out, uint32_t(row.size()));
        int next = 0;  // the first minute after the stretch before
        // Stretches must ascend without overlapping, or the unsigned differences wrap. {1,2} and
        // {4,4} are written as 1,1 and 1,0.
        for (const LandStretch& s : row) {
            PutNumber(out, uint32_t(s.first - next));
            PutNumber(out, uint32_t(s.last - s.first));
            next = s.last + 1;
        }
    }
    return out;
}

std::optional<LandRows> ReadLandRecord(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return {};
    Reader r{bytes, kMagic.size()};
    // No row or stretch can outnumber the bytes left.
    uint32_t rowCount = 0;
    if (!r.Number(rowCount) || rowCount > bytes.size()) return {};
    LandRows rows(rowCount);
    for (auto& row : rows) {
        uint32_t count = 0;
        if (!r.Number(count) || count > bytes.size()) return {};
        // 64 bits, so that two 32-bit numbers from the bytes cannot overflow the sum before its
        // range is checked.
        int64_t next = 0;
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t gap = 0, extra = 0;
            if (!r.Number(gap) || !r.Number(extra)) return {};
            const int64_t first = next + gap, last = first + extra;
            if (last > 21600) return {};
            row.push_back({int(first), int(last)});
            next = last + 1;
        }
    }
    // Bytes left over after the last row make the record invalid.
    if (r.at != bytes.size()) return {};
    return rows;
}
