/*
 * Drives the index browser with keys typed ahead and reads the result back from the screen: the
 * frame, the names, the marker, the information line and the colours. BrowseUntilIdle lets the
 * browser run until it waits for a key it does not get, which leaves the page on the screen for
 * Marker and RowFrom. The expected numbers rest on an index of 200 names, B000 to B119 and M000 to
 * M079, laid out in pages of 4 columns by 22 rows, 88 places.
 */
#include "places/index_browser.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "tests/places/places_fixture.h"

namespace {

std::string Cp437(int count, int code) { return std::string(static_cast<size_t>(count), static_cast<char>(code)); }

class IndexBrowserTest : public PlacesTest {
protected:
    // The attribute the program lends the dimmed names: the grid's.
    static constexpr int kDimmedAttr = 8;
    BrowserLook look{1, {}, kDimmedAttr};
    std::string editText;

    // Browses with `keys` typed ahead and stops the browser when it waits
    // for the next key, with the marker and the information line shown.
    void BrowseUntilIdle(const std::vector<std::string>& keys)
    {
        backend.keys.assign(keys.begin(), keys.end());
        // Once the keys are used up, waiting for another one throws instead of hanging the test.
        // The limit stays set for later browses of the same test.
        backend.idlePollLimit = 1;
        EXPECT_THROW(Browse(), std::runtime_error);
    }

    std::optional<BrowsedPlace> Browse()
    {
        PlacePrompt prompt{screen, nameCodes, editText};
        return IndexBrowser(prompt, look);
    }

    // The page shown (1..99) and the marked place on it, -1 without marker.
    std::pair<int, int> Marker() const
    {
        // The page number stands right-aligned in columns 8 to 10 of the bottom line; stoi skips
        // the blanks before it.
        const int page = std::stoi(RowFrom(24, 8, 3));
        // Places count down the columns, 22 to a column. VisibleText counts from 0, so place 32
        // (column 1, row 10) has its marker at [11][21], which is row 12, column 22 on the screen.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 22; ++row)
                if (screen.VisibleText()[row + 1][20 * column + 1] == 16) return {page, 22 * column + row};
        return {page, -1};
    }

    bool Beeped() const
    {
        for (const auto& t : backend.tones)
            if (t.frequencyHz == 2000 && t.ticks == 0.5f) return true;
        return false;
    }

    static std::vector<std::string> Times(int n, const std::string& key) { return std::vector<std::string>(n, key); }
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
};

TEST_F(IndexBrowserTest, FramedPageOfFourColumnsWithDimmedNames)
{
    WriteIndex(BrowserIndex());
    BrowseUntilIdle({});
    // The top line has junctions at columns 21 and 61 but none at 41, where the title covers
    // columns 34 to 48; the bottom line has all three.
    const std::string top = Cp437(1, 213) + Cp437(19, 205) + Cp437(1, 209) + Cp437(12, 205) + " KESTRAN INDEX " +
                            Cp437(12, 205) + Cp437(1, 209) + Cp437(18, 205) + Cp437(1, 184);
    const std::string bottom = Cp437(1, 192) + Cp437(2, 196) + "Page  1" + Cp437(10, 196) + Cp437(1, 193) +
                               Cp437(19, 196) + Cp437(1, 193) + Cp437(19, 196) + Cp437(1, 193) + Cp437(18, 196) +
                               Cp437(1, 217);
    EXPECT_EQ(RowFrom(1, 1, 80), top);
    EXPECT_EQ(RowFrom(24, 1, 80), bottom);
    for (int row = 2; row <= 23; ++row)
        for (const int column : {1, 21, 41, 61, 80})
            EXPECT_EQ(screen.VisibleText()[row - 1][column - 1], 179) << row << "," << column;

    // Names by columns in fields of 17; the fourth column of page 1 ends
    // with B087.
    EXPECT_EQ(RowFrom(2, 3, 17), "B000             ");
    EXPECT_EQ(RowFrom(3, 3, 4), "B001");
    EXPECT_EQ(RowFrom(2, 23, 4), "B022");
    EXPECT_EQ(RowFrom(23, 63, 4), "B087");
    EXPECT_EQ(Marker(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(CellForeground(2, 2), 14);  // the marker

    // The information line describes the marked entry.
    EXPECT_EQ(Row(25).substr(0, 13), " B000, France");

    // Colours while open: dimmed names use the grid attribute, shown dark
    // grey; the background is blue.
    EXPECT_EQ(CellForeground(2, 3), 7);
    EXPECT_EQ(screen.CurrentPalette()[kDimmedAttr], 56);
    EXPECT_EQ(screen.CurrentPalette()[0], 1);
}

TEST_F(IndexBrowserTest, NamesOfGroupsTheMapDoesNotCoverAreDimmed)
{
    WriteIndex(BrowserIndex());
    look.featureLevels = 2;  // group 2: Brazil
    BrowseUntilIdle({KeyPgDn});
    // Page 2: B088..B119 (France, dimmed), then M000.. (Brazil, covered).
    EXPECT_EQ(RowFrom(2, 3, 4), "B088");
    EXPECT_EQ(CellForeground(2, 3), kDimmedAttr);
    // 120 B names less the 88 of page 1 leave 32 on page 2, so M000 is in the second column,
    // eleventh row, which is screen row 12.
    EXPECT_EQ(RowFrom(12, 23, 4), "M000");  // place 32
    EXPECT_EQ(CellForeground(12, 23), 7);
}

TEST_F(IndexBrowserTest, MarkerMovesAndWrapsAcrossPages)
{
    WriteIndex(BrowserIndex());
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::pair<int, int> marker;  // page shown, place
        bool beep;
    };
    // Up and Down move by 1, Left and Right by 22, through one long run of places. Left from place
    // 5 of page 2 gives 5 - 22 + 88 = 71 on page 1; three times Right and 22 times Down give 66 +
    // 22 = 88, the first place of page 2. A letter goes to where its names start: 120 names stand
    // before M, which is page 2, place 32. For z that is 200, just after the last name: page 3,
    // place 24.
    const Case cases[] = {
        {"Down in column", Times(3, KeyDown), {1, 3}, false},
        {"Down to the next column", Times(22, KeyDown), {1, 22}, false},
        {"Down from the last entry", Join({Times(3, KeyRight), Times(22, KeyDown)}), {2, 0}, false},
        {"Up from the first entry of page 2", {KeyPgDn, KeyUp}, {1, 87}, false},
        {"Left from the first column", Join({{KeyPgDn}, Times(5, KeyDown), {KeyLeft}}), {1, 71}, false},
        {"Right from the fourth column", Join({Times(3, KeyRight), Times(3, KeyDown), {KeyRight}}), {2, 3}, false},
        {"Up on the very first entry", {KeyUp}, {1, 0}, true},
        {"Left in the first column of page 1", Join({Times(5, KeyDown), {KeyLeft}}), {1, 0}, true},
        {"PgDn past the last page", Times(100, KeyPgDn), {99, 0}, false},
        {"PgUp keeps the place", {KeyDown, KeyPgDn, KeyPgDn, KeyPgUp}, {2, 1}, false},
        {"PgUp on page 1", {KeyPgUp}, {1, 0}, false},
        {"Home", {KeyPgDn, KeyPgDn, KeyDown, KeyHome}, {1, 0}, false},
        {"Down from the last place of page 99",
         Join({Times(99, KeyPgDn), Times(3, KeyRight), Times(22, KeyDown)}),
         {99, 0},
         false},
        {"a letter", {"m"}, {2, 32}, false},
        {"an upper-case letter", {"B"}, {1, 0}, false},
        {"a letter without names", {"z"}, {3, 24}, false},
        {"page number", {"4", "2", KeyEnter}, {42, 0}, false},
        {"page number edited down to 0", {"4", KeyBackspace, "0", KeyEnter}, {1, 0}, false},
        {"page number cancelled", {"7", KeyEsc}, {1, 0}, false},
        {"keys without a meaning", {"+", KeyTab, KeyF(3)}, {1, 0}, false},
    };
    for (const Case& c : cases) {
        // Tones pile up across browses, so a beep from an earlier case would count for this one.
        backend.tones.clear();
        BrowseUntilIdle(c.keys);
        EXPECT_EQ(Marker(), c.marker) << c.what;
        EXPECT_EQ(Beeped(), c.beep) << c.what;
    }
}

TEST_F(IndexBrowserTest, LetterJumpDescribesTheFirstEntryOfThatLetter)
{
    WriteIndex(BrowserIndex());
    BrowseUntilIdle({"m"});
    EXPECT_EQ(RowFrom(24, 8, 3), "  2");
    EXPECT_EQ(Row(25).substr(0, 13), " M000, Brazil");
}

TEST_F(IndexBrowserTest, PagesPastTheLastEntryAreEmptyAndIgnoreEnter)
{
    WriteIndex(BrowserIndex());
    BrowseUntilIdle({KeyPgDn, KeyPgDn});
    // 24 names fill the first column and two rows of the second, so place 23 holds entry 2 * 88 +
    // 23 = 199.
    EXPECT_EQ(RowFrom(3, 23, 4), "M079");  // the last of page 3's 24 names
    EXPECT_EQ(RowFrom(4, 23, 17), std::string(17, ' '));
    BrowseUntilIdle(Times(3, KeyPgDn));
    for (int row = 2; row <= 23; ++row)
        for (const int column : {3, 23, 43, 63}) EXPECT_EQ(RowFrom(row, column, 17), std::string(17, ' '));
    EXPECT_EQ(Row(25), "");

    // Both Enter keys fall on places without a name, place 44 of page 3 and then page 4, and must
    // not end the browsing with a place. Esc has to come last, since running out of keys would
    // still throw.
    backend.keys = {KeyPgDn, KeyPgDn, KeyRight, KeyRight, KeyEnter, KeyPgDn, KeyEnter, KeyEsc};
    EXPECT_FALSE(Browse().has_value());
}

TEST_F(IndexBrowserTest, NamesakesShowTheirCountryAndMarkedNamesSortAsTheirLetters)
{
    // A country entry carries its capital as name; the name Chile comes from the name codes
    // through code 4.
    IndexEntry chile;
    chile.kind = 'C';
    chile.name = "Santiago";
    chile.code = 4;
    chile.area = 756000;
    IndexEntry chileanTown = Town("Chilecito", 4);
    IndexEntry volcano;
    volcano.kind = 'M';
    volcano.name = "Tours";
    volcano.code = 1;
    volcano.value = -900;
    WriteIndex({Town("Toledo", 2), Town("Toledo", 3), Town("Tours", 1), volcano, chileanTown, chile,
                Town("Valparaiso Region North", 4), Town("Valparaiso Region North", 1)});
    BrowseUntilIdle({});
    // The country and state marks end a name: Chile before Chilecito.
    EXPECT_EQ(RowFrom(2, 3, 17), "Chile\xFE           ");
    EXPECT_EQ(RowFrom(3, 3, 17), "Chilecito        ");
    EXPECT_EQ(RowFrom(4, 3, 17), "Toledo, SPA      ");
    EXPECT_EQ(RowFrom(5, 3, 17), "Toledo, BRA      ");
    EXPECT_EQ(RowFrom(6, 3, 17), "Tours, FRA       ");
    EXPECT_EQ(RowFrom(7, 3, 17), "Tours (Vol)      ");
    // A long name gives way to the country.
    EXPECT_EQ(RowFrom(8, 3, 17), "Valparaiso R, CHI");
    EXPECT_EQ(RowFrom(9, 3, 17), "Valparaiso R, FRA");
}

}  // namespace
