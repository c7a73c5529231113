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

const std::string kHint = "   <C>ontinue search; <Enter> to view";
const std::string kNotFound = " ...not found!  Hit any key to continue.";

// The keys a keyboard's text gives, one per code page 437 character.
std::vector<std::string> Utf8Keys(const std::string& utf8)
{
    std::vector<std::string> keys;
    for (const char c : Utf8ToCp437(utf8)) keys.emplace_back(1, c);
    return keys;
}

std::string Name(const char* format, int i)
{
    char b[16];
    std::snprintf(b, sizeof b, format, i);
    return b;
}

// Page 0: B00..B79, Morris, Paris, Q00..Q05. Page 1: Q06..Q09, Qris, then
// the R names, Seris and the rest.
std::vector<IndexEntry> SearchIndex()
{
    std::vector<IndexEntry> e;
    for (int i = 0; i < 80; ++i) e.push_back(Town(Name("B%02d", i)));
    e.push_back(Town("Morris"));
    e.push_back(Town("Paris", 1, 2148000, 48.8566f, 2.3522f));
    for (int i = 0; i < 10; ++i) e.push_back(Town(Name("Q%02d", i)));
    e.push_back(Town("Qris", 2));
    e.push_back(River("Rhone"));
    e.push_back(River("Rhine", 1230, 0));
    e.push_back(Town("Ristow"));
    e.push_back(Town("Rosaris", 3));
    e.push_back(Town("Seris"));
    IndexEntry spain;
    spain.kind = 'C';
    spain.name = "Madrid";
    spain.code = 2;
    spain.code2 = 5;
    spain.area = 2500;
    spain.point = LatLonToGlobePoint(40, -4);
    e.push_back(spain);
    e.push_back(CrossReference("Lutetia", "Paris", 81));
    e.push_back(Town("Lyon"));
    IndexEntry zed;
    zed.kind = 'O';
    zed.name = "Zed";
    zed.tenths = 0;
    e.push_back(zed);
    return e;
}

class PlaceSearchTest : public PlaceCommandsTest {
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

TEST_F(PlaceSearchTest, FoundPlaceIsShownWithItsCountryAndEnterCentresOnIt)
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

TEST_F(PlaceSearchTest, MagnificationIsClampedToTheMap)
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

TEST_F(PlaceSearchTest, SubstringIsLookedForOnlyFromTheLettersPage)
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

TEST_F(PlaceSearchTest, DecoratedNamesMatch)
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

TEST_F(PlaceSearchTest, CrossReferenceShowsItsTargetAndTheScanGoesOnAfterIt)
{
    WriteIndex(SearchIndex());
    Type("l", {"c", KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts,
              (std::vector<std::string>{"Found: Paris, France" + kHint, "Found: Lyon, France" + kHint}));
    EXPECT_NEAR(state.scene.view.centreLat, 10, 0.01);  // Lyon's point
}

TEST_F(PlaceSearchTest, CrossReferenceLeadingNowhereIsNotOffered)
{
    std::vector<IndexEntry> e = {Town("Kiel"), CrossReference("Kxa", "Kxb", 2), CrossReference("Kxb", "Kiel", 0)};
    WriteIndex(e);
    // Kxa's target is itself a cross-reference: only one level is followed
    // and it has nowhere to centre, so the search passes over it.
    Type("kx", {"x", "x"});
    EXPECT_FALSE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Kiel, France" + kHint, "KX" + kNotFound}));
}

TEST_F(PlaceSearchTest, TypedTextIsTrimmedAndUpperCased)
{
    WriteIndex(SearchIndex());
    Type("  paris  ", {KeyEnter});
    EXPECT_TRUE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Paris, France" + kHint}));
}

TEST_F(PlaceSearchTest, TypedAccentsAreKeptOrFoldedAsTheIndexFilesThem)
{
    // The index files Zürich with its ü and Ürümqi under U.
    WriteIndex({Town(Utf8ToCp437("Urümqi")), Town(Utf8ToCp437("Zürich")), Town("Zurich")});
    struct Case {
        std::string typed;  // UTF-8, as a keyboard sends it
        std::string found;
    };
    // clang-format off
    const Case cases[] = {
        {"Zürich", "Found: Zürich, France"},  // ü is in the code page: kept
        {"Ürümqi", "Found: Urümqi, France"},  // an accented first letter reads as its plain one
        {"Zurich", "Found: Zurich, France"},
        {"Zůrich", "Found: Zurich, France"},  // ů is not: folded to u
        {"ZÜRICH", "Found: Zürich, France"},  // an accented capital matches its small letter
    };
    // clang-format on
    for (const Case& c : cases) {
        backend.prompts.clear();
        state.editText.clear();
        for (const std::string& key : Utf8Keys(c.typed)) backend.Type({key});
        backend.Type({KeyEnter});
        backend.answers = {KeyEnter};
        EXPECT_TRUE(FindPlaceAndCentre(state)) << c.typed;
        ASSERT_FALSE(backend.prompts.empty());
        EXPECT_EQ(backend.prompts[0], Utf8ToCp437(c.found) + kHint) << c.typed;
    }
}

TEST_F(PlaceSearchTest, TextNotStartingWithALetterIsNotFoundAtOnce)
{
    WriteIndex(SearchIndex());
    struct Case {
        std::string typed;
        std::string message;
    };
    const Case cases[] = {
        {"9par", "9PAR" + kNotFound},
        {"(riv", "(RIV" + kNotFound},
        {"", kNotFound},
        {"   ", kNotFound},
    };
    for (const Case& c : cases) {
        backend.prompts.clear();
        Type(c.typed, {"x"});
        EXPECT_FALSE(FindPlaceAndCentre(state)) << c.typed;
        EXPECT_EQ(backend.prompts, (std::vector<std::string>{c.message})) << c.typed;
    }
}

TEST_F(PlaceSearchTest, EscAtAMatchStopsWithoutMessage)
{
    WriteIndex(SearchIndex());
    Type("ris", {"c", KeyEsc});
    EXPECT_FALSE(FindPlaceAndCentre(state));
    EXPECT_EQ(backend.prompts.size(), 2u);
    EXPECT_TRUE(backend.answers.empty());
    EXPECT_EQ(Row(25), " FIND:  -Name[ Index  Enter ]   Coordinates");
    EXPECT_EQ(state.motionState, MotionState::Waiting);
}

TEST_F(PlaceSearchTest, MissingIndexIsNamedBeforeAnyPrompt)
{
    backend.answers = {"x"};
    EXPECT_FALSE(FindPlaceAndCentre(state));
    EXPECT_EQ(Row(25), " FIND:  -Name[ Index  Enter ]   Coordinates");
    EXPECT_EQ(backend.prompts,
              (std::vector<std::string>{"The place index index.1ks is not in this folder.  Hit any key to continue."}));
}

TEST_F(PlaceSearchTest, ViewModeStartsWithTheSharedBufferPickModeWithTheName)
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
