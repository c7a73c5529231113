#pragma once
// What the place index reader promises for any bytes at all, checked the
// way the index browser and the name search use it: every page listed,
// every letter's scan range searched, every cross-reference followed.
// Shared by the libFuzzer target and the unit test that replays every
// input that ever made the target fail.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "places/name_codes.h"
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

inline void PlaceIndex(std::span<const uint8_t> data)
{
    IndexFile file(std::vector<uint8_t>(data.begin(), data.end()));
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
}

}  // namespace fuzz_places
