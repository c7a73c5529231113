/*
 * Builds the one-line description of a place and prints it at the foot of the index browser's
 * screen. PlaceInfoText picks a line builder by kind, and the builders join fixed-width fields so
 * that the columns line up from one place to the next. A 0 in most numeric fields means unknown
 * and is shown as N/A or left out. The text helpers hold no state and can be used in any order;
 * only PlaceInfoLine touches the screen.
 */
#include "places/place_info.h"

#include <cmath>
#include <cstdlib>

#include "geometry/lat_lon.h"
#include "places/name_codes.h"
#include "places/place_index.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "screen/number_text.h"

namespace {

constexpr char kDegreeSign = static_cast<char>(248);
constexpr int kInfoAttr = kYellowAttr;
constexpr int kInfoRow = 25;
constexpr int kPageRow = 24;
constexpr int kPageColumn = 8;

std::string Coordinates(GlobePoint point)
{
    const LatLon ll = GlobePointToLatLon(point);
    return LatLonText(ll.lat, 2) + "  " + LatLonText(ll.lon, 3);
}

std::string TownLine(const Place& p, const std::string& country)
{
    std::string line = TextField(p.name + ", " + country, 42) + " " + TextField(" Pop.=", 6);
    // The N/A text is 11 characters, the same as nine digits and two spaces, so the coordinates
    // start in the same column either way.
    line += p.population != 0 ? DigitField(p.population, 9, true) + "  " : " N/A       ";
    return line + Coordinates(p.point);
}

std::string SummitLine(const Place& p, const NameCodeTable& names)
{
    // Without a prefix the title starts with a space. The 38-column field below cuts a long title,
    // and the second country goes first.
    std::string title = p.prefix + " " + p.mainName + ", " + names.Name(p.countryCode);
    if (p.secondCountryCode != 0) title += "+" + names.Name(p.secondCountryCode);
    std::string line = TextField(title, 38) + " ";
    if (p.altitude != 0) {
        // The sign only marks a volcano, so -3776 is shown as 3776m (Vol).
        line += "  " + TextField("Alt.=", 6) + DigitField(std::abs(static_cast<int>(p.altitude)), 4, false) + "m" +
                " " + TextField(p.altitude < 0 ? "(Vol)" : "", 5) + "  ";
    } else {
        line += "  Alt.= N/A       ";
    }
    return line + Coordinates(p.point);
}

std::string AreaLine(const Place& p)
{
    std::string line = p.prefix + " " + p.mainName + "   " + TextField("Area=", 5) + DigitField(p.area, 11, true) +
                       " " + TextField("km2", 3);
    if (p.extreme > 0) {
        line += "   " + TextField("Max Alt=", 8) + " " + DigitField(p.extreme, 5, true) + " m";
    } else if (p.extreme < 0) {
        // The cast comes before the minus so that the negation is done in int. An extreme of
        // -11034 prints as 11,034, which just fills the 6 columns.
        line += "   " + TextField("Max Depth=", 10) + DigitField(-static_cast<int>(p.extreme), 6, true) + " m";
    }
    return line;
}

std::string CountryAreaLine(const std::string& title, int32_t area, int digits)
{
    std::string line = TextField(title, 41) + " ";
    if (area != 0)
        return line + "  " + TextField("Area=", 5) + DigitField(area, digits, true) + " " + TextField("km2", 3);
    return line + "  Area= N/A";
}

}  // namespace

// Cuts or pads with spaces to exactly width characters; width must not be negative, as it is
// converted to an unsigned size.
std::string TextField(const std::string& text, int width)
{
    std::string out = text.substr(0, static_cast<size_t>(width));
    out.resize(static_cast<size_t>(width), ' ');
    return out;
}

// A number too wide for its field is not cut: it is printed whole behind a % and pushes the rest
// of the line right. In 9 columns with separators 1234567 gives 1,234,567, while 12345678 gives
// %12,345,678.
std::string DigitField(long long value, int width, bool separators)
{
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive value
    // the signed type cannot hold.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (separators)
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    // The minus is added after the commas so that it is not counted as a digit when they are
    // placed.
    if (value < 0) digits.insert(0, "-");
    if (static_cast<int>(digits.size()) > width) return "%" + digits;
    return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

// Keeps a column for the sign and a space after the number: 1200 becomes " 1200 " and -5 becomes
// "-5 ".
std::string PlainNumber(long long value)
{
    return (value < 0 ? "-" : " ") +
           std::to_string(value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value)) +
           " ";
}

// The width also chooses the letters: 2 means a latitude (N or S), any other value a longitude (E
// or W).
std::string LatLonText(float value, int width)
{
    // Rounding to whole minutes before splitting carries into the degrees: 12.995 is 779.7
    // minutes, so 780, shown as 13 degrees 0 minutes and not 12 degrees 60.
    const auto total = static_cast<long>(std::nearbyint(std::fabs(value) * 60.0f));
    const long degrees = total / 60;
    const long minutes = total % 60;
    // Taken from the unrounded value, so a tiny negative latitude that rounds to 0 still reads S.
    const char letter = width == 2 ? (value < 0 ? 'S' : 'N') : (value < 0 ? 'W' : 'E');
    std::string degreeText = NumberText(static_cast<float>(degrees));
    if (static_cast<int>(degreeText.size()) > width)
        degreeText.erase(0, degreeText.size() - static_cast<size_t>(width));
    // Minutes are not padded, so the length of the result varies.
    return degreeText + kDegreeSign + std::to_string(minutes) + "'" + letter;
}

std::string PlaceInfoText(const Place& p, const NameCodeTable& names)
{
    // For kinds that carry no country code this may be an earlier entry's; the cases that use it
    // are those whose decoding sets it.
    const std::string& country = names.Name(p.countryCode);
    switch (p.kind) {
    case PlaceKind::Town:
        return TownLine(p, country);
    case PlaceKind::Summit:
        return SummitLine(p, names);
    case PlaceKind::Crater:
        return TextField(p.name + ", " + country + " (Crater)", 40) + " " + Coordinates(p.point);
    case PlaceKind::River:
        return TextField(p.name + ", " + country, 38) + "  " + TextField("Length=", 7) +
               (p.lengthKm != 0 ? PlainNumber(p.lengthKm) + "km" : std::string(" N/A"));
    case PlaceKind::Area:
        return AreaLine(p);
    case PlaceKind::Country:
        // Looked up again because the listed name of a country ends in the mark byte.
        return names.Name(p.ownCode) + ", " + names.Name(p.parentCode) + "  Popul=" + PlainNumber(p.population) +
               "  Area=" + PlainNumber(p.area) + "km2  Captl=" + p.capital;
    case PlaceKind::State: {
        std::string line = p.mainName + ", " + country;
        if (p.population != 0) line += "   Popul=" + PlainNumber(p.population);
        return line + "   Area=" + PlainNumber(p.area) + "km2   Captl= " + p.capital;
    }
    case PlaceKind::CountryArea:
        return CountryAreaLine(p.name + ", " + country, p.area, 9);
    case PlaceKind::PrefixedCountryArea:
        return CountryAreaLine(p.prefix + " " + p.mainName + ", " + country, p.area, 8);
    case PlaceKind::Other:
        return p.prefix + " " + p.mainName;
    case PlaceKind::CrossReference:
        return "...see: " + p.mainName;
    default:
        return {};
    }
}

void PlaceInfoLine(Screen& screen, const Place& place, int page, const NameCodeTable& names)
{
    screen.SetTextColor(kInfoAttr);
    screen.Locate(kPageRow, kPageColumn);
    // Pages count from 0 inside the program and from 1 on the screen.
    screen.PrintText(DigitField(page + 1, 3, false));
    // Clearing first keeps the tail of a longer earlier line from showing behind a shorter one.
    ClearRow(screen, kInfoRow, 2);
    // Whatever does not fit is dropped at column 80 by the row itself.
    screen.PrintText(PlaceInfoText(place, names));
}
