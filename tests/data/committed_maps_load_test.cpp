// Every committed map goes through the program's loader in a folder holding
// all of data/, as the viewer would load it from there.

#include <algorithm>
#include <filesystem>

#include "mapdata/map_loader.h"
#include "tests/mapdata/mapdata_fixture.h"

namespace fs = std::filesystem;

TEST_F(MapDataTest, EveryCommittedMapLoadsWithItsWaterSetAndMarks)
{
    const fs::path data = fs::path(KESTRAN_SOURCE_DIR) / "data";
    std::vector<std::string> maps;
    for (const auto& e : fs::directory_iterator(data)) {
        fs::copy_file(e.path(), e.path().filename());
        if (e.path().extension() == ".ks1") maps.push_back(e.path().filename().string());
    }
    std::sort(maps.begin(), maps.end());
    ASSERT_GE(maps.size(), 7u);
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        ASSERT_EQ(LoadMap(screen, state, name, 0), kLoadOk);
        EXPECT_GT(state.map.Class(LineClass::CoastA).segmentCount, 0);
        EXPECT_GE(state.map.maxMagnification, 10.0f);
        EXPECT_EQ(state.water.spacing, 0.5f);
        EXPECT_GT(state.features.cityClusterCount, 0);
        EXPECT_GT(state.features.mountainCount, 0);
    }
    // No warning about a missing water file was waiting for a key.
    EXPECT_TRUE(backend.toneHz.empty());
}
