#include "settings/settings_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "geometry/fixed_math.h"
#include "geometry/lat_lon.h"
#include "mapdata/map_data.h"
#include "screen/number_text.h"

namespace {

constexpr size_t kMaxFileNameLength = 255;

std::string Item(float value) { return NumberText(value) + " "; }
// A switch is kept as the number 1 or 0.
std::string SwitchItem(bool on) { return Item(on ? 1.0f : 0.0f); }

// Items are separated by spaces, commas and line ends.
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t'; }

class ItemReader {
public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    // The map name: line 1 up to a comma or the line end, without the
    // blanks around it; a quoted name is taken up to its closing quote.
    std::string FirstLine()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        size_t end;
        std::string name;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            end = text_.find('"', pos_ + 1);
            if (end == std::string_view::npos) end = text_.size();
            name = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
        } else {
            end = text_.find_first_of(",\r\n", pos_);
            if (end == std::string_view::npos) end = text_.size();
            name = std::string(text_.substr(pos_, end - pos_));
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        }
        pos_ = text_.find('\n', end);
        pos_ = pos_ == std::string_view::npos ? text_.size() : pos_ + 1;
        return name;
    }

    // The next item as a number; nothing when the file has ended or the
    // item is not a finite number (the item is used up all the same).
    std::optional<float> Number()
    {
        while (pos_ < text_.size() && IsSeparator(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
        const std::string_view item = text_.substr(start, pos_ - start);
        double value = 0;
        const char* first = item.data();
        if (!item.empty() && *first == '+') ++first;
        const auto [end, ec] = std::from_chars(first, item.data() + item.size(), value);
        if (ec != std::errc{} || end != item.data() + item.size() || !std::isfinite(value) || std::fabs(value) > 3.4e38)
            return std::nullopt;
        return static_cast<float>(value);
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// A name the file can hold and give back: no control characters, no
// separators, no blanks at its ends, and no way out of the directory.
bool UsableFileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxFileNameLength) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == '/' || c == ',' || c == '"'; });
}

void ReadSwitch(ItemReader& reader, bool& field)
{
    if (const auto v = reader.Number()) field = *v != 0;
}

// Values the program accepts today: a stored value outside is set as near
// to it as they allow, and its name goes to `adjusted`.
struct Limits {
    const char* name;
    float low, high;
};

// The rotation step's prompt refuses 0 and 360, and the latitude spacing's
// 180; these are the nearest values a save writes back unchanged.
constexpr Limits kRotationStep{"rotation step", 0.01f, 359.99f};
constexpr Limits kLatitudeSpacing{"latitude spacing", kMinGridSpacingDeg, 179.99f};
// The lower limits are the Grid menu's, so that a damaged file cannot ask
// for a grid that takes seconds to draw; the longitude spacing has no
// upper limit in the menu.
constexpr Limits kLongitudeSpacing{"longitude spacing", kMinGridSpacingDeg, 1e6f};
constexpr Limits kMagnification{"magnification", 0.05f, kHighestMagnification};
constexpr Limits kColour{"colours", 0, 63};

void Note(std::vector<std::string>* adjusted, const char* name)
{
    if (adjusted && std::find(adjusted->begin(), adjusted->end(), name) == adjusted->end()) adjusted->push_back(name);
}

float Within(float value, const Limits& limits, std::vector<std::string>* adjusted)
{
    const float kept = std::clamp(value, limits.low, limits.high);
    if (kept != value) Note(adjusted, limits.name);
    return kept;
}

void ReadWithin(ItemReader& reader, float& field, const Limits& limits, std::vector<std::string>* adjusted)
{
    if (const auto v = reader.Number()) field = Within(*v, limits, adjusted);
}

// Angles keep their direction; whole turns are dropped.
void ReadAngle(ItemReader& reader, float& field)
{
    if (const auto v = reader.Number()) field = std::fmod(*v, kTwoPi);
}

void ReadColour(ItemReader& reader, int& field, std::vector<std::string>* adjusted)
{
    if (const auto v = reader.Number()) field = static_cast<int>(std::nearbyint(Within(*v, kColour, adjusted)));
}

}  // namespace

std::string SettingsText(const Settings& s)
{
    constexpr const char* kEnd = "\r\n";
    std::string text = s.mapFileName + kEnd;
    text += SwitchItem(s.rotateSetting) + Item(s.rotateIncrement) + kEnd;
    text += SwitchItem(s.scaleOn) + SwitchItem(s.gridOn) + SwitchItem(s.gridAuto) + SwitchItem(s.gridLabelsOn) +
            Item(s.latSpacing) + Item(s.lonSpacing) + kEnd;
    text += SwitchItem(s.starsOn) + kEnd;
    text += Item(s.magnification) + kEnd;
    text += Item(s.spinAngle) + Item(s.twistAngle) + Item(s.tiltAngle) + kEnd;
    for (const int colour : s.classColour) text += Item(static_cast<float>(colour));
    text += kEnd;
    if (!(s.mountainsOn && s.citiesOn && s.namesOn))
        text += SwitchItem(s.mountainsOn) + SwitchItem(s.citiesOn) + SwitchItem(s.namesOn) + kEnd;
    return text;
}

Settings ParseSettingsText(std::string_view text, std::vector<std::string>* adjusted)
{
    Settings s;
    ItemReader reader(text);
    if (std::string name = reader.FirstLine(); UsableFileName(name)) s.mapFileName = std::move(name);
    ReadSwitch(reader, s.rotateSetting);
    ReadWithin(reader, s.rotateIncrement, kRotationStep, adjusted);
    ReadSwitch(reader, s.scaleOn);
    ReadSwitch(reader, s.gridOn);
    ReadSwitch(reader, s.gridAuto);
    ReadSwitch(reader, s.gridLabelsOn);
    ReadWithin(reader, s.latSpacing, kLatitudeSpacing, adjusted);
    ReadWithin(reader, s.lonSpacing, kLongitudeSpacing, adjusted);
    ReadSwitch(reader, s.starsOn);
    ReadWithin(reader, s.magnification, kMagnification, adjusted);
    ReadAngle(reader, s.spinAngle);
    ReadAngle(reader, s.twistAngle);
    ReadAngle(reader, s.tiltAngle);
    for (int& colour : s.classColour) ReadColour(reader, colour, adjusted);
    ReadSwitch(reader, s.mountainsOn);
    ReadSwitch(reader, s.citiesOn);
    ReadSwitch(reader, s.namesOn);
    return s;
}

float CentreLonFromSpin(float spinAngle)
{
    const float lon = NormalizeLongitude(-spinAngle / kDegToRadF);
    return std::nearbyint(lon * 100) / 100;
}
