#include "places/distance.h"

#include <cmath>
#include <string>

#include "places/index_browser.h"
#include "places/place_search.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "screen/line_editor.h"
#include "screen/number_text.h"
#include "shell/program_state.h"
#include "view/view_geometry.h"

namespace {

constexpr float kRadiansPerDegree = 0.0174532925222f;
constexpr char kCoordinateChars[] = "0123456789 +-.";

// One prompt of the coordinate entry; the exit code is not looked at, so a
// cancelled edit reads as an empty text.
void Prompt(ProgramState& s, const char* text, std::string initial, const char* allowed)
{
    StatusLine(s.screen);
    s.screen.SetTextColor(15);
    s.screen.PrintText(text);
    s.editText = std::move(initial);
    s.allowedChars = allowed;
    int cursor = 0;
    s.editExit = LineEdit(s.screen, s.editText, s.allowedChars, cursor, kEditWidth, 0);
}

std::string ByCoordinates(ProgramState& s, int number)
{
    Prompt(s, "Enter Latitude (deg):", NumberText(s.workLat), kCoordinateChars);
    const float lat = NumberValue(s.editText);
    if (lat >= -90 && lat <= 90) s.workLat = lat;
    Prompt(s, "Enter Longitude (deg):", NumberText(s.workLon), kCoordinateChars);
    s.workLon = NumberValue(s.editText);
    Prompt(s, "Enter Name of Place:", "Place" + NumberText(static_cast<float>(number)), kPlaceNameChars);
    return s.editText;
}

}  // namespace

Separation GreatCircleDistance(float lat1, float lon1, float lat2, float lon2)
{
    const float k = kRadiansPerDegree;
    const float a1 = (90 - lat1) * k;
    const float a2 = (90 - lat2) * k;
    const float d = std::fabs(lon1 - lon2);
    const float c = std::cos(a1) * std::cos(a2) + std::sin(a1) * std::sin(a2) * std::cos(d * k);
    // The arc tangent form divides by zero at both ends and loses all
    // precision near them: points within about 0.08 degrees of each other
    // are 0 apart, and so close to opposite ones 180 degrees.
    const bool opposite = c <= -0.999999f;
    float theta = 0;
    if (c >= 0.999999f) {
        theta = 0;
    } else if (opposite) {
        theta = 180 * k;
    } else {
        theta = 1.570796f - std::atan(c / std::sqrt(1 - c * c));
    }
    const float nauticalMiles = theta * 60 / k;
    const float statuteMiles = nauticalMiles * 1.15077f;
    return {opposite ? 180.0f : theta / k, statuteMiles / 0.62137119f};
}

void ShowSeparation(ProgramState& s)
{
    Screen& screen = s.screen;
    const Separation sep = GreatCircleDistance(s.distancePlaces[0].lat, s.distancePlaces[0].lon,
                                               s.distancePlaces[1].lat, s.distancePlaces[1].lon);
    const float km = std::floor(sep.km);
    // PrintNumber's form: the number between a leading and a trailing space.
    const std::string tail = " is" + NumberText(km) + " km";
    // Two long names would push the distance past the right edge of the row,
    // where the rest is dropped and a cut number would read as a wrong one:
    // the longer name gives up characters until the whole line fits.
    std::string first = s.distancePlaces[0].name;
    std::string second = s.distancePlaces[1].name;
    constexpr size_t kLead = sizeof(" Seperation Between ") - 1 + sizeof(" & ") - 1;
    while (kLead + first.size() + second.size() + tail.size() > static_cast<size_t>(Screen::kColumns) &&
           !(first.empty() && second.empty())) {
        std::string& longer = first.size() >= second.size() ? first : second;
        longer.pop_back();
    }
    ClearRow(screen, 1, 1);
    screen.SetTextColor(15);
    screen.PrintText(" Seperation Between ");
    screen.SetTextColor(14);
    screen.PrintText(first);
    screen.SetTextColor(15);
    screen.PrintText(" & ");
    screen.SetTextColor(14);
    screen.PrintText(second);
    screen.SetTextColor(15);
    screen.PrintText(" is");
    screen.PrintNumber(km);
    screen.PrintText("km");
}

void ChoosePlaceFor(ProgramState& s, PlaceSource source)
{
    const int number = s.distancePlaceNumber == 2 ? 2 : 1;
    DistancePlace& place = s.distancePlaces[number - 1];
    std::string chosen;
    switch (source) {
    case PlaceSource::Index:
        if (const auto browsed = BrowseIndex(s)) {
            const LatLon ll = GlobePointToLatLon(browsed->target.point);
            s.workLat = ll.lat;
            s.workLon = ll.lon;
            chosen = browsed->place.name;
        }
        // The magnification set on acceptance also set the world window;
        // the menu and its prompts work in pixels.
        s.screen.ResetWorldWindow();
        break;
    case PlaceSource::Name:
        if (const auto found = FindPlaceByName(s, SearchMode::Pick, place.name)) {
            s.workLat = found->lat;
            s.workLon = found->lon;
            chosen = found->name;
        } else {
            s.workLat = place.lat;
            s.workLon = place.lon;
            chosen = place.name;
        }
        break;
    case PlaceSource::Coordinates:
        chosen = ByCoordinates(s, number);
        break;
    }
    place.lat = s.workLat;
    place.lon = s.workLon;
    place.name = chosen;
    if (s.distancePlaces[0].name.empty() || s.distancePlaces[1].name.empty()) return;
    ShowSeparation(s);
    s.route = GreatCircleRoute{s.distancePlaces[0].lat, s.distancePlaces[0].lon, s.distancePlaces[1].lat,
                               s.distancePlaces[1].lon};
}
