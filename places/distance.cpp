#include "places/distance.h"

#include <cmath>
#include <string>

#include "geometry/fixed_math.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "screen/number_text.h"

Separation GreatCircleDistance(float lat1, float lon1, float lat2, float lon2)
{
    const float k = kDegToRadF;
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

void ShowSeparation(Screen& screen, const DistancePlaces& places)
{
    const Separation sep = GreatCircleDistance(places[0].lat, places[0].lon, places[1].lat, places[1].lon);
    const float km = std::floor(sep.km);
    // PrintNumber's form: the number between a leading and a trailing space.
    const std::string tail = " is" + NumberText(km) + " km";
    // Two long names would push the distance past the right edge of the row,
    // where the rest is dropped and a cut number would read as a wrong one:
    // the longer name gives up characters until the whole line fits.
    std::string first = places[0].name;
    std::string second = places[1].name;
    constexpr size_t kLead = sizeof(" Seperation Between ") - 1 + sizeof(" & ") - 1;
    while (kLead + first.size() + second.size() + tail.size() > static_cast<size_t>(Screen::kColumns) &&
           !(first.empty() && second.empty())) {
        std::string& longer = first.size() >= second.size() ? first : second;
        longer.pop_back();
    }
    ClearRow(screen, 1, 1);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText(" Seperation Between ");
    screen.SetTextColor(kYellowAttr);
    screen.PrintText(first);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText(" & ");
    screen.SetTextColor(kYellowAttr);
    screen.PrintText(second);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText(" is");
    screen.PrintNumber(km);
    screen.PrintText("km");
}
