#include "places/place_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/code_page_437.h"
#include "screen/keys.h"
#include "tests/places/places_fixture.h"

namespace {

class PlaceSearchTest : public PlacesTest {
protected:
    std::string editText;

    // Types `text` into an emptied name field, Enter, then answers the
    // prompts that follow.
    void Type(const std::string& text, std::initializer_list<std::string> answers)
    {
        editText.clear();
        for (const char c : text) backend.Type({std::string(1, c)});
        backend.Type({KeyEnter});
        backend.answers.assign(answers.begin(), answers.end());
    }

    std::optional<FoundPlace> Find()
    {
        PlacePrompt prompt{screen, nameCodes, editText};
        return FindPlaceByName(prompt, SearchMode::View);
    }
};

TEST_F(PlaceSearchTest, CrossReferenceLeadingNowhereIsNotOffered)
{
    std::vector<IndexEntry> e = {Town("Kiel"), CrossReference("Kxa", "Kxb", 2), CrossReference("Kxb", "Kiel", 0)};
    WriteIndex(e);
    // Kxa's target is itself a cross-reference: only one level is followed
    // and it has nowhere to centre, so the search passes over it.
    Type("kx", {"x", "x"});
    EXPECT_FALSE(Find().has_value());
    EXPECT_EQ(backend.prompts, (std::vector<std::string>{"Found: Kiel, France" + kHint, "KX" + kNotFound}));
}

TEST_F(PlaceSearchTest, TypedTextIsTrimmedAndUpperCased)
{
    WriteIndex(SearchIndex());
    Type("  paris  ", {KeyEnter});
    EXPECT_TRUE(Find().has_value());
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
        editText.clear();
        for (const std::string& key : Utf8Keys(c.typed)) backend.Type({key});
        backend.Type({KeyEnter});
        backend.answers = {KeyEnter};
        EXPECT_TRUE(Find().has_value()) << c.typed;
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
        EXPECT_FALSE(Find().has_value()) << c.typed;
        EXPECT_EQ(backend.prompts, (std::vector<std::string>{c.message})) << c.typed;
    }
}

}  // namespace
