/*
 * Builds a short list of names and checks the order the entries are held in and the rank found for
 * a point.
 */
#include "mapdata/place_name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/lat_lon.h"

namespace {

TEST(PlaceNames, PlacesRankByKindThenSizeAndAPointKeepsItsBest)
{
    const GlobePoint a = LatLonToGlobePoint(1, 1), b = LatLonToGlobePoint(2, 2), c = LatLonToGlobePoint(3, 3);
    const PlaceNames names({{a, "Small town", NameKind::Town, 10},
                            {b, "Peak", NameKind::Summit, 4000},
                            {a, "Big town", NameKind::Town, 5000},
                            {c, "Capital", NameKind::Capital, 20},
                            {c, "", NameKind::Capital, 99}});
    ASSERT_EQ(names.Entries().size(), 4u);  // a name without letters is dropped
    std::vector<std::string> order;
    for (const auto& e : names.Entries()) order.emplace_back(names.Text(e));
    EXPECT_EQ(order, (std::vector<std::string>{"Capital", "Peak", "Big town", "Small town"}));
    // Two towns share this point, at places 2 and 3 of the order (Capital 0, Peak 1, Big town 2,
    // Small town 3), and the better one is reported.
    EXPECT_EQ(names.RankAt(a), 2u);
    EXPECT_EQ(names.RankAt(c), 0u);
    EXPECT_FALSE(names.RankAt(LatLonToGlobePoint(4, 4)));
}

}  // namespace
