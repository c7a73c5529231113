/*
 * Tests how the two places of a distance are chosen and when the line with their separation
 * appears. A test sets the number of the place, queues keys and calls the command with the source
 * to use, then reads the stored place and the top row. Both places and the working coordinates
 * live in the fixture's state, so successive calls build on each other. The line needs a name for
 * each place; an empty name means the place is not set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "places/distance.h"
#include "screen/keys.h"
#include "shell/place_commands.h"
#include "tests/shell/place_commands_fixture.h"

namespace {

class ChooseDistancePlaceTest : public PlaceCommandsTest {
protected:
    void SetUp() override
    {
        PlaceCommandsTest::SetUp();
        // Puts a title in the top row, so a test can tell a line left alone from one written over.
        screen.Locate(1, 1);
        screen.PrintText(" KESTRAN ");
    }

    // Place n by coordinates: latitude, longitude and name typed over the
    // fields' contents.
    void ByCoordinates(int n, const std::string& lat, const std::string& lon, const std::string& name = {})
    {
        state.distancePlaceNumber = n;
        for (const std::string* text : {&lat, &lon}) {
            // CtrlY empties the field first; otherwise the text would mix with the working value
            // already in it.
            backend.Type({KeyCtrlY});
            for (const char c : *text) backend.Type({std::string(1, c)});
            backend.Type({KeyEnter});
        }
        // Without a name the field is left as it is, and Enter accepts its default, such as "Place
        // 1".
        if (!name.empty()) {
            backend.Type({KeyCtrlY});
            for (const char c : name) backend.Type({std::string(1, c)});
        }
        backend.Type({KeyEnter});
        // The second argument picks the source: 3 is coordinates, 2 the name search and 1 the
        // index browser.
        ChooseDistancePlace(state, 3);
    }
};

TEST_F(ChooseDistancePlaceTest, ShownOnceBothPlacesAreNamedAndUpdatedAfterEachChoice)
{
    ByCoordinates(1, "0", "0");
    EXPECT_EQ(state.distancePlaces[0].name, "Place 1");
    EXPECT_EQ(Row(1), " KESTRAN");  // only one place: nothing shown

    ByCoordinates(2, "0", "90");
    // A quarter of the equator is 10000 km, so 45 degrees give 5000 and the 35 degrees between 10
    // and 45 give 3889.
    EXPECT_EQ(Row(1), " Seperation Between Place 1 & Place 2 is 10000 km");
    EXPECT_EQ(CellForeground(1, 2), 15);
    // The words before the name take 20 columns, so the name starts in column 21.
    EXPECT_EQ(CellForeground(1, 21), 14);  // the name of place 1

    ByCoordinates(1, "0", "45", "Here");
    EXPECT_EQ(Row(1), " Seperation Between Here & Place 2 is 5000 km");

    // A longitude of 370 is 10.
    ByCoordinates(2, "0", "370");
    EXPECT_EQ(Row(1), " Seperation Between Here & Place 2 is 3889 km");
    // The longitude is stored as typed; it is brought into range only for the distance.
    EXPECT_FLOAT_EQ(state.distancePlaces[1].lon, 370);
}

TEST_F(ChooseDistancePlaceTest, CoordinatePromptsStartWithTheWorkingValues)
{
    state.workLat = 12.5f;
    state.workLon = -3;
    state.distancePlaceNumber = 2;
    // These answers go to the prompts one by one, and plain Enters accept what is offered. A
    // positive number is shown with a blank where the minus sign would stand.
    backend.answers = {KeyEnter, KeyEnter, KeyEnter};
    ChooseDistancePlace(state, 3);
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Enter Latitude (deg): 12.5", "Enter Longitude (deg):-3",
                                                         "Enter Name of Place:Place 2"}));
    EXPECT_FLOAT_EQ(state.distancePlaces[1].lat, 12.5f);
    EXPECT_FLOAT_EQ(state.distancePlaces[1].lon, -3);
}

TEST_F(ChooseDistancePlaceTest, LatitudeOutsideTheRangeIsIgnored)
{
    state.workLat = 10;
    ByCoordinates(1, "95", "5");
    // 95 is dropped and the place takes the working value of 10 instead. The limit itself, -90, is
    // accepted.
    EXPECT_FLOAT_EQ(state.distancePlaces[0].lat, 10);
    EXPECT_FLOAT_EQ(state.workLat, 10);
    ByCoordinates(1, "-90", "5");
    EXPECT_FLOAT_EQ(state.distancePlaces[0].lat, -90);
    // An emptied field reads as 0, which passes.
    ByCoordinates(1, "", "5");
    EXPECT_FLOAT_EQ(state.distancePlaces[0].lat, 0);
}

TEST_F(ChooseDistancePlaceTest, CancelledNamePromptEmptiesThePlace)
{
    ByCoordinates(1, "0", "0");
    ByCoordinates(2, "0", "90");
    ASSERT_EQ(Row(1), " Seperation Between Place 1 & Place 2 is 10000 km");
    state.distancePlaceNumber = 2;
    // Two Enters keep the coordinates and Esc cancels the name.
    backend.Type({KeyEnter, KeyEnter, KeyEsc});
    screen.Locate(1, 1);
    // Blanks the old line, so an empty row afterwards shows that no new one was printed.
    screen.PrintText(std::string(80, ' '));
    ChooseDistancePlace(state, 3);
    EXPECT_EQ(state.distancePlaces[1].name, "");
    EXPECT_EQ(Row(1), "");
}

TEST_F(ChooseDistancePlaceTest, NameSearchPicksOrLeavesThePlace)
{
    WriteIndex({Town("Paris", 1, 1, 0, 0), Town("Quito", 1, 1, 0, 90)});
    ByCoordinates(1, "0", "45", "Half");
    state.distancePlaceNumber = 2;
    backend.Type({KeyCtrlY, "q", "u", "i", KeyEnter});
    backend.answers = {KeyEnter};
    ChooseDistancePlace(state, 2);
    EXPECT_EQ(state.distancePlaces[1].name, "Quito");
    // The index holds positions rounded to whole kilometres, hence a tolerance and not an exact
    // match.
    EXPECT_NEAR(state.distancePlaces[1].lon, 90, 0.01);
    EXPECT_EQ(Row(1), " Seperation Between Half & Quito is 5000 km");

    // Not found: place 2 and the line stay as they were, and so do the
    // working values (back to place 2's).
    state.workLon = 33;
    backend.prompts.clear();
    backend.Type({KeyCtrlY, "x", "y", KeyEnter});
    backend.answers = {"k"};
    ChooseDistancePlace(state, 2);
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"XY ...not found!  Hit any key to continue."}));
    EXPECT_EQ(state.distancePlaces[1].name, "Quito");
    EXPECT_NEAR(state.distancePlaces[1].lon, 90, 0.01);
    EXPECT_NEAR(state.workLon, 90, 0.01);
    EXPECT_EQ(Row(1), " Seperation Between Half & Quito is 5000 km");

    // The name field starts with the place's name: Enter at once finds it.
    backend.prompts.clear();
    backend.Type({KeyEnter});
    backend.answers = {KeyEnter};
    ChooseDistancePlace(state, 2);
    EXPECT_EQ(backend.prompts,
              (std::vector<std::string>{"Found!: Quito, France   <C>ontinue search; <Enter> to accept"}));
}

TEST_F(ChooseDistancePlaceTest, IndexBrowserPicksAndEscEmptiesTheName)
{
    WriteIndex({Town("Paris", 1, 1, 0, 0), Town("Quito", 1, 1, 0, 90)});
    ByCoordinates(1, "0", "0", "Zero");
    state.distancePlaceNumber = 2;
    state.store.map.maxMagnification = 3;
    backend.Type({KeyDown, KeyEnter});
    ChooseDistancePlace(state, 1);
    EXPECT_EQ(state.distancePlaces[1].name, "Quito");
    // The browser changes the view's magnification even here, where the place is wanted only for a
    // distance.
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 3);  // the browser set it
    EXPECT_FALSE(screen.WorldWindowSet());
    EXPECT_EQ(Row(1), " Seperation Between Zero & Quito is 10000 km");

    backend.Type({KeyEsc});
    ChooseDistancePlace(state, 1);
    // Esc in the browser clears the name, unlike a search that finds nothing, which leaves the
    // place as it was.
    EXPECT_EQ(state.distancePlaces[1].name, "");
    EXPECT_NEAR(state.distancePlaces[1].lon, 90, 0.01);  // the working value stays
}

}  // namespace
