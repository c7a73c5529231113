#include "places/place_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mapdata/data_file.h"
#include "places/name_codes.h"

namespace {

// Per kind: the fixed part's length, where its one or two length bytes
// are, and the most bytes each text may take.
struct KindLayout {
    char letter;
    int fixedBytes;
    int firstLength;   // offset of the first text's length byte
    int secondLength;  // offset of the second's, -1 when there is one text
    int firstLimit;
    int secondLimit;
};

constexpr std::array<KindLayout, 11> kLayouts = {{
    {'T', 17, 16, -1, 24, 0},   // town: name
    {'M', 15, 13, 14, 20, 19},  // summit: name, prefix
    {'X', 10, 9, -1, 20, 0},    // crater: name
    {'R', 12, 11, -1, 19, 0},   // river: name
    {'G', 14, 12, 13, 19, 19},  // area feature: name, prefix
    {'C', 19, 18, -1, 19, 0},   // country: capital
    {'S', 19, 17, 18, 21, 19},  // state: name, capital
    {'I', 16, 15, -1, 21, 0},   // area of a country: name
    {'L', 15, 13, 14, 19, 19},  // prefixed area of a country: name, prefix
    {'O', 9, 7, 8, 20, 19},     // preset magnification: name, prefix
    {'A', 6, 4, 5, 24, 24},     // cross-reference: name, target name
}};

constexpr int kMaxFixedBytes = 19;
constexpr int kNoColourCode = 31;  // list code of entries without a country

const KindLayout* LayoutOf(uint8_t letter)
{
    for (const KindLayout& k : kLayouts)
        if (static_cast<uint8_t>(k.letter) == letter) return &k;
    return nullptr;
}

int16_t I16(const uint8_t* b, int at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

int32_t I32(const uint8_t* b, int at)
{
    const uint32_t u = static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                       (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    return static_cast<int32_t>(u);
}

GlobePoint PointAt(const uint8_t* b, int at) { return {I16(b, at), I16(b, at + 2), I16(b, at + 4)}; }

bool ReadText(IndexFile& file, int length, std::string& out)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!file.Read(bytes.data(), bytes.size())) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Kinds with a prefix list the main name first and the prefix after a comma.
void SetPrefixedName(Place& p, const std::string& name, const std::string& prefix)
{
    p.mainName = name;
    p.prefix = prefix;
    p.name = prefix.empty() ? name : name + ", " + prefix;
}

void Decode(char kind, const uint8_t* b, const std::string& first, const std::string& second,
            const NameCodeTable& names, Place& p)
{
    switch (kind) {
    case 'T':
        p.countryCode = b[2];
        p.population = I32(b, 3);
        p.point = PointAt(b, 9);
        p.name = first;
        break;
    case 'M':
        p.countryCode = b[2];
        p.secondCountryCode = b[3];
        p.altitude = I16(b, 4);
        p.point = PointAt(b, 6);
        SetPrefixedName(p, first, second);
        break;
    case 'X':
        p.countryCode = b[2];
        p.point = PointAt(b, 3);
        p.name = first;
        break;
    case 'R':
        p.countryCode = b[2];
        p.lengthKm = I16(b, 3);
        p.point = PointAt(b, 5);
        p.name = first + " (Riv)";
        break;
    case 'G':
        p.area = I32(b, 0);
        p.extreme = I16(b, 4);
        p.point = PointAt(b, 6);
        SetPrefixedName(p, first, second);
        break;
    case 'C':
        p.ownCode = b[2];
        p.parentCode = b[3];
        p.population = I32(b, 4);
        p.area = I32(b, 8);
        p.point = PointAt(b, 12);
        p.capital = first;
        p.name = CountryIndexName(names, b[2]);
        break;
    case 'S':
        p.countryCode = b[2];
        p.population = I32(b, 3);
        p.area = I32(b, 7);
        p.point = PointAt(b, 11);
        p.mainName = first;
        p.capital = second;
        p.name = first + static_cast<char>(kStateMark);
        break;
    case 'I':
        p.area = I32(b, 2);
        p.countryCode = b[6];
        p.point = PointAt(b, 9);
        p.name = first;
        break;
    case 'L':
        p.area = I32(b, 2);
        p.countryCode = b[6];
        p.point = PointAt(b, 7);
        SetPrefixedName(p, first, second);
        break;
    case 'O':
        p.magnificationTenths = b[0];
        p.point = PointAt(b, 1);
        SetPrefixedName(p, first, second);
        break;
    case 'A':
        p.targetPosition = I32(b, 0);
        p.mainName = second;
        p.name = first;
        break;
    default:
        break;
    }
    switch (kind) {
    case 'I':
    case 'L':
        p.listCode = b[6];
        break;
    case 'G':
    case 'O':
    case 'A':
        p.listCode = kNoColourCode;
        break;
    default:
        p.listCode = b[2];
        break;
    }
    p.kind = static_cast<PlaceKind>(kind);
}

void MakeEmpty(Place& place)
{
    place.kind = PlaceKind::None;
    place.name.clear();
}

}  // namespace

// ---------------------------------------------------------------------------
// IndexFile

IndexFile::IndexFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
{
    size_ = static_cast<int64_t>(bytes_.size());
}

IndexFile IndexFile::Open(const std::string& name)
{
    IndexFile index;
    const auto path = FindDataFile(name);
    if (!path) return index;
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) return index;
    index.file_.reset(f);
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long length = std::ftell(f);
        index.size_ = length > 0 ? length : 0;
    }
    return index;
}

bool IndexFile::Read(uint8_t* out, size_t count)
{
    const auto n = static_cast<int64_t>(count);
    const bool inside = position_ >= 1 && position_ <= size_ + 1 && n <= size_ + 1 - position_;
    bool ok = inside;
    if (ok && count > 0) {
        if (file_) {
            ok = std::fseek(file_.get(), static_cast<long>(position_ - 1), SEEK_SET) == 0 &&
                 std::fread(out, 1, count, file_.get()) == count;
        } else {
            std::memcpy(out, bytes_.data() + (position_ - 1), count);
        }
    }
    if (!ok) {
        if (count > 0) std::memset(out, 0, count);
        position_ = size_ + 1;
        return false;
    }
    position_ += n;
    return true;
}

// ---------------------------------------------------------------------------
// Header and pages

IndexHeader ReadIndexHeader(IndexFile& file)
{
    std::array<uint8_t, kIndexHeaderBytes> bytes{};
    file.SetPosition(1);
    const int64_t available = std::min<int64_t>(file.Size(), kIndexHeaderBytes);
    file.Read(bytes.data(), static_cast<size_t>(available));

    IndexHeader header;
    for (int k = 0; k < 27; ++k) header.letterStart[k] = I16(bytes.data(), 22 + 2 * k);
    header.pageBase = I16(bytes.data(), 76);
    for (int p = 0; p < kIndexPages; ++p) header.pageOffset[p] = I16(bytes.data(), 78 + 2 * p);
    file.SetPosition(kIndexHeaderBytes + 1);
    return header;
}

int64_t PageStart(const IndexHeader& header, int page)
{
    if (page < 0 || page >= kIndexPages) return 0;
    // 32-bit arithmetic as stored: 32767 x 98 + 32767 cannot overflow it.
    return static_cast<int32_t>(header.pageBase) * page + static_cast<int32_t>(header.pageOffset[page]);
}

// ---------------------------------------------------------------------------
// Entries

void ReadPlace(IndexFile& file, const NameCodeTable& names, Place& place)
{
    uint8_t letter = 0;
    if (!file.Read(&letter, 1)) return MakeEmpty(place);
    const KindLayout* layout = LayoutOf(letter);
    if (!layout) return MakeEmpty(place);

    std::array<uint8_t, kMaxFixedBytes> fixed{};
    if (!file.Read(fixed.data(), static_cast<size_t>(layout->fixedBytes))) return MakeEmpty(place);

    // A length byte above the kind's limit is taken as the limit: the
    // reading then goes out of step but stays inside the file.
    std::string first, second;
    if (!ReadText(file, std::min<int>(fixed[layout->firstLength], layout->firstLimit), first))
        return MakeEmpty(place);
    if (layout->secondLength >= 0 &&
        !ReadText(file, std::min<int>(fixed[layout->secondLength], layout->secondLimit), second))
        return MakeEmpty(place);

    Decode(layout->letter, fixed.data(), first, second, names, place);
}

void ReadPlaceAt(IndexFile& file, int64_t position, const NameCodeTable& names, Place& place)
{
    file.SetPosition(position);
    ReadPlace(file, names, place);
}

void FollowCrossReference(IndexFile& file, const NameCodeTable& names, Place& place)
{
    if (place.kind != PlaceKind::CrossReference) return;
    const int64_t saved = file.Position();
    ReadPlaceAt(file, place.targetPosition, names, place);
    file.SetPosition(saved);
}

bool PlaceTarget(const Place& place, ViewTarget& target)
{
    // Magnification from an area: km / sqrt(km2). A missing or impossible
    // area would divide by zero; such entries are shown as a town is.
    const auto byArea = [&](float km) {
        return place.area > 0 ? static_cast<float>(km / std::sqrt(static_cast<float>(place.area))) : 20.0f;
    };
    float magnification = 0;
    int code = 0;
    switch (place.kind) {
    case PlaceKind::Town:
    case PlaceKind::Summit:
    case PlaceKind::Crater:
        magnification = 20;
        code = place.countryCode;
        break;
    case PlaceKind::River:
        magnification = place.lengthKm > 0 ? 15000.0f / static_cast<float>(place.lengthKm) : 10.0f;
        code = place.countryCode;
        break;
    case PlaceKind::Area:
        magnification = byArea(5000);
        break;
    case PlaceKind::Country:
        magnification = byArea(5000);
        code = place.parentCode;
        break;
    case PlaceKind::State:
        magnification = byArea(5000);
        code = place.countryCode;
        break;
    case PlaceKind::CountryArea:
    case PlaceKind::PrefixedCountryArea:
        magnification = byArea(2500);
        code = place.countryCode;
        break;
    case PlaceKind::Other:
        magnification = static_cast<float>(place.magnificationTenths) / 10.0f;
        break;
    default:
        return false;
    }
    target.point = place.point;
    target.magnification = magnification;
    target.nameCode = code;
    return true;
}

std::string CountryIndexName(const NameCodeTable& names, int code)
{
    // Looked up here rather than through the table's own accessor so that
    // the reader needs nothing of the program but its bytes.
    const bool known = code >= 0 && static_cast<size_t>(code) < names.names.size();
    return (known ? names.names[static_cast<size_t>(code)] : std::string{}) + static_cast<char>(kCountryMark);
}

std::string UpperCaseName(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
