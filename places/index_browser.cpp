/*
 * Shows the place index as a full-screen listing in which the user moves a marker, turns pages,
 * jumps by letter or page number, or clicks, until an entry is accepted or Esc is pressed. Run
 * draws the frame and the first page, then loops: fetch a key, apply it to the page and marker,
 * and bring the marker back into range. Listing a page stores where each of its entries begins in
 * the file, and the marked entry is later re-read through those offsets, so every change of page
 * has to be followed by a new listing.
 */
#include "places/index_browser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "places/name_codes.h"
#include "places/place_info.h"
#include "places/place_search.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/display_colours.h"
#include "screen/key_services.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/number_text.h"

namespace {

constexpr int kRowsPerColumn = 22;
constexpr int kLastPage = kIndexPages - 1;
// Columns repeat every 20 cells: a border at 1, the marker at 2, the name at 3 to 19 and a blank
// at 20. In the last column the right border at 80 follows the name directly.
constexpr int kNameWidth = 17;
constexpr int kDimmedColour = kDarkGreyColour;  // shown by the dimmed attribute meanwhile
constexpr int kMarkerAttr = kYellowAttr;
constexpr char kMarker = 16;
constexpr float kKeyPause = 0.01f;  // seconds

std::string Repeat(int count, uint8_t c) { return std::string(static_cast<size_t>(count), static_cast<char>(c)); }

const std::string& TopBorder()
{
    // The pieces add up to 80 cells, with joints at columns 21 and 61 above the vertical lines;
    // the title covers the place of the one at 41.
    static const std::string border = Repeat(1, 213) + Repeat(19, 205) + Repeat(1, 209) + Repeat(12, 205) +
                                      " KESTRAN INDEX " + Repeat(12, 205) + Repeat(1, 209) + Repeat(18, 205) +
                                      Repeat(1, 184);
    return border;
}

const std::string& BottomBorder()
{
    // Also 80 cells wide, with joints at 21, 41 and 61; a changed piece needs its neighbours
    // adjusted to keep them there.
    static const std::string border = Repeat(1, 192) + Repeat(2, 196) + "Page   " + Repeat(10, 196) + Repeat(1, 193) +
                                      Repeat(19, 196) + Repeat(1, 193) + Repeat(19, 196) + Repeat(1, 193) +
                                      Repeat(18, 196) + Repeat(1, 217);
    return border;
}

using PageRows = std::array<std::string, kEntriesPerPage>;

// The name in its field with `suffix` after it, cut before the suffix and
// before a country's or state's mark, which stay.
std::string Row(const Place& p, const std::string& suffix)
{
    std::string name = p.name;
    std::string mark;
    if (!name.empty() &&
        (static_cast<uint8_t>(name.back()) == kCountryMark || static_cast<uint8_t>(name.back()) == kStateMark)) {
        mark = name.substr(name.size() - 1);
        name.pop_back();
    }
    // The min keeps this unsigned subtraction from wrapping when suffix and mark fill the field.
    // With ", BRA" and no mark, 17 - 5 leaves 12 characters of the name.
    const size_t room = kNameWidth - std::min<size_t>(suffix.size() + mark.size(), kNameWidth);
    return name.substr(0, room) + mark + suffix;
}

// The initials of a country of several words (UK, DRC).
std::string Initials(const std::string& country)
{
    std::string initials;
    bool wordStart = true;
    for (const char c : country) {
        // Only capitals at the start of a word count, so a lower-case "of" adds nothing. A single
        // initial is returned as empty, which sends one-word countries to the first-letters form.
        if (wordStart && c >= 'A' && c <= 'Z') initials += c;
        wordStart = c == ' ' || c == '-';
    }
    return initials.size() > 1 ? initials : std::string();
}

// A short form of `country` that none of the `others` shares: its
// initials, else as many of its first letters as tell it apart (BRA,
// INDI, INDO).
std::string CountryTag(const std::string& country, const std::vector<std::string>& others)
{
    const std::string initials = Initials(country);
    const auto shared = [&](const std::string& tag, bool byInitials) {
        for (const std::string& o : others)
            if (o != country && (byInitials ? Initials(o) == tag : o.compare(0, tag.size(), tag) == 0)) return true;
        return false;
    };
    if (!initials.empty() && !shared(initials, true)) return initials;
    // Starts at three letters and grows while another country begins the same way. Beside Nigeria,
    // Niger runs to its full length, while Nigeria stops at "Nigeri", which Niger is too short to
    // match.
    size_t length = std::min<size_t>(3, country.size());
    while (length < country.size() && shared(country.substr(0, length), false)) ++length;
    return UpperCaseName(country.substr(0, length));
}

// What tells apart entries whose rows would read the same (four towns
// called Toledo, a town and its volcano, a town and its island): a
// summit or crater its kind, an area its kind when the others are of
// another, every other entry its country.
std::string Suffix(const Place& p, bool kindsDiffer, const std::vector<std::string>& countries,
                   const NameCodeTable& names)
{
    // The sign of a summit's altitude tells volcanoes (negative) from other mountains.
    if (p.kind == PlaceKind::Summit) return p.altitude < 0 ? " (Vol)" : " (Mt)";
    if (p.kind == PlaceKind::Crater) return " (Crater)";
    const bool area = p.kind == PlaceKind::CountryArea || p.kind == PlaceKind::PrefixedCountryArea ||
                      p.kind == PlaceKind::Area || p.kind == PlaceKind::Other;
    if (area && kindsDiffer) return " (Area)";
    // The letters are PlaceKind values taken as characters. A kind not listed gets no suffix, so
    // its row stays as it was.
    static constexpr std::string_view kWithCountry = "TRSIL";
    if (kWithCountry.find(static_cast<char>(p.kind)) == std::string_view::npos) return {};
    return ", " + CountryTag(names.Name(p.countryCode), countries);
}

// The rows of a page, each entry told apart from the others of the page.
PageRows RowsOf(const std::array<Place, kEntriesPerPage>& places, const NameCodeTable& names)
{
    PageRows rows;
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = Row(places[i], "");
    // Grouped by the row as cut to the field, so long names that differ only beyond the cut are
    // told apart too.
    std::map<std::string, std::vector<size_t>> alike;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!places[i].name.empty()) alike[rows[i]].push_back(i);
    for (const auto& [row, group] : alike) {
        if (group.size() < 2) continue;
        bool kindsDiffer = false;
        std::vector<std::string> countries;
        for (const size_t i : group) {
            // Comparing with the group's first entry is enough: if none differs from it, all are
            // of one kind.
            kindsDiffer = kindsDiffer || places[i].kind != places[group.front()].kind;
            countries.push_back(names.Name(places[i].countryCode));
        }
        for (const size_t i : group) rows[i] = Row(places[i], Suffix(places[i], kindsDiffer, countries, names));
    }
    return rows;
}

// One session of the listing. It keeps references to the prompt and the look, so both must outlive
// it. Between a move and Wrap, selection_ may lie outside the page and must not be used to index
// offsets_.
class Browser {
public:
    Browser(PlacePrompt& prompt, const BrowserLook& look) : prompt_(prompt), look_(look), screen_(prompt.screen) {}

    std::optional<BrowsedPlace> Run()
    {
        screen_.SetPaletteEntry(look_.dimmedAttr, kDimmedColour);
        file_ = IndexFile::Open(kIndexFileName);
        // Has to precede the first listing, which finds its page's start through the header.
        header_ = ReadIndexHeader(file_);
        DrawFrame();
        ListPage();
        for (;;) {
            screen_.SetTextColor(kMarkerAttr);
            PrintMarker(static_cast<char>(kMarker));
            const std::string key = NextKey();
            // Wiped before the selection changes, or the old marker would stay on the screen.
            PrintMarker(' ');
            // The exchange applies a click once. It comes before Enter is handled because a
            // double-click arrives as Enter, and Accept reads the selection.
            if (clicked_ >= 0) selection_ = std::exchange(clicked_, -1);
            if (key == KeyEsc) return std::nullopt;
            if (key == KeyEnter) {
                // An entry that gives no target is not accepted, and browsing goes on from it.
                if (auto accepted = Accept()) return accepted;
            } else {
                HandleMove(key);
            }
            Wrap();
        }
    }

private:
    void DrawFrame()
    {
        screen_.SetTextColor(kLightGreyAttr, kBlueColour);
        screen_.Locate(1, 1);
        screen_.PrintText(TopBorder());
        screen_.SetTextColor(kWhiteAttr);
        for (int row = 2; row <= 23; ++row)
            for (const int column : {1, 21, 41, 61, 80}) {
                screen_.Locate(row, column);
                screen_.PrintText(std::string(1, static_cast<char>(179)));
            }
        screen_.Locate(24, 1);
        screen_.PrintText(BottomBorder());
        const Block tint =
            look_.bandTint.width > 0 ? look_.bandTint : SolidBlock(Screen::kWidth, Screen::kCellHeight, kLightRedAttr);
        // Xor combines with the pixels already there, so the top border has to be printed first.
        screen_.RestoreBlock(0, 0, tint, BlitMode::Xor);
    }

    void ListPage()
    {
        // Callers may step page_ past either end and rely on this clamp: PgUp on the first page
        // makes it -1, and this returns it to 0.
        page_ = std::clamp(page_, 0, kLastPage);
        pageStart_ = PageStart(header_, page_);
        file_.SetPosition(pageStart_);
        std::array<Place, kEntriesPerPage> places;
        Place place;
        for (int entry = 0; entry < kEntriesPerPage; ++entry) {
            // The same Place serves every read, so the prefix is emptied lest one entry's carry
            // over to the next.
            place.prefix.clear();
            // Taken before the read, so it marks where the entry begins.
            offsets_[entry] = file_.Position() - pageStart_;
            ReadPlace(file_, prompt_.nameCodes, place);
            places[entry] = place;
        }
        // Rows are built only once the whole page is read, since an entry's suffix depends on the
        // others.
        const PageRows rows = RowsOf(places, prompt_.nameCodes);
        for (int entry = 0; entry < kEntriesPerPage; ++entry) {
            const Place& p = places[entry];
            const bool covered = (GroupBit(prompt_.nameCodes, p.listCode) & look_.featureLevels) != 0;
            screen_.SetTextColor(covered ? kLightGreyAttr : look_.dimmedAttr);
            // Entries run down each column: entry 25 goes to row 25 % 22 + 2 = 5, column 20 * 1 +
            // 3 = 23.
            screen_.Locate(entry % kRowsPerColumn + 2, 20 * (entry / kRowsPerColumn) + 3);
            screen_.PrintText(TextField(rows[entry], kNameWidth));
        }
    }

    void PrintMarker(char c)
    {
        screen_.Locate(selection_ % kRowsPerColumn + 2, 20 * (selection_ / kRowsPerColumn) + 2);
        screen_.PrintText(std::string(1, c));
    }

    // Re-reads the marked entry without disturbing the listing's position.
    Place MarkedEntry()
    {
        const int64_t saved = file_.Position();
        Place place;
        ReadPlaceAt(file_, pageStart_ + offsets_[selection_], prompt_.nameCodes, place);
        file_.SetPosition(saved);
        return place;
    }

    // A key typed ahead is taken at once, so a held arrow key moves the
    // marker without the information line being rebuilt at every step.
    std::string NextKey()
    {
        const float start = screen_.Clock();
        for (;;) {
            // A clock that jumps back ends the pause instead of prolonging it.
            const float now = screen_.Clock();
            if (now - start > kKeyPause || now < start) break;
        }
        if (const auto key = KeyOf(screen_.ReadInput())) return *key;
        PlaceInfoLine(screen_, MarkedEntry(), page_, prompt_.nameCodes);
        for (;;)
            if (const auto key = KeyOf(WaitInput(screen_))) return *key;
    }

    // The key an input stands for: a click on an entry marks it (an empty
    // key, with the entry in clicked_), a double-click takes it (Enter).
    // Other mouse events stand for nothing.
    std::optional<std::string> KeyOf(const InputEvent& input)
    {
        if (input.Empty()) return std::nullopt;
        if (!input.mouse) return input.key;
        const MouseEvent& mouse = *input.mouse;
        // Mouse cells count from 0 and the top border is cell row 0, so cell row 4 is entry row 3.
        // With cell column 25 that gives 22 * 1 + 3 = entry 25.
        const int row = mouse.y / Screen::kCellHeight - 1;
        const int column = mouse.x / Screen::kCellWidth;
        const bool onEntry = row >= 0 && row < kRowsPerColumn && column % 20 != 0;
        if (mouse.kind != MouseEvent::Kind::Press || !onEntry) return std::nullopt;
        clicked_ = kRowsPerColumn * (column / 20) + row;
        // The empty key matches no move, so a single click only shifts the marker on the loop's
        // next pass.
        return mouse.clicks >= 2 ? KeyEnter : std::string();
    }

    void HandleMove(const std::string& key)
    {
        if (key == KeyUp) {
            --selection_;
        } else if (key == KeyDown) {
            ++selection_;
        } else if (key == KeyRight) {
            // No bounds check here: a move past the last or before the first entry is turned into
            // a page change by Wrap.
            selection_ += kRowsPerColumn;
        } else if (key == KeyLeft) {
            selection_ -= kRowsPerColumn;
        } else if (key == KeyPgDn) {
            ++page_;
            ListPage();
        } else if (key == KeyPgUp) {
            --page_;
            ListPage();
        } else if (key == KeyHome) {
            page_ = 0;
            selection_ = 0;
            ListPage();
        } else if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
            const int letter = std::toupper(static_cast<unsigned char>(key[0])) - 'A';
            // The letter's first entry is numbered through the whole index from 0; division gives
            // its page and the remainder its place there.
            const int first = header_.letterStart[letter];
            page_ = first / kEntriesPerPage;
            selection_ = first % kEntriesPerPage;
            ListPage();
        } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
            PageNumberPrompt(key);
        }
    }

    void PageNumberPrompt(const std::string& digit)
    {
        // The digit that opened the prompt becomes the start of the number being typed.
        prompt_.editText = digit;
        StatusPrompt(screen_, "Enter Page Number:", prompt_.editText, "0123456789", 1, 2);
        // Users count pages from 1, so "3" gives page_ 2; numbers out of range are left to
        // ListPage's clamp.
        page_ = static_cast<int>(std::nearbyint(NumberValue(prompt_.editText))) - 1;
        selection_ = 0;
        ListPage();
    }

    void Wrap()
    {
        if (selection_ > kEntriesPerPage - 1) {
            // One correction is enough, as a key moves the marker by at most one column. On the
            // last page the clamp keeps page_ there, so stepping off the end comes back in at the
            // top of the same page.
            selection_ -= kEntriesPerPage;
            ++page_;
            ListPage();
        } else if (selection_ < 0) {
            selection_ += kEntriesPerPage;
            --page_;
            // Before the first page there is nothing to turn to: the marker goes to the first
            // entry, with a beep.
            if (page_ < 0) {
                page_ = 0;
                selection_ = 0;
                screen_.Beep(2000, 0.5f);
            }
            ListPage();
        }
    }

    // The entry under the marker, read again since keys typed ahead may
    // have moved the marker past entries never described.
    std::optional<BrowsedPlace> Accept()
    {
        BrowsedPlace accepted{MarkedEntry(), {}};
        // Done before the target is worked out, so that the target belongs to the place the entry
        // refers to.
        FollowCrossReference(file_, prompt_.nameCodes, accepted.place);
        if (!PlaceTarget(accepted.place, accepted.target)) return std::nullopt;
        // Recorded as Enter even when a double-click took the entry.
        prompt_.lastPress = {KeyEnter, KeyCode(KeyEnter)};
        return accepted;
    }

    PlacePrompt& prompt_;
    const BrowserLook& look_;
    Screen& screen_;
    IndexFile file_;
    IndexHeader header_;
    int page_ = 0;
    int selection_ = 0;
    int clicked_ = -1;  // the entry a click marked, until the marker moves there
    int64_t pageStart_ = 0;
    // Relative to pageStart_, so the two are only valid together, as the last ListPage left them.
    std::array<int64_t, kEntriesPerPage> offsets_{};
};

}  // namespace

// Each call starts again at the first entry of the first page, as no position is kept between
// calls.
std::optional<BrowsedPlace> IndexBrowser(PlacePrompt& prompt, const BrowserLook& look)
{
    return Browser(prompt, look).Run();
}
