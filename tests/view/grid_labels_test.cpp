#include "view/grid_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screen/number_text.h"
#include "tests/view/details_fixture.h"

namespace details_test {
namespace {

class GridLabelsTest : public DetailsTest {
protected:
    int Column(float x) const { return Nint(screen.WorldToPixel(x, Axis::X)); }
    int Row(float y) const { return Nint(screen.WorldToPixel(y, Axis::Y)); }
    bool WindowIsNormal() const
    {
        return screen.WorldWindowSet() && screen.WorldToPixel(-s.view.halfWidth, Axis::X) == 0 &&
               screen.WorldToPixel(s.view.halfWidth, Axis::X) == 639 &&
               screen.WorldToPixel(s.view.halfHeight, Axis::Y) == 0;
    }
};

TEST_F(GridLabelsTest, PlaceLabelDrawsUpToFiftyKilometresBehindTheLimb)
{
    // Centred on 0, 0 the spun frame is the view: depth x, screen (y, z).
    struct Case {
        int16_t depth;
        bool drawn;
    };
    for (const Case c :
         {Case{3000, true}, Case{0, true}, Case{-49, true}, Case{-50, false}, Case{-51, false}, Case{-3000, false}}) {
        screen.ClearScreen();
        PlaceLabel(s, c.depth, 2000, -1000, "-12", 15, 6, 14, 9);
        EXPECT_EQ(CountAttr(14) > 0, c.drawn) << c.depth;
        if (c.drawn) {
            EXPECT_TRUE(HasLabel(9, "-12", 14, Column(2000) - 15, Row(-1000) - 6, 0)) << c.depth;
        }
        EXPECT_TRUE(WindowIsNormal()) << c.depth;
    }
}

// Latitude labels on the central meridian, longitude labels on the equator,
// drawn onto a second screen from the plain geometry of a view centred on
// latitude 0, longitude 0.
TEST_F(GridLabelsTest, CentredOnZeroZeroWithThirtyDegreeSpacing)
{
    screen.ResetWorldWindow();  // the call sets the normal window again itself
    screen.SetWorldWindow(-s.view.halfWidth, -s.view.halfHeight, s.view.halfWidth, s.view.halfHeight);
    DrawGridLabels(s, 30, 30, 9);
    SavePicture("grid_labels_centre_0_0");
    EXPECT_TRUE(WindowIsNormal());

    FakeBackend referenceBackend;
    Screen reference(referenceBackend);
    reference.SetScreenMode(ScreenMode::Graphics);
    auto label = [&](float xKm, float yKm, float value, int dx, int dy, int colour) {
        // Rounded after the offset: world 0 is column 319.5.
        int px = Nint(screen.WorldToPixel(xKm, Axis::X) - dx);
        const int py = Nint(screen.WorldToPixel(yKm, Axis::Y) - dy);
        DrawNumerals(reference, 9, NumberText(value), px, py, colour);
    };
    for (float lat : {0.f, 30.f, 60.f}) {  // 90 lies beyond the 85 degree limit
        const float z = std::round(6378 * std::sin(lat * float(kDegToRad)));
        label(0, z, lat, 15, 6, 14);
        label(0, -z, -lat, 15, 6, 14);
    }
    // The parallel's points are whole kilometres, cut toward zero.
    auto alongEquator = [](float lon) {
        const int32_t km = Nint(4096.0 * 6378 * std::sin(lon * kDegToRad)) / 4096;
        return static_cast<float>(km);
    };
    for (float lon : {0.f, 30.f, 60.f, 90.f}) {  // 120 and beyond face away
        label(alongEquator(lon), 0, lon, 10, 3, 15);
    }
    for (float lon : {30.f, 60.f, 90.f}) {
        label(alongEquator(-lon), 0, -lon, 10, 3, 15);
    }
    const Screen::Surface& want = reference.PagePixels(reference.ActivePage());
    int differing = 0;
    for (int i = 0; i < Screen::kWidth * Screen::kHeight; ++i) {
        if (Page()[i] == want[i]) continue;
        if (++differing <= 10) {
            ADD_FAILURE() << "pixel " << i % Screen::kWidth << "," << i / Screen::kWidth << " is " << int(Page()[i])
                          << ", expected " << int(want[i]);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(GridLabelsTest, CentredOnTheNorthPole)
{
    Centre(90, 0);
    DrawGridLabels(s, 30, 30, 9);
    SavePicture("grid_labels_north_pole");

    // Latitudes of the near hemisphere on the central meridian (below the
    // pole on the screen) and on the opposite one (above it); the southern
    // ones face away.
    for (float lat : {0.f, 30.f, 60.f}) {
        const float a = std::round(6378 * std::cos(lat * float(kDegToRad)));
        const std::string text = NumberText(lat);
        EXPECT_TRUE(HasLabel(9, text, 14, Column(0) - 15, Row(-a) - 6)) << text;
        // The equator's label above the pole lies off the top of the surface.
        if (lat > 0) {
            EXPECT_TRUE(HasLabel(9, text, 14, Column(0) - 15, Row(a) - 6)) << text;
        }
    }
    EXPECT_FALSE(HasLabel(9, "-30", 14, Column(0) - 15, Row(-5523) - 6, 3));
    EXPECT_FALSE(HasLabel(9, "-60", 14, Column(0) - 15, Row(-3189) - 6, 3));

    // Longitudes on the parallel of 76.6 degrees, radius 6378 x 952/4096 km
    // about the pole, not at the pole itself; 180 and -180 share a place.
    const float radius = 6378 * 952 / 4096.f;
    for (int lon = -180; lon <= 180; lon += 30) {
        const float b = lon * float(kDegToRad);
        const std::string text = NumberText(static_cast<float>(lon));
        EXPECT_TRUE(HasLabel(9, text, 15, Column(radius * std::sin(b)) - 10, Row(-radius * std::cos(b)) - 3)) << text;
    }
    EXPECT_TRUE(WindowIsNormal());
}

}  // namespace
}  // namespace details_test
