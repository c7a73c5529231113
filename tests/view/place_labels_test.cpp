// Names on the globe, on a small fixture: a field of city marks thick
// enough that not every place can be named, and a place a search centred.

#include "view/place_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/view/view_fixture.h"

namespace {

// The boxes hold the names' rims, so boxes apart mean pixels apart.
bool Overlap(const NameBox& a, const NameBox& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int PixelAt(const Screen& screen, int x, int y)
{
    return screen.PagePixels(screen.ActivePage())[static_cast<size_t>(y * Screen::kWidth + x)];
}

// Inside the name's box only its letters (attribute `ink`) and their rim,
// and letters enough for the text.
bool LettersDrawn(const Screen& screen, const NameBox& box, int ink)
{
    int inked = 0, wrong = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const int a = PixelAt(screen, x, y);
            inked += a == ink;
            wrong += a != ink && a != kBackgroundAttr;
        }
    return inked > 10 * static_cast<int>(box.text.size()) && wrong == 0;
}

class PlaceLabelsTest : public view_test::ViewTest {
protected:
    PlaceLabelsTest() { store.map.maxMagnification = 100; }

    // Marks every `step` degrees over the view and beyond it, each its own
    // cluster and its own town (named by its row and column); population
    // grows to the east, so the eastern ones rank first. One in the middle
    // is a capital.
    void MarkField(float step)
    {
        std::vector<NameCandidate> names;
        for (int i = -12; i <= 12; ++i)
            for (int j = -14; j <= 14; ++j) {
                const GlobePoint p = LatLonToGlobePoint(step * static_cast<float>(i), step * static_cast<float>(j));
                const bool capital = i == 0 && j == 0;
                store.features.cityMarks.push_back({static_cast<uint8_t>(capital ? 128 : 2), p});
                store.features.cityClusterSizes.push_back(1);
                names.push_back({p, capital ? "Capital" : "T" + std::to_string(i) + "_" + std::to_string(j),
                                 capital ? NameKind::Capital : NameKind::Town, 1000 * (j + 20)});
            }
        store.features.cityClusterCount = static_cast<int16_t>(store.features.cityClusterSizes.size());
        s.placeNames = PlaceNames(std::move(names));
    }

    void Draw()
    {
        screen.ClearScreen();
        SetNormalWindow(s);
        DrawPlaceNames(s);
    }
};

// Rings at magnification 12, dots (and dots just off the screen) at 3.
TEST_F(PlaceLabelsTest, NamesKeepClearOfEachOtherTheEdgeRowsAndTheViewBox)
{
    for (const auto& [magnification, step] : {std::pair{12.0f, 0.8f}, std::pair{3.0f, 3.0f}}) {
        Look(0, 0, magnification);
        store.features = {};
        MarkField(step);
        Draw();
        const std::vector<NameBox>& names = LastNames(s);
        ASSERT_GE(names.size(), 10u) << magnification;
        EXPECT_LE(names.size(), static_cast<size_t>(kMostNames));
        EXPECT_EQ(names.front().text, "Capital");  // capitals first
        for (size_t i = 0; i < names.size(); ++i) {
            const NameBox& a = names[i];
            EXPECT_GE(a.top, kNamesTopRow) << a.text;
            EXPECT_LE(a.bottom, kNamesBottomRow) << a.text;
            EXPECT_FALSE(a.right >= kViewBoxLeft && a.top <= kViewBoxBottom) << a.text;
            EXPECT_TRUE(LettersDrawn(screen, a, a.text == "Capital" ? 14 : 15)) << a.text;
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(Overlap(a, names[j])) << a.text << " " << names[j].text;
        }
    }
}

// A row of dots just below the screen's bottom edge, more than are kept
// clear from the start: each is tried, none finds room on the screen (and
// the dots off it are looked up as free, not read beyond the pixels).
TEST_F(PlaceLabelsTest, DotsJustOffTheScreenFindNoRoomAndReadNothingBeyondIt)
{
    Look(0, 0, 3);
    std::vector<NameCandidate> names;
    for (int j = 0; j < 120; ++j) {
        const GlobePoint p = LatLonToGlobePoint(0, -30 + 0.5f * static_cast<float>(j));
        const ViewPoint v = ToView(s.matrix, p);
        // Down by the pixels from the centre row to a few below the screen.
        const float rowsDown = Screen::kHeight + 3 - screen.WorldToPixel(v.screenY, Axis::Y);
        const float kmDown = rowsDown * (screen.PixelToWorld(1, Axis::Y) - screen.PixelToWorld(0, Axis::Y));
        const GlobePoint below =
            ToGlobe(s.matrix, ViewPoint{v.depth, v.screenX, static_cast<int16_t>(v.screenY + kmDown)});
        store.features.cityMarks.push_back({2, below});
        store.features.cityClusterSizes.push_back(1);
        names.push_back({below, "Below" + std::to_string(j), NameKind::Town, 1000 - j});
    }
    store.features.cityClusterCount = static_cast<int16_t>(store.features.cityClusterSizes.size());
    s.placeNames = PlaceNames(std::move(names));
    Draw();
    EXPECT_TRUE(LastNames(s).empty());
}

TEST_F(PlaceLabelsTest, EachNameSitsBesideItsOwnMarkAndCoversNoRing)
{
    Look(0, 0, 40);
    MarkField(0.4f);
    Draw();
    for (const NameBox& name : LastNames(s)) {
        if (name.text == "Capital") continue;
        const size_t at = name.text.find('_');
        const float lat = 0.4f * std::stof(name.text.substr(1, at - 1)),
                    lon = 0.4f * std::stof(name.text.substr(at + 1));
        const ViewPoint v = ToView(s.matrix, LatLonToGlobePoint(lat, lon));
        const float x = screen.WorldToPixel(v.screenX, Axis::X), y = screen.WorldToPixel(v.screenY, Axis::Y);
        // Within a few pixels of the box, never inside it.
        const float dx = std::max({static_cast<float>(name.left) - x, 0.0f, x - static_cast<float>(name.right)});
        const float dy = std::max({static_cast<float>(name.top) - y, 0.0f, y - static_cast<float>(name.bottom)});
        EXPECT_GT(dx + dy, 0) << name.text;
        EXPECT_LT(std::max(dx, dy), 10) << name.text;
    }
    // At this magnification every mark is a ring: none lies under a name.
    for (const MarkRecord& mark : store.features.cityMarks) {
        const ViewPoint v = ToView(s.matrix, mark.point);
        const int x = static_cast<int>(std::lround(screen.WorldToPixel(v.screenX, Axis::X)));
        const int y = static_cast<int>(std::lround(screen.WorldToPixel(v.screenY, Axis::Y)));
        for (const NameBox& name : LastNames(s))
            EXPECT_FALSE(x >= name.left && x <= name.right && y >= name.top && y <= name.bottom) << name.text;
    }
}

TEST_F(PlaceLabelsTest, MarkedPlaceIsRingedAndNamedUntilTheViewLeavesIt)
{
    Look(10, 20, 4);
    s.namesOn = false;  // the marked place is named all the same
    s.markedPlace = MarkedPlace{LatLonToGlobePoint(10, 20), "Found"};
    Draw();
    ASSERT_EQ(LastNames(s).size(), 1u);
    const NameBox& name = LastNames(s).front();
    EXPECT_EQ(name.text, "Found");
    EXPECT_GT(name.left, 320);  // to the right of the ring, beside it
    EXPECT_LT(name.left, 340);
    EXPECT_TRUE(LettersDrawn(screen, name, 14));
    // The ring: yellow seven and eight pixels left of the centre.
    EXPECT_EQ(PixelAt(screen, 313, 175), 14);
    EXPECT_EQ(PixelAt(screen, 312, 175), 14);
    EXPECT_NE(PixelAt(screen, 316, 175), 14);

    // A zoom keeps the place in the middle; a turn does not.
    Look(10, 20, 6);
    Draw();
    EXPECT_EQ(LastNames(s).size(), 1u);
    Look(10, 21, 6);
    Draw();
    EXPECT_TRUE(LastNames(s).empty());
    EXPECT_FALSE(s.markedPlace);
    Look(10, 20, 6);
    Draw();
    EXPECT_TRUE(LastNames(s).empty());
}

}  // namespace
