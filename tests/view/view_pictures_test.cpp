// Whole pictures of a realistic map: land, lakes and sea must come out
// where a person expects them. The pictures are also written as PNGs into
// view-pictures/ under the test's working directory, for looking at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "screen/headless/png_writer.h"
#include "tests/view/world_scene.h"
#include "view/coast_fill.h"
#include "view/key_stop.h"
#include "view/outline_view.h"

namespace {

using synthetic::Blob;
using world_scene::Scene;

// Writes the page just drawn: the active one, or after an outline view
// (which exchanges the pages) the visible one.
void Save(Scene& scene, const std::string& name, bool shown = false)
{
    std::filesystem::create_directories("view-pictures");
    const int page = shown ? scene.screen.VisiblePage() : scene.screen.ActivePage();
    scene.screen.SetPages(page, page);
    EXPECT_TRUE(WriteScreenPng("view-pictures/" + name + ".png", scene.screen));
}

// Fraction of the visible sample points whose pixel is not of the wrong
// fill colour (lines and the grid may cross a sample); samples near the
// limb or off the window do not count.
struct Tally {
    int seen = 0, wrong = 0;
    double Fraction() const { return seen ? 1 - static_cast<double>(wrong) / seen : 1; }
};

void Sample(Scene& scene, synthetic::LatLonD p, int expected, Tally& t)
{
    const ViewPoint v =
        ToView(scene.s.matrix, LatLonToGlobePoint(static_cast<float>(p.lat), static_cast<float>(p.lon)));
    if (v.depth < 1500) return;
    const int a = scene.screen.ReadPixel(v.screenX, v.screenY);
    if (a < 0) return;
    ++t.seen;
    t.wrong += a == (expected == kLandAttr ? kWaterAttr : kLandAttr);
}

struct Expectation {
    Tally land, sea, lakes;
};

Expectation Check(Scene& scene)
{
    Expectation e;
    const synthetic::Generator& g = scene.generator;
    for (const Blob& c : g.Continents()) {
        for (int k = 0; k < 24; ++k) Sample(scene, c.At(k * 0.2618, 0.88), kLandAttr, e.land);
    }
    for (const auto& p : g.SeaPoints()) Sample(scene, p, kWaterAttr, e.sea);
    for (const Blob& l : g.Lakes()) {
        // Only lakes several pixels across; between shore and island.
        if (l.radiusDeg * 111 * scene.s.view.magnification < 150) continue;
        for (int k = 0; k < 12; ++k) Sample(scene, l.At(k * 0.5236, 0.7), kWaterAttr, e.lakes);
    }
    return e;
}

TEST(ViewPictures, GeneratedWorldHasLandLakesAndSeaInPlace)
{
    auto scene = std::make_unique<Scene>(100, false);
    scene->DetailedFrame();
    Expectation e = Check(*scene);
    EXPECT_GT(e.land.seen, 20);
    EXPECT_GT(e.sea.seen, 10);
    EXPECT_GT(e.land.Fraction(), 0.95);
    EXPECT_GT(e.sea.Fraction(), 0.95);
    Save(*scene, "generated-first-view");

    scene->FirstView();
    KeyStop stop;
    DrawOutlineView(scene->s, stop);
    Save(*scene, "generated-outline-view", true);

    // Zoomed in on a continent so that its lakes are large.
    const Blob& land = scene->generator.Continents().front();
    scene->Look(static_cast<float>(land.centre.lat), static_cast<float>(land.centre.lon), 2.5f);
    scene->DetailedFrame();
    e = Check(*scene);
    EXPECT_GT(e.land.Fraction(), 0.95);
    EXPECT_GT(e.lakes.seen, 5);
    EXPECT_GT(e.lakes.Fraction(), 0.95);
    Save(*scene, "generated-zoomed");
}

// The land test looks only at the coast steps of the point's longitude
// band: on the committed maps it must answer as the walk over every coast
// step does, on the bands' edges, near the poles and anywhere between.
TEST(ViewPictures, IndexedLandTestAnswersAsTheWalkOverEveryCoast)
{
    for (const char* name : {"world50a.ks1", "europe.ks1"}) {
        if (!std::filesystem::exists(world_scene::MapPath(name))) GTEST_SKIP() << "no data/" << name;
        auto scene = std::make_unique<Scene>(100, true, name);
        ASSERT_EQ(scene->source, name);
        MapData walked = scene->store.map;
        ASSERT_FALSE(walked.index.coastBands.empty());
        walked.index.coastBands.clear();
        std::vector<GlobePoint> points;
        for (float lat = -89.7f; lat < 90; lat += 3.1f)
            for (float lon = -179.9f; lon < 180; lon += 6.7f) points.push_back(LatLonToGlobePoint(lat, lon));
        for (int k = 0; k < kCoastBands; k += 7) {
            const float lon = -180 + 360.0f * static_cast<float>(k) / kCoastBands;
            for (const float lat : {-89.9f, -60.0f, 0.0f, 45.0f, 52.5f, 89.9f})
                points.push_back(LatLonToGlobePoint(lat, lon));
        }
        int land = 0;
        for (const GlobePoint p : points) {
            const bool expected = MapPointIsLand(walked, p);
            land += expected;
            EXPECT_EQ(MapPointIsLand(scene->store.map, p), expected) << name << " " << p.x << " " << p.y << " " << p.z;
        }
        EXPECT_GT(land, 50) << name;
    }
}

TEST(ViewPictures, WorldMapPictures)
{
    if (!std::filesystem::exists(world_scene::WorldMapPath())) GTEST_SKIP() << "no data/world50a.ks1";
    auto scene = std::make_unique<Scene>(100, true);
    ASSERT_EQ(scene->source, "world50a.ks1");
    scene->DetailedFrame();
    // The first view is centred on the Gulf of Mexico's north shore: the
    // centre of the United States is land, the Atlantic is water.
    // The fill colour around a place: land or water, whichever holds more
    // of the 7 x 7 pixels there (lines and marks cross many places).
    auto attrAt = [&](float lat, float lon) {
        const ViewPoint v = ToView(scene->s.matrix, LatLonToGlobePoint(lat, lon));
        const Screen& screen = scene->screen;
        const float px = screen.WorldToPixel(v.screenX, Axis::X), py = screen.WorldToPixel(v.screenY, Axis::Y);
        int land = 0, water = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const int a =
                    screen.ReadPixel(screen.PixelToWorld(px + dx, Axis::X), screen.PixelToWorld(py + dy, Axis::Y));
                land += a == kLandAttr;
                water += a == kWaterAttr;
            }
        }
        return land > water ? kLandAttr : water > land ? kWaterAttr : -1;
    };
    EXPECT_EQ(attrAt(38, -98), kLandAttr);
    EXPECT_EQ(attrAt(30, -50), kWaterAttr);
    EXPECT_EQ(attrAt(-10, -60), kLandAttr);  // Amazon basin
    EXPECT_EQ(attrAt(60, -86), kWaterAttr);  // Hudson Bay
    Save(*scene, "world-first-view");

    scene->FirstView();
    KeyStop stop;
    DrawOutlineView(scene->s, stop);
    Save(*scene, "world-outline-view", true);

    scene->store.map.maxMagnification = std::max(scene->store.map.maxMagnification, 8.0f);
    scene->Look(44, -84, 4);  // the Great Lakes
    scene->DetailedFrame();
    EXPECT_EQ(attrAt(40, -86), kLandAttr);         // Indiana
    EXPECT_EQ(attrAt(44, -87), kWaterAttr);        // Lake Michigan
    EXPECT_EQ(attrAt(47.5f, -87.5f), kWaterAttr);  // Lake Superior
    EXPECT_EQ(attrAt(38, -72), kWaterAttr);        // the Atlantic
    Save(*scene, "world-zoomed-great-lakes");
    scene->Look(42, 12, 3);  // the Mediterranean
    scene->DetailedFrame();
    EXPECT_EQ(attrAt(35, 18), kWaterAttr);  // Ionian Sea
    EXPECT_EQ(attrAt(43, 34), kWaterAttr);  // Black Sea
    EXPECT_EQ(attrAt(46, 24), kLandAttr);   // Romania
    EXPECT_EQ(attrAt(27, 10), kLandAttr);   // Sahara
    Save(*scene, "world-zoomed-mediterranean");
}

}  // namespace
