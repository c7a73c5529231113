// The box a map is shown by when it is chosen while the view looks
// elsewhere.

#include "view/map_box.h"

#include <gtest/gtest.h>

#include "view/view_geometry.h"

namespace {

void AddLine(MapData& map, LineClass c, std::initializer_list<std::pair<float, float>> latLons)
{
    PolylineSet& set = map.Class(c);
    for (const auto& [lat, lon] : latLons) set.points.push_back(LatLonToGlobePoint(lat, lon));
    set.segmentLength.push_back(static_cast<int16_t>(latLons.size()));
    ++set.segmentCount;
}

TEST(MapBox, BordersAndRiversMakeTheBoxAndItMayCrossTheDateLine)
{
    MapData map;
    AddLine(map, LineClass::CoastC, {{-80, -170}, {80, 10}, {0, 120}});  // coarse coasts round the globe
    AddLine(map, LineClass::Country, {{-40, 150}, {-10, 178.5f}});
    AddLine(map, LineClass::River, {{-20, -175.5f}, {-30, 160}});
    const MapBox box = FindMapBox(map);
    ASSERT_FALSE(box.empty);
    EXPECT_NEAR(box.latMin, -40, 0.1);
    EXPECT_NEAR(box.latMax, -10, 0.1);
    // Longitudes to the degree.
    EXPECT_NEAR(box.lonWest, 150, 1);
    EXPECT_NEAR(box.lonEast, -175, 1);
    for (const auto& [lat, lon, held] : {std::tuple{-25.0f, 170.0f, true},
                                         {-25.0f, -176.0f, true},
                                         {-25.0f, -170.0f, false},
                                         {-25.0f, 140.0f, false},
                                         {0.0f, 170.0f, false}})
        EXPECT_EQ(BoxHolds(box, lat, lon), held) << lat << " " << lon;

    // Shown about its middle, across the date line, and whole.
    const BoxView view = ViewShowingBox(box, 1.3175676f);
    EXPECT_NEAR(view.lat, -25, 0.1);
    EXPECT_NEAR(view.lon, 167.5, 1);
    EXPECT_GT(view.magnification, 2);
    EXPECT_LT(view.magnification, 4);

    // Without borders and rivers the coasts make it; round the globe it
    // holds every point and shows the whole globe.
    map.Class(LineClass::Country) = {};
    map.Class(LineClass::River) = {};
    AddLine(map, LineClass::CoastC, {{10, -100}, {10, -50}, {10, 60}, {10, 170}});
    const MapBox world = FindMapBox(map);
    EXPECT_TRUE(BoxHolds(world, 30, -90));
    EXPECT_NEAR(ViewShowingBox(world, 1.3175676f).magnification, 0.9, 1e-3);
    EXPECT_FALSE(BoxHolds(FindMapBox(MapData{}), 0, 0));
}

}  // namespace
