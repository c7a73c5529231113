#include "places/name_forms.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "places/name_codes.h"
#include "places/place_index.h"
#include "screen/code_page_437.h"

namespace {

// Words typed short, and the word they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWordForms = {{
    {"MT", "MOUNT"},
    {"MONT", "MOUNT"},
    {"ST", "SAINT"},
    {"SANKT", "SAINT"},
    {"STE", "SAINTE"},
    {"FT", "FORT"},
    {"MTS", "MOUNTAINS"},
}};

void EndWord(std::string& out, std::string& word)
{
    if (word.empty()) return;
    for (const auto& [typed, meant] : kWordForms)
        if (word == typed) word = meant;
    if (!out.empty()) out += ' ';
    out += word;
    word.clear();
}

bool Dropped(char c) { return c == '\'' || c == '.' || c == '`'; }

// Sizes on one scale, that of a town's population: what a whole name
// usually means when a river, a province, an island and a town share it.
// A river of 1,000 km outranks a province of 100,000 km2 and a town of
// five million, a summit of 5,000 m or an island of 50,000 km2 a town of
// five million.
constexpr double kPerRiverKm = 1e4;
constexpr double kPerSummitMetre = 1e3;
constexpr double kPerStateKm2 = 10;
constexpr double kPerKm2 = 100;
constexpr double kCrater = 1e5;
constexpr double kContinentOrOcean = 1e9;

// The words that say what kind of place a name is, which people often
// leave out: the Gobi for the Gobi Desert, Skye for the Isle of Skye.
constexpr std::array<std::string_view, 7> kKindWords = {"DESERT",    "MOUNTAINS", "ISLANDS", "ISLAND",
                                                        "PENINSULA", "PLATEAU",   "RANGE"};
constexpr std::string_view kIsleOf = "ISLE OF ";

// The form without its kind word; empty when it has none.
std::string WithoutKindWord(const std::string& form)
{
    if (form.size() > kIsleOf.size() && form.compare(0, kIsleOf.size(), kIsleOf) == 0)
        return form.substr(kIsleOf.size());
    const size_t space = form.rfind(' ');
    if (space == std::string::npos) return {};
    for (const std::string_view word : kKindWords)
        if (form.compare(space + 1, std::string::npos, word) == 0) return form.substr(0, space);
    return {};
}

}  // namespace

std::string NameForm(std::string_view cp437)
{
    const std::string plain = PlainLetters(cp437);
    std::string out;
    std::string word;
    for (const char c : plain) {
        if (c >= 'a' && c <= 'z')
            word += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            word += c;
        else if (!Dropped(c))
            EndWord(out, word);
    }
    EndWord(out, word);
    return out;
}

std::vector<std::string> PlaceForms(const Place& place, const NameCodeTable& names)
{
    std::vector<std::string> forms;
    switch (place.kind) {
    case PlaceKind::River: {
        const std::string base = NameForm(place.name.substr(0, place.name.size() - std::string(" (Riv)").size()));
        forms = {base, base + " RIVER", "RIVER " + base};
        break;
    }
    case PlaceKind::Summit:
    case PlaceKind::Area:
    case PlaceKind::PrefixedCountryArea:
    case PlaceKind::Other: {
        const std::string main = NameForm(place.mainName);
        forms.push_back(main);
        if (!place.prefix.empty()) {
            forms.push_back(NameForm(place.prefix + " " + place.mainName));
            forms.push_back(NameForm(place.mainName + " " + place.prefix));
        } else if (place.kind == PlaceKind::Summit) {
            forms.push_back("MOUNT " + main);
        }
        break;
    }
    case PlaceKind::Country:
        forms.push_back(NameForm(names.Name(place.ownCode)));
        break;
    case PlaceKind::State:
        forms.push_back(NameForm(place.mainName));
        forms.push_back(forms.front() + " STATE");
        forms.push_back(forms.front() + " PROVINCE");
        break;
    case PlaceKind::None:
        break;
    default:
        forms.push_back(NameForm(place.name));
        break;
    }
    if (place.kind != PlaceKind::Town && place.kind != PlaceKind::Country && !forms.empty())
        if (std::string shorter = WithoutKindWord(forms.front()); !shorter.empty()) forms.push_back(shorter);
    return forms;
}

PlaceRank RankOf(const Place& place, bool capital)
{
    switch (place.kind) {
    case PlaceKind::Country:
        return {0, static_cast<double>(place.population)};
    case PlaceKind::Town:
        return {capital ? 1 : 2, static_cast<double>(place.population)};
    case PlaceKind::State:
        return {2, place.population > 0 ? static_cast<double>(place.population) : kPerStateKm2 * place.area};
    case PlaceKind::River:
        return {2, kPerRiverKm * place.lengthKm};
    case PlaceKind::Summit:
        return {2, kPerSummitMetre * std::abs(static_cast<int>(place.altitude))};
    case PlaceKind::Crater:
        return {2, kCrater};
    case PlaceKind::Other:
        return {2, kContinentOrOcean};
    default:
        return {2, kPerKm2 * place.area};
    }
}

bool RanksBefore(const PlaceRank& a, const PlaceRank& b)
{
    if (a.group != b.group) return a.group < b.group;
    return a.size > b.size;
}
