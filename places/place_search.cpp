#include "places/place_search.h"

#include <array>
#include <utility>

#include "mapdata/data_file.h"
#include "places/name_codes.h"
#include "screen/code_page_437.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "view/view_geometry.h"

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
constexpr int kPromptColour = 15;
constexpr int kNameColour = 14;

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
    screen.SetTextColor(kPromptColour);
    screen.PrintText(mode == SearchMode::View ? "Found: " : "Found!: ");
    screen.SetTextColor(kNameColour);
    std::string name = place.name;
    if (target.nameCode != 0) name += ", " + prompt.nameCodes.Name(target.nameCode);
    screen.PrintText(name);
    screen.SetTextColor(kPromptColour);
    screen.PrintText(mode == SearchMode::View ? "   <C>ontinue search; <Enter> to view"
                                              : "   <C>ontinue search; <Enter> to accept");
}

// Calls `offer` with every match among the entries of the key's letter,
// and those before them on the same page, until it returns true (and then
// returns true itself).
template <typename Offer>
bool ForEachMatch(const NameCodeTable& nameCodes, const std::string& key, Place& place, ViewTarget& target, Offer offer)
{
    IndexFile file = IndexFile::Open(kIndexFileName);
    const IndexHeader header = ReadIndexHeader(file);
    const int letter = key[0] - 'A';
    const int first = header.letterStart[letter];
    const int page = first / kEntriesPerPage;
    file.SetPosition(PageStart(header, page));
    const int count = header.letterStart[letter + 1] - kEntriesPerPage * page;

    for (int i = 0; i < count && !file.AtEnd(); ++i) {
        ReadPlace(file, nameCodes, place);
        if (MatchText(place.name).find(key) == std::string::npos) continue;
        FollowCrossReference(file, nameCodes, place);
        // A cross-reference to another one, or to a position holding no
        // entry, leads nowhere: it is not offered.
        if (!PlaceTarget(place, target)) continue;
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
    screen.SetTextColor(kPromptColour);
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
