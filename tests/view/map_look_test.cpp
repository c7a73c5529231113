// How the real maps look where a person notices: no specks of coast
// colour left on land by lakes too small to show, and a regional map that
// beyond its box shows what the world map shows there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/view/world_scene.h"

namespace {

using world_scene::Scene;

std::vector<int> PagePixels(const Screen& screen)
{
    std::vector<int> pixels(static_cast<size_t>(Screen::kWidth) * Screen::kHeight);
    const Screen::Surface& page = screen.PagePixels(screen.ActivePage());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = page[i];
    return pixels;
}

// Groups of at most `largest` coast-coloured pixels (touching by side or
// corner) of which no pixel has a water pixel among its eight neighbours:
// the shore of something too small to show, left as a dot on land.
int CountSpecks(const std::vector<int>& pixels, int largest)
{
    constexpr int w = Screen::kWidth, h = Screen::kHeight;
    std::vector<bool> seen(pixels.size(), false);
    int specks = 0;
    for (int start = 0; start < w * h; ++start) {
        if (seen[static_cast<size_t>(start)] || pixels[static_cast<size_t>(start)] != kCoastAttr) continue;
        std::vector<int> group{start};
        seen[static_cast<size_t>(start)] = true;
        bool wet = false;
        for (size_t k = 0; k < group.size(); ++k) {
            const int x = group[k] % w, y = group[k] / w;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const auto n = static_cast<size_t>(ny * w + nx);
                    wet = wet || pixels[n] == kWaterAttr;
                    if (pixels[n] == kCoastAttr && !seen[n]) {
                        seen[n] = true;
                        group.push_back(static_cast<int>(n));
                    }
                }
            }
        }
        specks += static_cast<int>(!wet && group.size() <= static_cast<size_t>(largest));
    }
    return specks;
}

TEST(MapLook, SpeckCounterFindsOnlyDryDotsOfCoast)
{
    std::vector<int> pixels(static_cast<size_t>(Screen::kWidth) * Screen::kHeight, kLandAttr);
    auto set = [&](int x, int y, int a) { pixels[static_cast<size_t>(y * Screen::kWidth + x)] = a; };
    set(10, 10, kCoastAttr);                               // a dot on land: a speck
    for (int x = 20; x < 24; ++x) set(x, 20, kCoastAttr);  // four in a row: still one
    for (int x = 40; x < 45; ++x) set(x, 40, kCoastAttr);  // five: a shore, not a speck
    set(60, 60, kCoastAttr);                               // a dot beside water is a shore pixel
    set(61, 61, kWaterAttr);
    set(80, 80, kCoastAttr);  // corner neighbours make one group
    set(81, 81, kCoastAttr);
    EXPECT_EQ(CountSpecks(pixels, 4), 3);
}

TEST(MapLook, WorldFirstViewHasFewSpecksOnLand)
{
    if (!std::filesystem::exists(world_scene::WorldMapPath())) GTEST_SKIP() << "no data/world50a.ks1";
    auto scene = std::make_unique<Scene>(100, true);
    scene->DetailedFrame();
    const int specks = CountSpecks(PagePixels(scene->screen), 4);
    RecordProperty("specks", specks);
    EXPECT_LE(specks, 30);
}

// Well beyond a regional map's box the globe shows the world map: the
// same coasts, borders, rivers and marks, but for a few pixels where a
// line's rounding differs.
TEST(MapLook, BeyondItsBoxARegionalMapShowsTheWorldMap)
{
    struct Far {
        const char* map;
        float lat, lon;  // the centre of a view at magnification 3
    };
    const Far views[] = {
        {"europe.ks1", 36, 138},   {"europe.ks1", 39, -98},     // Japan, the United States
        {"namerica.ks1", 5, 20},   {"namerica.ks1", -15, -55},  // Central Africa, Brazil
        {"samerica.ks1", 39, -98}, {"samerica.ks1", 48, 10},    // the United States, Central Europe
        {"africa.ks1", 36, 138},   {"africa.ks1", 39, -98},
        {"asia.ks1", -15, -55},    {"asia.ks1", 10, -5},  // West Africa
        {"oceania.ks1", 5, 20},    {"oceania.ks1", 39, -98},
    };
    if (!std::filesystem::exists(world_scene::WorldMapPath())) GTEST_SKIP() << "no data/world50a.ks1";
    auto world = std::make_unique<Scene>(100, true);
    int most = 0;
    for (const Far& v : views) {
        SCOPED_TRACE(std::string(v.map) + " at " + std::to_string(v.lat) + ", " + std::to_string(v.lon));
        auto regional = std::make_unique<Scene>(100, true, v.map);
        ASSERT_EQ(regional->source, v.map);
        for (Scene* scene : {world.get(), regional.get()}) {
            scene->Look(v.lat, v.lon, 3);
            scene->DetailedFrame();
        }
        const std::vector<int> a = PagePixels(world->screen), b = PagePixels(regional->screen);
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        EXPECT_LE(differ, static_cast<int>(a.size() / 100));
        most = std::max(most, differ);
    }
    RecordProperty("most differing pixels", most);
}

}  // namespace
