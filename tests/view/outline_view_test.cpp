// The outline redraw and its status texts.

#include "view/outline_view.h"

#include "tests/view/view_fixture.h"
#include "view/grid.h"

namespace view_test {
namespace {

TEST(StatusText, FieldsAreRoundedAndRightAligned)
{
    struct Case {
        std::string got, want;
    };
    for (const Case& c : {
             Case{LatitudeStatus(30), "LAT =   30.0"},
             Case{LongitudeStatus(-90), "LON =  -90.0"},
             Case{LatitudeStatus(-5.04f), "LAT =   -5.0"},
             Case{LatitudeStatus(-0.04f), "LAT =    0.0"},
             Case{LongitudeStatus(179.96f), "LON =  180.0"},
             Case{LongitudeStatus(-179.9f), "LON = -179.9"},
             Case{MagnificationStatus(1), "MAG =   1.0x"},
             Case{MagnificationStatus(0.83333f), "MAG =   0.8x"},
             Case{MagnificationStatus(12.345f), "MAG =  12.3x"},
             Case{MagnificationStatus(1234.5f), "MAG = %1234.5x"},
         }) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(StatusText, OrientationPromptIs71CharactersWithArrowGlyphs)
{
    const std::string prompt = OrientationPrompt();
    EXPECT_EQ(prompt.size(), 71u);
    EXPECT_EQ(prompt.substr(0, 7), "use: { ");
    EXPECT_EQ(prompt.substr(7, 7), std::string("\x18 \x19 \x1b \x1a"));
    EXPECT_EQ(prompt.substr(14), " TAB + - } for orientation or press RETURN to show detail");
}

class OutlineView : public ViewTest {
protected:
    OutlineView()
    {
        store.freeMemory = [] { return int64_t{1} << 30; };
        s.gridOn = false;  // the outline view draws the grid anyway
        s.latSpacing = s.lonSpacing = 40;
        Look(30, -90, 0.83333f);
        BuildGridArrays(s);
        BuildMeridianTable(s);
        s.pages = {1, 0};
        screen.SetPages(1, 0);
        // Map lines must never appear in the outline view.
        AddSegment(store.map.Class(LineClass::Country), {{30, -100}, {30, -80}});
    }
};

TEST_F(OutlineView, ShowsGridStatusAndPromptOnTheExchangedPage)
{
    s.view.centreLat = s.view.centreLon = 0;  // recomputed from the matrix
    DrawOutlineView(s, stop);
    EXPECT_EQ(screen.VisiblePage(), 1);
    EXPECT_EQ(screen.ActivePage(), 0);
    EXPECT_NEAR(s.view.centreLat, 30, 0.1);
    EXPECT_NEAR(s.view.centreLon, -90, 0.1);
    EXPECT_TRUE(stop.key.empty());

    screen.SetPages(1, 1);  // look at what is shown
    EXPECT_EQ(TextAt(2, 65, 12), "LAT =   30.0");
    EXPECT_EQ(TextAt(3, 65, 12), "LON =  -90.0");
    EXPECT_EQ(TextAt(4, 65, 12), "MAG =   0.8x");
    EXPECT_EQ(TextAt(25, 1, 71), OrientationPrompt());
    EXPECT_GT(CountAttr(kGridAttr), 200);
    EXPECT_EQ(CountAttr(kCountryAttr), 0);
    EXPECT_GT(CountAttr(kCoastAttr), 500);  // the globe's edge
    EXPECT_EQ(AttrAt(30, -90), kWaterAttr);
}

TEST_F(OutlineView, InsideTheGlobeTheSeaFillsTheWholeWindow)
{
    Look(30, -90, 2);
    DrawOutlineView(s, stop);
    screen.SetPages(1, 1);
    EXPECT_EQ(CountAttr(kCoastAttr), 0);
    EXPECT_EQ(screen.ReadPixel(s.view.halfWidth * 0.99f, -s.view.halfHeight * 0.5f), kWaterAttr);
}

TEST_F(OutlineView, TwistMovesTheCentreThatIsShown)
{
    // The first view of a new installation: twist 10 degrees turns the view
    // about the line of sight before the tilt, so the centre moves off the
    // place the angles were set for.
    Look(30, -90, 0.83333f, 10);
    DrawOutlineView(s, stop);
    screen.SetPages(1, 1);
    EXPECT_EQ(TextAt(2, 65, 12), "LAT =   29.5");
    EXPECT_EQ(TextAt(3, 65, 12), "LON =  -95.7");
}

TEST_F(OutlineView, KeyDuringTheGridEndsItAndIsReported)
{
    backend.Type({"", "a"});  // after the second circle
    DrawOutlineView(s, stop);
    EXPECT_EQ(stop.key, "a");
    EXPECT_EQ(backend.polls, 2);
    screen.SetPages(1, 1);
    EXPECT_EQ(TextAt(2, 65, 5), "LAT =");  // texts are still written
}

}  // namespace
}  // namespace view_test
