/*
 * Tests choosing a place in the index browser by calling the commands directly, without the menus
 * around them. Each test writes an index file, queues the keys in the backend and then makes the
 * call, which reads them as if typed ahead. The program state and the screen belong to the fixture
 * and carry over from one call to the next within a test, so a later step may depend on what an
 * earlier one left.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "places/index_browser.h"
#include "screen/keys.h"
#include "shell/place_commands.h"
#include "tests/shell/place_commands_fixture.h"

namespace {

class BrowseCommandTest : public PlaceCommandsTest {};

TEST_F(BrowseCommandTest, EnterAcceptsTheEntryUnderTheMarker)
{
    WriteIndex(BrowserIndex());
    // Starts away from 20, so that the value checked below must come from the accepted entry.
    state.scene.view.magnification = 1;
    backend.keys = {KeyDown, KeyDown, KeyEnter};  // typed ahead
    const auto accepted = ChooseFromIndex(state);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->place.name, "B002");
    EXPECT_EQ(accepted->target.point, LatLonToGlobePoint(1, 0.2f));
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 20);
    EXPECT_EQ(state.lastKey, KeyEnter);
    EXPECT_EQ(Row(25), " ... just a moment");

    // The same 20 is now cut to the map's limit of 3. The letter m moves the marker to the first
    // name under M.
    state.store.map.maxMagnification = 3;
    backend.keys = {"m", KeyEnter};
    const auto clamped = ChooseFromIndex(state);
    ASSERT_TRUE(clamped.has_value());
    EXPECT_EQ(clamped->place.name, "M000");
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 3);

    backend.keys = {KeyEsc};
    EXPECT_FALSE(ChooseFromIndex(state).has_value());
}

TEST_F(BrowseCommandTest, CrossReferenceIsAcceptedAsItsTarget)
{
    // Built by hand to get a magnification of 0.
    IndexEntry zero;
    zero.kind = 'O';
    zero.name = "Kzero";
    zero.tenths = 0;
    zero.point = LatLonToGlobePoint(-5, 7);
    WriteIndex({Town("Kiel", 1, 5, 54.3f, 10.1f), CrossReference("Kilo", "Kiel", 0), zero});
    backend.keys = {KeyDown, "", KeyEnter};
    const auto accepted = ChooseFromIndex(state);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->place.name, "Kiel");
    EXPECT_EQ(accepted->target.point, LatLonToGlobePoint(54.3f, 10.1f));
    // The listing and the information line show the cross-reference itself.
    EXPECT_EQ(RowFrom(3, 3, 4), "Kilo");

    // An entry whose magnification is 0 leaves the view's as it was.
    state.scene.view.magnification = 7;
    backend.keys = {KeyDown, KeyDown, KeyEnter};
    const auto zeroed = ChooseFromIndex(state);
    ASSERT_TRUE(zeroed.has_value());
    EXPECT_EQ(zeroed->place.name, "Kzero");
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 7);
}

TEST_F(BrowseCommandTest, CallerGetsPictureBackgroundAndGridColourBack)
{
    WriteIndex(BrowserIndex());
    // The colour settings and the palette are made to agree beforehand, with values easy to
    // recognise when they come back.
    state.classColour[7] = 21;
    state.classColour[8] = 3;
    screen.SetPaletteEntry(kGridAttr, 21);
    screen.SetPaletteEntry(0, 3);
    for (int x = 0; x < 640; x += 3) screen.DrawLine(static_cast<float>(x), 0, static_cast<float>(x), 349, x % 16);
    screen.Locate(25, 1);
    screen.PrintText(" FIND:  -Name[ Index  Enter ]   Coordinates");
    const Screen::Surface before = screen.VisiblePixels();
    const Screen::TextRows textBefore = screen.VisibleText();

    // Leaving with Esc and accepting with Enter must both restore the caller's screen.
    for (const auto& keys : {std::deque<std::string>{KeyEsc}, std::deque<std::string>{KeyEnter}}) {
        backend.keys = keys;
        BrowseIndex(state);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole surface.
        EXPECT_TRUE(screen.VisiblePixels() == before);
        EXPECT_TRUE(screen.VisibleText() == textBefore);
        EXPECT_EQ(screen.CurrentPalette()[0], 3);
        EXPECT_EQ(screen.CurrentPalette()[kGridAttr], 21);
    }
}

}  // namespace
