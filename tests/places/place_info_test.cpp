/*
 * Checks the one-line description of a place, first its number and coordinate pieces, then the
 * whole line for each kind of place, and last its drawing on the screen. The text tests compare
 * literal strings, blanks included, because the columns are part of the result. Only the drawing
 * test needs the fixture's screen; the rest call plain functions.
 */
#include "places/place_info.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/lat_lon.h"
#include "places/place_index.h"
#include "tests/places/places_fixture.h"

namespace {

// The degree sign as a single code page 437 byte. Kept as its own string because a hex escape in a
// literal would swallow the minute digits that follow it.
const std::string kDeg(1, '\xF8');

TEST(LatLonText, DegreesMinutesAndHemisphere)
{
    struct Case {
        float value;
        int width;
        std::string text;
    };
    // Minutes are rounded and carry into the degrees: 10.9960 is 10 degrees 59.76 minutes, which
    // gives 11 and 0. The hemisphere comes from the signed value, so -0.25 is S although its
    // degrees are 0, and zero counts as N or E. Degrees shorter than the width get one blank, not
    // full padding: 2 in width 3 is " 2".
    const Case cases[] = {
        {48.8566f, 2, "48" + kDeg + "51'N"},
        {2.3522f, 3, " 2" + kDeg + "21'E"},
        {-122.4194f, 3, "122" + kDeg + "25'W"},
        {-33.8688f, 2, "33" + kDeg + "52'S"},
        {-0.25f, 2, " 0" + kDeg + "15'S"},
        {10.9960f, 2, "11" + kDeg + "0'N"},
        {45, 3, " 45" + kDeg + "0'E"},
        {5, 2, " 5" + kDeg + "0'N"},
        {0, 3, " 0" + kDeg + "0'E"},
        {-180, 3, "180" + kDeg + "0'W"},
    };
    for (const Case& c : cases) EXPECT_EQ(LatLonText(c.value, c.width), c.text) << c.value;
}

TEST(PlaceInfoFields, DigitFieldsTextFieldsAndPlainNumbers)
{
    // Commas and the minus sign count towards the width. 9,999,999 just fills nine places;
    // 10,000,000 needs ten, so it is printed whole behind a % instead of being cut.
    EXPECT_EQ(DigitField(2148000, 9, true), "2,148,000");
    EXPECT_EQ(DigitField(9999999, 9, true), "9,999,999");
    EXPECT_EQ(DigitField(10000000, 9, true), "%10,000,000");
    EXPECT_EQ(DigitField(999, 9, true), "      999");
    EXPECT_EQ(DigitField(4808, 4, false), "4808");
    EXPECT_EQ(DigitField(12345, 4, false), "%12345");
    EXPECT_EQ(DigitField(-1500, 6, true), "-1,500");
    EXPECT_EQ(TextField("Paris", 3), "Par");
    EXPECT_EQ(TextField("Pop", 5), "Pop  ");
    // A number that is not negative has a blank where the minus would stand, and a blank always
    // follows.
    EXPECT_EQ(PlainNumber(0), " 0 ");
    EXPECT_EQ(PlainNumber(47000000), " 47000000 ");
    EXPECT_EQ(PlainNumber(-3), "-3 ");
}

Place At(PlaceKind kind, float lat = 48.8566f, float lon = 2.3522f)
{
    Place p;
    p.kind = kind;
    p.point = LatLonToGlobePoint(lat, lon);
    return p;
}

// The coordinates part the line ends with for the place's point.
std::string Coordinates(const Place& p)
{
    // Reads the position back from the stored point, so any rounding in the conversion affects the
    // expected and the actual text alike.
    const LatLon ll = GlobePointToLatLon(p.point);
    return LatLonText(ll.lat, 2) + "  " + LatLonText(ll.lon, 3);
}

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count.
std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

TEST(PlaceInfoText, OneLinePerKind)
{
    const NameCodeTable names = TestNameCodes();

    Place town = At(PlaceKind::Town);
    town.name = "Paris";
    town.countryCode = 1;
    town.population = 2148000;
    EXPECT_EQ(PlaceInfoText(town, names), Pad("Paris, France", 42) + "  Pop.=2,148,000  " + Coordinates(town));
    // N/A is padded to the eleven characters that the number and its two blanks take, so the
    // coordinates keep their column.
    town.population = 0;
    EXPECT_EQ(PlaceInfoText(town, names), Pad("Paris, France", 42) + "  Pop.= N/A       " + Coordinates(town));
    // Ten characters with commas overflow the nine-place field, and the % form moves the
    // coordinates two columns right.
    town.population = 12345678;
    EXPECT_EQ(PlaceInfoText(town, names), Pad("Paris, France", 42) + "  Pop.=%12,345,678  " + Coordinates(town));

    Place summit = At(PlaceKind::Summit, 45.83f, 6.86f);
    summit.mainName = "Blanc";
    summit.prefix = "Mont";
    summit.countryCode = 1;
    summit.secondCountryCode = 2;
    summit.altitude = 4808;
    EXPECT_EQ(PlaceInfoText(summit, names),
              Pad("Mont Blanc, France+Spain", 38) + "   Alt.= 4808m" + std::string(8, ' ') + Coordinates(summit));
    // A negative altitude marks a volcano and is shown without its sign. " (Vol)  " is as long as
    // the eight blanks it replaces.
    summit.altitude = -1234;
    summit.secondCountryCode = 0;
    EXPECT_EQ(PlaceInfoText(summit, names),
              Pad("Mont Blanc, France", 38) + "   Alt.= 1234m (Vol)  " + Coordinates(summit));
    summit.altitude = 0;
    // An empty prefix still leaves its joining blank in front of the name.
    summit.prefix = "";
    EXPECT_EQ(PlaceInfoText(summit, names), Pad(" Blanc, France", 38) + "   Alt.= N/A       " + Coordinates(summit));

    Place crater = At(PlaceKind::Crater, -27, 27.5f);
    crater.name = "Vredefort";
    crater.countryCode = 3;
    EXPECT_EQ(PlaceInfoText(crater, names), Pad("Vredefort, Brazil (Crater)", 40) + " " + Coordinates(crater));

    Place river = At(PlaceKind::River);
    river.name = "Seine (Riv)";
    river.countryCode = 1;
    river.lengthKm = 777;
    EXPECT_EQ(PlaceInfoText(river, names), Pad("Seine (Riv), France", 38) + "  Length= 777 km");
    river.lengthKm = 0;
    EXPECT_EQ(PlaceInfoText(river, names), Pad("Seine (Riv), France", 38) + "  Length= N/A");

    Place area = At(PlaceKind::Area);
    area.mainName = "Sahara";
    area.prefix = "Desert of";
    area.area = 9200000;
    area.extreme = 3415;
    EXPECT_EQ(PlaceInfoText(area, names), "Desert of Sahara   Area=  9,200,000 km2   Max Alt= 3,415 m");
    // The sign of extreme picks the label, height or depth, and zero drops that part altogether.
    area.extreme = -1500;
    EXPECT_EQ(PlaceInfoText(area, names), "Desert of Sahara   Area=  9,200,000 km2   Max Depth= 1,500 m");
    area.extreme = 0;
    EXPECT_EQ(PlaceInfoText(area, names), "Desert of Sahara   Area=  9,200,000 km2");

    Place country = At(PlaceKind::Country);
    country.ownCode = 2;
    country.parentCode = 5;
    country.population = 47000000;
    country.area = 505990;
    country.capital = "Madrid";
    EXPECT_EQ(PlaceInfoText(country, names), "Spain, Europe  Popul= 47000000   Area= 505990 km2  Captl=Madrid");

    Place state = At(PlaceKind::State);
    state.mainName = "Texas";
    state.countryCode = 3;
    state.population = 29000000;
    state.area = 695662;
    state.capital = "Austin";
    EXPECT_EQ(PlaceInfoText(state, names), "Texas, Brazil   Popul= 29000000    Area= 695662 km2   Captl= Austin");
    // A state without a population loses the whole part, where a town shows N/A.
    state.population = 0;
    EXPECT_EQ(PlaceInfoText(state, names), "Texas, Brazil   Area= 695662 km2   Captl= Austin");

    Place isle = At(PlaceKind::CountryArea);
    isle.name = "Corsica";
    isle.countryCode = 1;
    isle.area = 8680;
    EXPECT_EQ(PlaceInfoText(isle, names), Pad("Corsica, France", 41) + "   Area=    8,680 km2");
    isle.area = 0;
    EXPECT_EQ(PlaceInfoText(isle, names), Pad("Corsica, France", 41) + "   Area= N/A");

    Place lake = At(PlaceKind::PrefixedCountryArea);
    lake.mainName = "Titicaca";
    lake.prefix = "Lake";
    lake.countryCode = 4;
    lake.area = 8372;
    EXPECT_EQ(PlaceInfoText(lake, names), Pad("Lake Titicaca, Chile", 41) + "   Area=   8,372 km2");

    Place other = At(PlaceKind::Other);
    other.mainName = "Alps";
    other.prefix = "";
    EXPECT_EQ(PlaceInfoText(other, names), " Alps");

    Place xref = At(PlaceKind::CrossReference);
    xref.name = "Lutetia";
    xref.mainName = "Paris";
    EXPECT_EQ(PlaceInfoText(xref, names), "...see: Paris");

    EXPECT_EQ(PlaceInfoText(Place{}, names), "");
}

class PlaceInfoLineTest : public PlacesTest {};

TEST_F(PlaceInfoLineTest, PageNumberInTheBorderAndLineCutAtTheRightEdge)
{
    // Fills the row first, so that any column the line fails to overwrite shows up as an x.
    screen.Locate(25, 1);
    screen.PrintText(std::string(80, 'x'));
    Place country = At(PlaceKind::Country);
    country.ownCode = 2;
    country.parentCode = 5;
    country.population = 47000000;
    country.area = 505990;
    country.capital = std::string(19, 'C');
    // A capital long enough to pass the row's last column.
    nameCodes.names[2] = std::string(40, 'S');
    // The page is passed counting from zero and shown counting from one, hence 42.
    PlaceInfoLine(screen, country, 41, nameCodes);
    EXPECT_EQ(RowFrom(24, 8, 3), " 42");
    const std::string full = PlaceInfoText(country, nameCodes);
    // Guards the cut being tested: with "Spain" the line would have only 76 characters, while the
    // 40-letter name makes it 111.
    ASSERT_GT(full.size(), 79u);
    EXPECT_EQ(RowFrom(25, 1, 80), " " + full.substr(0, 79));
    EXPECT_EQ(screen.TextForeground(), 14);
    // Column 1 stays blank, so column 2 is the first cell with a glyph whose colour can be read.
    EXPECT_EQ(CellForeground(25, 2), 14);
}

}  // namespace
