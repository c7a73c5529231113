#include "places/place_names.h"

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "places/place_index.h"

namespace {

// The seats of the smallest territories rank as the towns they are, so that
// they do not crowd out the cities at the globe view.
constexpr int32_t kLeastNamedCapital = 100000;

// The country's entry may spell a capital's name without the town's
// comma ("Washington D.C." for "Washington, D.C.") or give it short
// ("Washington").
bool NamesCapital(const std::string& town, const std::string& capital)
{
    auto withoutCommas = [](std::string text) {
        std::erase(text, ',');
        return text;
    };
    if (capital.empty()) return false;
    if (withoutCommas(town) == withoutCommas(capital)) return true;
    return town.starts_with(capital) && town.size() > capital.size() && town[capital.size()] == ',';
}

}  // namespace

PlaceNames ReadPlaceNames(const NameCodeTable& names)
{
    IndexFile file = IndexFile::Open(kIndexFileName);
    ReadIndexHeader(file);
    std::map<uint8_t, std::string> capitalOf;  // by the country's own code
    std::vector<std::pair<uint8_t, NameCandidate>> towns;
    std::vector<NameCandidate> candidates;
    Place place;
    // No index holds more entries; a longer file is damaged, and reading
    // it to its end could take minutes.
    for (int entry = 0; entry < kMaxIndexEntries && !file.AtEnd(); ++entry) {
        ReadPlace(file, names, place);
        switch (place.kind) {
        case PlaceKind::Country:
            capitalOf[place.ownCode] = place.capital;
            break;
        case PlaceKind::Town:
            towns.push_back({place.countryCode, {place.point, place.name, NameKind::Town, place.population}});
            break;
        case PlaceKind::Summit: {
            const std::string text = place.prefix.empty() ? place.mainName : place.prefix + " " + place.mainName;
            candidates.push_back({place.point, text, NameKind::Summit, std::abs(place.altitude)});
            break;
        }
        default:
            break;
        }
    }
    for (auto& [country, town] : towns) {
        const auto capital = capitalOf.find(country);
        if (capital != capitalOf.end() && NamesCapital(town.text, capital->second) && town.size >= kLeastNamedCapital)
            town.kind = NameKind::Capital;
        candidates.push_back(std::move(town));
    }
    return PlaceNames(std::move(candidates));
}

std::string ShownName(const std::string& indexName)
{
    std::string text = indexName;
    while (!text.empty() &&
           (static_cast<uint8_t>(text.back()) == kCountryMark || static_cast<uint8_t>(text.back()) == kStateMark))
        text.pop_back();
    return text;
}
