#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "places/place_search.h"
#include "screen/code_page_437.h"
#include "screen/keys.h"
#include "shell/main_loop.h"
#include "shell/place_commands.h"
#include "tests/shell/place_commands_fixture.h"

namespace {

class FindCommandTest : public PlaceCommandsTest {
protected:
    void SetUp() override
    {
        PlaceCommandsTest::SetUp();
        state.menuId = MenuId::Find;
        state.menuItem = 2;
    }

    // Types `text` into an emptied name field, Enter, then answers the
    // prompts that follow.
    void Type(const std::string& text, std::initializer_list<std::string> answers)
    {
        state.editText.clear();
        for (const char c : text) backend.Type({std::string(1, c)});
        backend.Type({KeyEnter});
        backend.answers.assign(answers.begin(), answers.end());
    }
};

TEST_F(FindCommandTest, FoundPlaceIsShownWithItsCountryAndEnterCentresOnIt)
{
    WriteIndex(SearchIndex());
    Type("par", {KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    ASSERT_EQ(backend.prompts.size(), 1u);
    EXPECT_EQ(backend.prompts[0], "Found: Paris, France" + kHint);
    EXPECT_NEAR(state.scene.view.centreLat, 48.8566, 0.01);
    EXPECT_NEAR(state.scene.view.centreLon, 2.3522, 0.01);
    EXPECT_NEAR(state.scene.view.tiltAngle, -48.8566 * 0.0174533, 2e-4);
    // The matrix keeps the spin angle within one turn.
    EXPECT_NEAR(std::remainder(state.scene.view.spinAngle + 2.3522 * 0.0174533, 2 * M_PI), 0, 2e-3);
    EXPECT_EQ(state.scene.view.twistAngle, 0);
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 20);
    EXPECT_EQ(state.motionState, MotionState::RedrawPending);
    EXPECT_TRUE(state.detailRequested);
}

TEST_F(FindCommandTest, MagnificationIsClampedToTheMap)
{
    WriteIndex(SearchIndex());
    state.store.map.maxMagnification = 3;
    Type("paris", {KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 3);

    // An O entry with magnification byte 0 is shown at the smallest one.
    Type("zed", {KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 0.05f);
}

TEST_F(FindCommandTest, SubstringIsLookedForOnlyFromTheLettersPage)
{
    // Morris and Paris lie on page 0, before the R names' page; Qris
    // precedes the first R name on its page; Seris follows the R names.
    WriteIndex(SearchIndex());
    Type("ris", {"c", "C", "x", "z"});
    EXPECT_FALSE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Qris, Spain" + kHint, "Found: Ristow, France" + kHint,
                                                         "Found: Rosaris, Brazil" + kHint, "RIS" + kNotFound}));
    EXPECT_EQ(state.motionState, MotionState::Waiting);
    EXPECT_EQ(Row(25), " FIND:  -Name[ Index  Enter ]   Coordinates");  // back in the Find menu
}

TEST_F(FindCommandTest, DecoratedNamesMatch)
{
    WriteIndex(SearchIndex());
    // Every river of the R range ends in " (Riv)"; a river without a
    // country shows no comma.
    Type("riv", {"c", "c", "x"});
    FindPlaceAndCentre(state);
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Rhine (Riv)" + kHint,
                                                         "Found: Rhone (Riv), France" + kHint, "RIV" + kNotFound}));

    // A country's name ends in byte 254 and shows its parent; it is
    // centred at 5000 / sqrt(area).
    backend.prompts.clear();
    Type("spa", {KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Spain\xFE, Europe" + kHint}));
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 100);
    EXPECT_NEAR(state.scene.view.centreLat, 40, 0.01);
}

TEST_F(FindCommandTest, CrossReferenceShowsItsTargetAndTheScanGoesOnAfterIt)
{
    WriteIndex(SearchIndex());
    Type("l", {"c", KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts,
              (std::vector<std::string>{"Found: Paris, France" + kHint, "Found: Lyon, France" + kHint}));
    EXPECT_NEAR(state.scene.view.centreLat, 10, 0.01);  // Lyon's point
}

TEST_F(FindCommandTest, EscAtAMatchStopsWithoutMessage)
{
    WriteIndex(SearchIndex());
    Type("ris", {"c", KeyEsc});
    EXPECT_FALSE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts.size(), 2u);
    EXPECT_TRUE(backend.answers.empty());
    EXPECT_EQ(Row(25), " FIND:  -Name[ Index  Enter ]   Coordinates");
    EXPECT_EQ(state.motionState, MotionState::Waiting);
}

TEST_F(FindCommandTest, MissingIndexIsNamedBeforeAnyPrompt)
{
    backend.answers = {"x"};
    EXPECT_FALSE(FindPlaceAndCentre(state));
    EXPECT_EQ(Row(25), " FIND:  -Name[ Index  Enter ]   Coordinates");
    EXPECT_EQ(backend.prompts,
              (std::vector<std::string>{"The place index index.1ks is not in this folder.  Hit any key to continue."}));
}

TEST_F(FindCommandTest, ViewModeStartsWithTheSharedBufferPickModeWithTheName)
{
    WriteIndex(SearchIndex());
    // View mode: the field holds what the last prompt left in editText.
    state.editText = "Paris";
    backend.Type({KeyEnter});
    backend.answers = {KeyEnter};
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Paris, France" + kHint}));

    backend.prompts.clear();
    state.editText = "something else";
    state.motionState = MotionState::Waiting;
    backend.Type({KeyEnter});
    backend.answers = {KeyEnter};
    PlacePrompt prompt = PromptOf(state);
    const auto found = FindPlaceByName(prompt, SearchMode::Pick, "Ristow");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(backend.prompts,
              (std::vector<std::string>{"Found!: Ristow, France   <C>ontinue search; <Enter> to accept"}));
    EXPECT_EQ(found->name, "Ristow");
    EXPECT_NEAR(found->lat, 10, 0.01);
    EXPECT_NEAR(found->lon, 20, 0.01);
    EXPECT_EQ(state.motionState, MotionState::Waiting);  // picking does not move the view
    EXPECT_FLOAT_EQ(state.scene.view.magnification, 20);

    backend.prompts.clear();
    backend.Type({KeyEnter});
    backend.answers = {"x"};
    EXPECT_FALSE(FindPlaceByName(prompt, SearchMode::Pick, "Nowhere").has_value());
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"NOWHERE" + kNotFound}));
}

}  // namespace
