/*
 * Extracts the borders between states of one group from their polygon rings. A first pass records
 * which states use each edge; a second walks the rings again and joins consecutive internal edges
 * into lines. Both passes look edges up through KeyOf, so neighbours must store exactly equal
 * coordinates for a border to be found.
 */
#pragma once
// Template part of admin_polygons.h.

#include <map>
#include <utility>

namespace admin_detail {
using EdgeKey = std::pair<std::pair<double, double>, std::pair<double, double>>;
// Puts the smaller end first, because neighbouring rings usually run along a shared edge in
// opposite directions: A to B and B to A give one key.
inline EdgeKey KeyOf(const GeoLatLon& a, const GeoLatLon& b)
{
    std::pair<double, double> p{a.lon, a.lat}, q{b.lon, b.lat};
    return p < q ? EdgeKey{p, q} : EdgeKey{q, p};
}
}  // namespace admin_detail

template <class Wanted>
std::vector<Polyline> InternalBorders(const std::vector<AdminPolygon>& all, Wanted wanted)
{
    using namespace admin_detail;
    // Which states use each edge; an internal edge has exactly two, of one group.
    std::map<EdgeKey, std::vector<size_t>> users;
    for (size_t s = 0; s < all.size(); ++s)
        for (const auto& polygon : all[s].polygons)
            for (const auto& ring : polygon)
                for (size_t i = 0; i + 1 < ring.size(); ++i)
                    if (!(ring[i] == ring[i + 1])) users[KeyOf(ring[i], ring[i + 1])].push_back(s);
    auto internal = [&](const EdgeKey& k) {
        auto it = users.find(k);
        if (it == users.end() || it->second.size() != 2) return false;
        const AdminPolygon& a = all[it->second[0]];
        const AdminPolygon& b = all[it->second[1]];
        // One state using an edge twice also makes two entries, hence the index comparison.
        return it->second[0] != it->second[1] && a.group == b.group && wanted(a);
    };
    std::map<EdgeKey, bool> done;
    std::vector<Polyline> out;
    for (const AdminPolygon& state : all)
        for (const auto& polygon : state.polygons)
            for (const auto& ring : polygon) {
                Polyline run;
                auto flush = [&] {
                    if (run.points.size() > 1) out.push_back(run);
                    run.points.clear();
                };
                for (size_t i = 0; i + 1 < ring.size(); ++i) {
                    EdgeKey k = KeyOf(ring[i], ring[i + 1]);
                    // The second state meets its neighbour's edges already done, so each border
                    // comes out once. In a ring A B C D A with only BC and CD shared, the run is B
                    // C D.
                    if (!internal(k) || done[k]) {
                        flush();
                        continue;
                    }
                    done[k] = true;
                    if (run.points.empty()) run.points.push_back(ring[i]);
                    run.points.push_back(ring[i + 1]);
                }
                flush();
            }
    return out;
}
