#include "settings/settings_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "screen/number_text.h"
#include "view/fixed_math.h"
#include "view/grid.h"
#include "view/view_geometry.h"

namespace {

constexpr float kPi = 3.141592654f;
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
        if (ec != std::errc{} || end != item.data() + item.size() || !std::isfinite(value) ||
            std::fabs(value) > 3.4e38)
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
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || c == '/' || c == ',' || c == '"';
    });
}

void ReadSwitch(ItemReader& reader, bool& field)
{
    if (const auto v = reader.Number()) field = *v != 0;
}

// A value accepted only inside (low, high); otherwise the default stays,
// as the menu's prompts refuse such values.
void ReadOpenRange(ItemReader& reader, float& field, float low, float high)
{
    if (const auto v = reader.Number(); v && *v > low && *v < high) field = *v;
}

// A value accepted in [low, high); otherwise the default stays.
void ReadRange(ItemReader& reader, float& field, float low, float high)
{
    if (const auto v = reader.Number(); v && *v >= low && *v < high) field = *v;
}

void ReadClamped(ItemReader& reader, float& field, float low, float high)
{
    if (const auto v = reader.Number()) field = std::clamp(*v, low, high);
}

// Angles keep their direction; whole turns are dropped.
void ReadAngle(ItemReader& reader, float& field)
{
    if (const auto v = reader.Number()) field = std::fmod(*v, 2 * kPi);
}

void ReadColour(ItemReader& reader, int& field)
{
    if (const auto v = reader.Number()) field = static_cast<int>(std::nearbyint(std::clamp(*v, 0.0f, 63.0f)));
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

Settings ParseSettingsText(std::string_view text)
{
    Settings s;
    ItemReader reader(text);
    if (std::string name = reader.FirstLine(); UsableFileName(name)) s.mapFileName = std::move(name);
    ReadSwitch(reader, s.rotateSetting);
    ReadOpenRange(reader, s.rotateIncrement, 0, 360);
    ReadSwitch(reader, s.scaleOn);
    ReadSwitch(reader, s.gridOn);
    ReadSwitch(reader, s.gridAuto);
    ReadSwitch(reader, s.gridLabelsOn);
    // The lower limits are the Grid menu's, so that a damaged file cannot ask
    // for a grid that takes seconds to draw; the longitude spacing has no
    // upper limit in the menu.
    ReadRange(reader, s.latSpacing, kMinGridSpacingDeg, 180);
    ReadRange(reader, s.lonSpacing, kMinGridSpacingDeg, 1e6f);
    ReadSwitch(reader, s.starsOn);
    ReadClamped(reader, s.magnification, 0.05f, kHighestMagnification);
    ReadAngle(reader, s.spinAngle);
    ReadAngle(reader, s.twistAngle);
    ReadAngle(reader, s.tiltAngle);
    for (int& colour : s.classColour) ReadColour(reader, colour);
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
