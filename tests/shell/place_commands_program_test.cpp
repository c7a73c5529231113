// The place commands driven through the real program's menus: a name
// search that centres the globe, a browser visit that accepts a place, and
// a distance between places chosen in three different ways.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "places/distance.h"
#include "places/index_writer.h"
#include "places/place_index.h"
#include "tests/shell/shell_fixture.h"
#include "view/view_geometry.h"

namespace {

class PlaceProgram : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Name codes of the fixture: 1 Atlantis, 2 Mu.
        NameCodeTable names;
        names.names = {"", "Atlantis", "Mu"};
        IndexEntry country;
        country.kind = 'C';
        country.name = "Port Royal";
        country.code = 1;
        country.area = 10000;
        country.point = LatLonToGlobePoint(30, -90);
        IndexEntry river;
        river.kind = 'R';
        river.name = "Long";
        river.code = 1;
        river.value = 600;
        river.point = LatLonToGlobePoint(28, -93);
        const std::vector<IndexEntry> entries = {Town("Port Royal", 1, 5000, 30, -90),
                                                 Town("Eastport", 1, 800, 30, -85), Town("Mu City", 2, 100, 0, 0),
                                                 river, country};
        const IndexBuild built = BuildIndexFile(entries, names);
        ASSERT_EQ(built.error, "");
        ASSERT_TRUE(WriteBytesToFile(kIndexFileName, built.bytes));
    }

    static IndexEntry Town(const char* name, uint8_t code, int32_t population, float lat, float lon)
    {
        IndexEntry e;
        e.kind = 'T';
        e.name = name;
        e.code = code;
        e.number = population;
        e.point = LatLonToGlobePoint(lat, lon);
        return e;
    }

    // Where a place of the index really lies: its point is whole km.
    static LatLon Stored(float lat, float lon) { return GlobePointToLatLon(LatLonToGlobePoint(lat, lon)); }

    static int ShownKm(LatLon a, LatLon b)
    {
        return static_cast<int>(std::floor(GreatCircleDistance(a.lat, a.lon, b.lat, b.lon).km));
    }
};

// Past the welcome screen into the menu's Find entry.
const std::string kFindByName = "Enter Esc Enter Right Enter";

TEST_F(PlaceProgram, NameSearchCentresTheGlobeOnThePlace)
{
    // The found prompt, then C to the next match.
    auto shown = Shot(kFindByName + " 'port' Enter");
    ASSERT_EQ(shown.status, 0);
    EXPECT_EQ(shown.rows[24], "Found: Eastport, Atlantis   <C>ontinue search; <Enter> to view");
    shown = Shot(kFindByName + " 'port' Enter C");
    EXPECT_EQ(shown.rows[24], "Found: Port Royal, Atlantis   <C>ontinue search; <Enter> to view");

    const auto run = RunKeys(kFindByName + " 'port' Enter C Enter");
    const LatLon royal = Stored(30, -90);
    EXPECT_FLOAT_EQ(run->s.scene.view.centreLat, royal.lat);
    EXPECT_FLOAT_EQ(run->s.scene.view.centreLon, royal.lon);
    EXPECT_FLOAT_EQ(run->s.scene.view.magnification, 3);  // 20, clamped to the map's maximum
    EXPECT_EQ(run->s.motionState, MotionState::Waiting);  // the detailed view has been drawn
    // The island fills the middle of the picture (beside the river that
    // runs through its centre).
    EXPECT_EQ(run->Pixel(290, 145), kLandAttr);
    // The menu opens again where the command left it.
    EXPECT_EQ(run->s.menuId, MenuId::Find);
    EXPECT_EQ(run->s.menuItem, 2);
}

TEST_F(PlaceProgram, BrowserVisitAcceptsAPlace)
{
    const auto page = Shot("Enter Esc Enter Enter Down");
    ASSERT_EQ(page.status, 0);
    EXPECT_NE(page.rows[0].find(" KESTRAN INDEX "), std::string::npos) << page.rows[0];
    const std::string first = "\u2502 Atlantis\u25a0" + std::string(9, ' ') + "\u2502 ";
    const std::string marked = "\u2502\u25baEastport   ";
    EXPECT_EQ(page.rows[1].substr(0, first.size()), first);
    EXPECT_EQ(page.rows[2].substr(0, marked.size()), marked);
    EXPECT_EQ(page.rows[24].substr(0, 18), " Eastport, Atlanti");

    const auto run = RunKeys("Enter Esc Enter Enter Down Enter");
    const LatLon eastport = Stored(30, -85);
    EXPECT_FLOAT_EQ(run->s.scene.view.centreLat, eastport.lat);
    EXPECT_FLOAT_EQ(run->s.scene.view.centreLon, eastport.lon);
    EXPECT_FLOAT_EQ(run->s.scene.view.magnification, 3);
    EXPECT_EQ(run->s.menuItem, 1);
    // Back to the globe with the grid in its own colour again.
    EXPECT_EQ(run->screen.CurrentPalette()[kGridAttr], run->s.classColour[7]);

    // Esc leaves the browser and the picture comes back with the menu.
    const auto left = Shot("Enter Esc Enter Enter Esc");
    EXPECT_EQ(left.rows[24], " FIND:  -Name[ Index  Enter ]   Coordinates");
}

TEST_F(PlaceProgram, DistanceBetweenPlacesChosenThreeWays)
{
    // Special, Distance; Place1 from the index (M: Mu City), Place2 by name.
    const std::string toDistance = "Enter Esc Right Right Right Right Right Enter Right Right Right Enter";
    const std::string twoPlaces = toDistance + " Enter Enter m Enter Right Enter Right Enter 'eastport' Enter Enter";
    auto shown = Shot(twoPlaces);
    ASSERT_EQ(shown.status, 0);
    const int muToEast = ShownKm(Stored(0, 0), Stored(30, -85));
    EXPECT_EQ(shown.rows[0], " Seperation Between Mu City & Eastport is " + std::to_string(muToEast) + " km");
    EXPECT_EQ(shown.rows[24], " Find the Seperation Distance Between [ Place1 & Place2 ]");

    // Place1 again, by coordinates.
    const std::string third =
        twoPlaces + " Left Enter Right Right Enter CtrlY '30' Enter CtrlY '-90' Enter CtrlY 'Royal' Enter";
    shown = Shot(third);
    const int royalToEast = ShownKm({30, -90, 0}, Stored(30, -85));
    EXPECT_EQ(shown.rows[0], " Seperation Between Royal & Eastport is " + std::to_string(royalToEast) + " km");
    EXPECT_GT(royalToEast, 470);
    EXPECT_LT(royalToEast, 490);

    const auto run = RunKeys(third);
    EXPECT_EQ(run->s.distancePlaces[0].name, "Royal");
    EXPECT_FLOAT_EQ(run->s.distancePlaces[0].lat, 30);
    EXPECT_EQ(run->s.distancePlaces[1].name, "Eastport");
    EXPECT_EQ(run->s.menuId, MenuId::Distance);
    EXPECT_EQ(run->s.menuItem, 1);
}

}  // namespace
