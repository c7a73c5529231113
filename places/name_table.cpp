/*
 * Converts the alias list to and from its byte layout and loads it from the data folder. Writer
 * and parser must change together, since both rely on the same order: title, count, then target,
 * length and text for each name. Loading hands the file's bytes to the parser, so an unreadable
 * file and one with a wrong title give the same empty result.
 */
#include "places/name_table.h"

#include <algorithm>
#include <cstring>

#include "mapdata/byte_reader.h"
#include "mapdata/data_file.h"

namespace {

// clang-format off
constexpr char kTitle[22] = {'K', 'E', 'S', 'T', 'R', 'A', 'N', ' ', 'N', 'A', 'M',
                             'E', ' ', 'T', 'A', 'B', 'L', 'E', '\r', '\n', 0x1A, 0};
// clang-format on

}  // namespace

std::vector<uint8_t> WriteNameTable(const std::vector<NameAlias>& aliases)
{
    ByteWriter w;
    for (const char c : kTitle) w.U8(static_cast<uint8_t>(c));
    w.I32(static_cast<int32_t>(aliases.size()));
    for (const NameAlias& a : aliases) {
        // Clipping keeps the length within the limit above which the parser stops reading.
        const size_t length = std::min(a.name.size(), kMaxAliasLength);
        w.I32(a.target);
        w.U8(static_cast<uint8_t>(length));
        for (size_t i = 0; i < length; ++i) w.U8(static_cast<uint8_t>(a.name[i]));
    }
    return w.Take();
}

std::optional<std::vector<NameAlias>> ParseNameTable(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kNameTableHeaderBytes || std::memcmp(bytes.data(), kTitle, sizeof kTitle) != 0)
        return std::nullopt;
    std::vector<NameAlias> out;
    ByteReader r(bytes);
    r.Skip(sizeof kTitle);
    int32_t count = 0;
    r.ReadI32(count);
    // The count is only an upper bound: a negative one runs no pass, and one too large ends at the
    // first name that does not fit.
    for (int32_t i = 0; i < count; ++i) {
        NameAlias a;
        uint8_t length = 0;
        if (!r.ReadI32(a.target) || !r.ReadU8(length) || length > kMaxAliasLength || !r.Has(length)) break;
        a.name.assign(reinterpret_cast<const char*>(bytes.data() + r.Position()), length);
        r.Skip(length);
        out.push_back(std::move(a));
    }
    return out;
}

std::optional<std::vector<NameAlias>> LoadNameTable()
{
    const DataFileContents file = ReadDataFile(kNameTableFileName, kMaxNameTableBytes);
    if (file.status != DataFileStatus::Read) return std::nullopt;
    return ParseNameTable(file.bytes);
}
