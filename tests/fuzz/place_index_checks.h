#pragma once
// What the place index reader promises for any bytes at all, checked the
// way the index browser and the name search use it: every page listed,
// every letter's scan range searched, every cross-reference followed, and
// the same bytes taken for a name table.
// Shared by the libFuzzer target and the unit test that replays every
// input that ever made the target fail.

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "places/name_codes.h"
#include "places/name_table.h"
#include "places/place_index.h"

namespace fuzz_places {

inline void Check(bool promise)
{
    if (!promise) std::abort();
}

inline const NameCodeTable& Names()
{
    static const NameCodeTable names = [] {
        NameCodeTable t;
        t.names = {"", "France", "Spain", "Brazil", "Chile", "Europe"};
        t.groups = {1, 3, 5, 6, 6};
        return t;
    }();
    return names;
}

inline void CheckPlace(IndexFile& file, Place& place)
{
    Check(file.Position() >= 1 && file.Position() <= file.Size() + 1);
    // The longest name: a table name and its mark, or 20 + ", " + 19.
    Check(place.name.size() <= 61);
    Check(place.kind != PlaceKind::None || place.name.empty());
    ViewTarget target{{1, 2, 3}, -1, -1};
    if (PlaceTarget(place, target)) {
        Check(std::isfinite(target.magnification) && target.magnification >= 0);
    } else {
        Check(target.magnification == -1);
    }

    const int64_t before = file.Position();
    Place followed = place;
    FollowCrossReference(file, Names(), followed);
    Check(file.Position() == before);
}

// A folder of its own for the index file the checks read, made once per
// process and removed at its end.
class IndexFolder {
public:
    IndexFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestran-index-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~IndexFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Write(std::span<const uint8_t> data) const
    {
        const std::string path = (dir_ / kIndexFileName).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return path;
    }

private:
    std::filesystem::path dir_;
};

// The bytes go through the file and the reading the program uses.
inline void PlaceIndex(std::span<const uint8_t> data)
{
    static const IndexFolder folder;
    IndexFile file = IndexFile::Open(folder.Write(data));
    Check(file.Size() == static_cast<int64_t>(data.size()));
    const IndexHeader header = ReadIndexHeader(file);

    // Every page as the browser lists it.
    Place place;
    for (int page = 0; page < kIndexPages; ++page) {
        file.SetPosition(PageStart(header, page));
        for (int i = 0; i < kEntriesPerPage; ++i) {
            ReadPlace(file, Names(), place);
            CheckPlace(file, place);
            // Past the end every further entry reads the same way.
            if (file.AtEnd()) break;
        }
    }
    // Every letter's range as the search scans it.
    for (int letter = 0; letter < 26; ++letter) {
        const int page = header.letterStart[letter] / kEntriesPerPage;
        file.SetPosition(PageStart(header, page));
        const int count = header.letterStart[letter + 1] - kEntriesPerPage * page;
        for (int i = 0; i < count && !file.AtEnd(); ++i) {
            const int64_t before = file.Position();
            ReadPlace(file, Names(), place);
            Check(file.Position() > before);  // every read moves on
            CheckPlace(file, place);
        }
    }
    // The same bytes read as a name table.
    if (const auto aliases = ParseNameTable(data))
        for (const NameAlias& a : *aliases) Check(a.name.size() <= kMaxAliasLength);
}

}  // namespace fuzz_places
