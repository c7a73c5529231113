/*
 * Checks the great-circle distance as bare numbers from a table of coordinate pairs, then as the
 * sentence printed for two places. The second part prints over a title in row 1 of the test screen
 * and reads the row back to see that the sentence fits 80 columns.
 */
#include "places/distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/places/places_fixture.h"

namespace {

TEST(GreatCircleDistance, AngleAndKilometres)
{
    struct Case {
        float lat1, lon1, lat2, lon2;
        float angle;
        int km;  // rounded down, as shown
    };
    const Case cases[] = {
        {0, 0, 0, 90, 90, 10000},
        {0, 0, 0, 0, 0, 0},
        {0, 0, 0.045f, 0, 0, 0},         // about 5 km apart
        {10, 20, 10.06f, 20.03f, 0, 0},  // under 9 km
        {0, 0, 0, 180, 180, 20001},      // opposite points
        {90, 0, -90, 0, 180, 20001},
        {45, 10, -45, -170, 180, 20001},
        {0, 0, 0, 179.8f, 179.8f, 19979},
        {0, 0, 1, 0, 1, 111},
        {48.8566f, 2.3522f, 51.5074f, -0.1278f, 3.09f, 343},
    };
    for (const Case& c : cases) {
        const Separation s = GreatCircleDistance(c.lat1, c.lon1, c.lat2, c.lon2);
        // The tolerance is smaller than the 0.045 degrees of the third row, so an angle of 0 there
        // shows that such a short distance is taken as none.
        EXPECT_NEAR(s.angleDeg, c.angle, 0.01) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
        EXPECT_EQ(static_cast<int>(std::floor(s.km)), c.km)
            << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
    }
    // A longitude past a full turn means the same place: 370 is 10.
    EXPECT_EQ(GreatCircleDistance(0, 0, 0, 370).km, GreatCircleDistance(0, 0, 0, 10).km);
    EXPECT_FALSE(std::isnan(GreatCircleDistance(0, 0, 0, 180.0001f).km));
}

class DistanceTest : public PlacesTest {
protected:
    void SetUp() override
    {
        PlacesTest::SetUp();
        screen.Locate(1, 1);
        screen.PrintText(" KESTRAN ");
    }
    DistancePlaces places;
};

TEST_F(DistanceTest, LongNamesGiveWayToTheWholeDistance)
{
    // Cut at the row's end, the distance itself would be lost or, worse,
    // shown with digits missing: the longer name is shortened instead.
    places[0] = {std::string(40, 'a'), 0, 0};
    places[1] = {std::string(40, 'b'), 0, 100};  // 11111 km
    ShowSeparation(screen, places);
    // The fixed parts take 20 + 3 + 12 columns, which leaves 45 of the 80 for the names: 22 for
    // the first and 23 for the second.
    EXPECT_EQ(RowFrom(1, 1, 80),
              " Seperation Between " + std::string(22, 'a') + " & " + std::string(23, 'b') + " is 11111 km");
    EXPECT_EQ(RowFrom(2, 1, 5), "     ");

    // 20 + 5 + 3 + 40 + 12 is exactly 80, so nothing is cut.
    places[0].name = "Quito";
    ShowSeparation(screen, places);
    EXPECT_EQ(Row(1), " Seperation Between Quito & " + std::string(40, 'b') + " is 11111 km");
}

}  // namespace
