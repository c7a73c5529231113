#include "places/place_search.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/lat_lon.h"
#include "mapdata/data_file.h"
#include "places/name_codes.h"
#include "places/name_forms.h"
#include "places/name_table.h"
#include "screen/attributes.h"
#include "screen/code_page_437.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "screen/keys.h"
#include "screen/line_editor.h"

// Names are filed with their accented letters, so the prompt takes the
// code page's accented Latin letters (Ç to Ü, á to Ñ, and ß) too.
const char kPlaceNameChars[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0123456789"
    "`~!@#$%^&*()_-+=\\|<>,.?/:;'[]{} "
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A"
    "\xA0\xA1\xA2\xA3\xA4\xA5\xE1";

namespace {

constexpr int kNameFieldWidth = 20;
constexpr int kPromptAttr = kWhiteAttr;
constexpr int kNameAttr = kYellowAttr;

enum class ScanEnd { Accepted, Stopped, Exhausted };

// Small accented letters of the code page and their capitals, so that
// ZÜRICH typed with Caps Lock finds Zürich as zurich and Zürich do.
constexpr std::array<std::pair<char, char>, 8> kAccentedCapitals = {{
    {'\x81', '\x9A'},  // ü Ü
    {'\x82', '\x90'},  // é É
    {'\x84', '\x8E'},  // ä Ä
    {'\x86', '\x8F'},  // å Å
    {'\x87', '\x80'},  // ç Ç
    {'\x91', '\x92'},  // æ Æ
    {'\x94', '\x99'},  // ö Ö
    {'\xA4', '\xA5'},  // ñ Ñ
}};

// The text as the search compares it: every letter a capital.
std::string MatchText(const std::string& text)
{
    std::string out = UpperCaseName(text);
    for (char& c : out)
        for (const auto& [small, capital] : kAccentedCapitals)
            if (c == small) c = capital;
    return out;
}

void ShowMatch(PlacePrompt& prompt, SearchMode mode, const Place& place, const ViewTarget& target)
{
    Screen& screen = prompt.screen;
    StatusLine(screen);
    screen.SetTextColor(kPromptAttr);
    screen.PrintText(mode == SearchMode::View ? "Found: " : "Found!: ");
    screen.SetTextColor(kNameAttr);
    std::string name = place.name;
    if (target.nameCode != 0) name += ", " + prompt.nameCodes.Name(target.nameCode);
    screen.PrintText(name);
    screen.SetTextColor(kPromptAttr);
    screen.PrintText(mode == SearchMode::View ? "   <C>ontinue search; <Enter> to view"
                                              : "   <C>ontinue search; <Enter> to accept");
}

// A place of the index with the plain forms it is found under: its own
// first, then the other names leading to it.
struct Listed {
    int64_t position;
    PlaceRank rank;
    std::vector<std::string> forms;
    size_t ownForms = 0;
};

// Every place of the index, capitals known by their countries' entries,
// with the other names of the index's cross-references and of the name
// table.
std::vector<Listed> ListPlaces(IndexFile& file, const IndexHeader& header, const NameCodeTable& nameCodes,
                               const std::vector<NameAlias>& aliases)
{
    std::vector<Listed> listed;
    std::unordered_map<int64_t, size_t> listedAt;
    std::vector<std::pair<int64_t, std::string>> otherNames;  // target position, form
    std::set<std::pair<std::string, std::string>> capitals;   // country, capital
    std::vector<std::pair<size_t, std::string>> towns;        // listed index, country

    file.SetPosition(PageStart(header, 0));
    const int count = std::clamp<int>(header.letterStart[26], 0, kMaxIndexEntries);
    for (int i = 0; i < count && !file.AtEnd(); ++i) {
        const int64_t at = file.Position();
        Place place;
        ReadPlace(file, nameCodes, place);
        if (place.kind == PlaceKind::CrossReference) {
            otherNames.emplace_back(place.targetPosition, NameForm(place.name));
            continue;
        }
        if (place.kind == PlaceKind::None) continue;
        if (place.kind == PlaceKind::Country) capitals.emplace(nameCodes.Name(place.ownCode), NameForm(place.capital));
        if (place.kind == PlaceKind::Town) towns.emplace_back(listed.size(), nameCodes.Name(place.countryCode));
        listedAt[at] = listed.size();
        std::vector<std::string> forms = PlaceForms(place, nameCodes);
        const size_t own = forms.size();
        listed.push_back({at, RankOf(place, false), std::move(forms), own});
    }
    for (const auto& [i, country] : towns)
        if (capitals.count({country, listed[i].forms.front()})) listed[i].rank.group = 1;
    for (const NameAlias& alias : aliases) otherNames.emplace_back(alias.target, NameForm(alias.name));
    for (auto& [target, form] : otherNames)
        if (auto it = listedAt.find(target); it != listedAt.end()) listed[it->second].forms.push_back(std::move(form));
    return listed;
}

// A name written as one word or as several (Halong, Ha Long) is the
// same name.
std::string WithoutSpaces(std::string form)
{
    std::erase(form, ' ');
    return form;
}

// How a place matches the typed name.
struct Match {
    int tier = 2;        // 0 a whole name, 1 the beginning of one, 2 none
    bool other = false;  // a whole other name: what the name commonly means
    const Listed* place = nullptr;
};

bool OfferedBefore(const Match& a, const Match& b)
{
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.place->rank.group != b.place->rank.group) return a.place->rank.group < b.place->rank.group;
    if (a.other != b.other) return a.other;
    return RanksBefore(a.place->rank, b.place->rank);
}

// Whether a text that `form` (the place's form number `f`) begins with
// counts as the beginning of the place's name. A form that puts a word
// before the name (Mount Everest, River Nile, Gulf of Mexico) counts once
// the text goes past that word, so that "mon" does not offer every
// summit.
bool Begins(const Listed& place, size_t f, const std::string& text)
{
    return f == 0 || f >= place.ownForms || text.size() > place.forms[f].find(' ');
}

// The places the typed name is a whole name of, then those it begins a
// name of, each group best first (name_forms.h); among places of one
// group a whole name from the name table (Newcastle for Newcastle upon
// Tyne) goes before the namesakes' own names. Positions of the entries,
// each place once.
std::vector<int64_t> BestMatches(IndexFile& file, const IndexHeader& header, const NameCodeTable& nameCodes,
                                 const std::vector<NameAlias>& aliases, const std::string& key)
{
    const std::vector<Listed> listed = ListPlaces(file, header, nameCodes, aliases);
    const std::string wanted = NameForm(key);
    const std::string joined = WithoutSpaces(wanted);
    std::vector<Match> found;
    for (const Listed& l : listed) {
        Match m{.place = &l};
        for (size_t f = 0; f < l.forms.size(); ++f) {
            const std::string& form = l.forms[f];
            if (form == wanted || WithoutSpaces(form) == joined) {
                m.other = m.other || f >= l.ownForms;
                m.tier = 0;
            } else if (form.compare(0, wanted.size(), wanted) == 0 && Begins(l, f, wanted)) {
                m.tier = std::min(m.tier, 1);
            }
        }
        if (m.tier < 2) found.push_back(m);
    }
    std::stable_sort(found.begin(), found.end(), OfferedBefore);
    std::vector<int64_t> out;
    out.reserve(found.size());
    for (const Match& m : found) out.push_back(m.place->position);
    return out;
}

// Calls `offer` with every match until it returns true (and then returns
// true itself): as the index lists them, the entries of the key's letter,
// and those before them on the same page, whose name holds the key. With
// a name table beside the index the best matches come first, and a place
// is offered once however many of its names match.
template <typename Offer>
bool ForEachMatch(const NameCodeTable& nameCodes, const std::string& key, Place& place, ViewTarget& target, Offer offer)
{
    IndexFile file = IndexFile::Open(kIndexFileName);
    const IndexHeader header = ReadIndexHeader(file);
    const std::optional<std::vector<NameAlias>> aliases = LoadNameTable();
    std::set<int64_t> offered;
    const auto firstTime = [&](int64_t at) { return !aliases || offered.insert(at).second; };
    if (aliases) {
        for (const int64_t at : BestMatches(file, header, nameCodes, *aliases, key)) {
            ReadPlaceAt(file, at, nameCodes, place);
            if (PlaceTarget(place, target) && firstTime(at) && offer()) return true;
        }
    }

    const int letter = key[0] - 'A';
    const int first = header.letterStart[letter];
    const int page = first / kEntriesPerPage;
    file.SetPosition(PageStart(header, page));
    const int count = header.letterStart[letter + 1] - kEntriesPerPage * page;

    for (int i = 0; i < count && !file.AtEnd(); ++i) {
        const int64_t at = file.Position();
        ReadPlace(file, nameCodes, place);
        if (MatchText(place.name).find(key) == std::string::npos) continue;
        const int64_t placeAt = place.kind == PlaceKind::CrossReference ? place.targetPosition : at;
        FollowCrossReference(file, nameCodes, place);
        // A cross-reference to another one, or to a position holding no
        // entry, leads nowhere: it is not offered.
        if (!PlaceTarget(place, target) || !firstTime(placeAt)) continue;
        if (offer()) return true;
    }
    return false;
}

// Offers every match until one is accepted or Esc stops it.
ScanEnd Scan(PlacePrompt& prompt, SearchMode mode, const std::string& key, Place& place, ViewTarget& target)
{
    ScanEnd end = ScanEnd::Exhausted;
    ForEachMatch(prompt.nameCodes, key, place, target, [&] {
        ShowMatch(prompt, mode, place, target);
        const KeyPress& press = AwaitKey(prompt);
        if (press.key == KeyEsc) end = ScanEnd::Stopped;
        if (press.key == KeyEnter) end = ScanEnd::Accepted;
        return end != ScanEnd::Exhausted;
    });
    return end;
}

}  // namespace

std::string SearchKey(const std::string& typed)
{
    const size_t from = typed.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    const size_t to = typed.find_last_not_of(' ');
    std::string key = typed.substr(from, to - from + 1);
    // The index files a name with an accented first letter under its
    // plain letter (Ürümqi as Urümqi), so a typed one is read the same way.
    if (IsCodePageLetter(key[0])) key = PlainLetters(key.substr(0, 1)) + key.substr(1);
    return MatchText(key);
}

bool IndexMissing(PlacePrompt& prompt)
{
    if (FindDataFile(kIndexFileName)) return false;
    Screen& screen = prompt.screen;
    StatusLine(screen);
    screen.SetTextColor(kPromptAttr);
    screen.PrintText(std::string("The place index ") + kIndexFileName +
                     " is not in this folder.  Hit any key to continue.");
    AwaitKey(prompt);
    return true;
}

std::optional<FoundPlace> FirstPlaceNamed(const NameCodeTable& nameCodes, const std::string& name)
{
    const std::string key = SearchKey(name);
    Place place;
    ViewTarget target;
    if (key.empty() || key[0] < 'A' || key[0] > 'Z') return std::nullopt;
    if (!ForEachMatch(nameCodes, key, place, target, [] { return true; })) return std::nullopt;
    const LatLon ll = GlobePointToLatLon(target.point);
    return FoundPlace{place.name, target, ll.lat, ll.lon};
}

std::optional<FoundPlace> FindPlaceByName(PlacePrompt& prompt, SearchMode mode, const std::string& pickName)
{
    if (IndexMissing(prompt)) return std::nullopt;
    Screen& screen = prompt.screen;
    if (mode == SearchMode::Pick) prompt.editText = pickName;
    StatusPrompt(screen, "Enter Name of Place to Find:", prompt.editText, kPlaceNameChars, 0, kNameFieldWidth);

    const std::string key = SearchKey(prompt.editText);
    Place place;
    ViewTarget target;
    ScanEnd end = ScanEnd::Exhausted;
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') end = Scan(prompt, mode, key, place, target);

    if (end == ScanEnd::Accepted) {
        const LatLon ll = GlobePointToLatLon(target.point);
        return FoundPlace{place.name, target, ll.lat, ll.lon};
    }
    if (end != ScanEnd::Stopped) {
        StatusLine(screen);
        screen.PrintText(key + " ...not found!  Hit any key to continue.");
        AwaitKey(prompt);
    }
    return std::nullopt;
}
