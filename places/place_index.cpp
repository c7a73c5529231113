/*
 * Reads the place index: header, page positions and single entries, from a file or from memory
 * through one bounds-checked reader. An entry is read in three steps, its letter, the fixed part
 * whose size the letter decides, then the texts whose lengths the fixed part holds, and only then
 * decoded into a Place. The reader's position is the state these steps share, so each read must
 * consume exactly its bytes for the next entry to be found. View targets are worked out from a
 * decoded Place alone, without the file.
 */
#include "places/place_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mapdata/byte_reader.h"
#include "mapdata/data_file.h"
#include "places/index_layout.h"
#include "places/name_codes.h"

namespace {

constexpr int kNoColourCode = 31;  // list code of entries without a country

// The fields of an entry's fixed part, each where its kind's layout has it.
struct FixedFields {
    uint8_t code = 0, code2 = 0, tenths = 0;
    int32_t number = 0, area = 0;
    // An altitude for M, a length for R, and the highest or lowest point for G.
    int16_t value = 0;
    GlobePoint point{};
};

// A negative offset in the layout means the kind lacks that field, which then stays 0. The offsets
// count from the byte after the kind letter, as the letter is not part of b.
FixedFields FieldsOf(const EntryLayout& k, const uint8_t* b)
{
    FixedFields f;
    if (k.code >= 0) f.code = b[k.code];
    if (k.code2 >= 0) f.code2 = b[k.code2];
    if (k.tenths >= 0) f.tenths = b[k.tenths];
    if (k.number >= 0) f.number = LoadLe32(b + k.number);
    if (k.area >= 0) f.area = LoadLe32(b + k.area);
    if (k.value >= 0) f.value = LoadLe16(b + k.value);
    if (k.point >= 0) f.point = {LoadLe16(b + k.point), LoadLe16(b + k.point + 2), LoadLe16(b + k.point + 4)};
    return f;
}

// A length of 0 is valid and gives an empty text, even just past the last byte. On failure out
// keeps its old value.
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

// What each kind's fields mean: one case per kind, read as a table.
// NOLINTNEXTLINE(readability-function-size)
void Decode(const EntryLayout& k, const uint8_t* b, const std::string& first, const std::string& second,
            const NameCodeTable& names, Place& p)
{
    const FixedFields f = FieldsOf(k, b);
    // A kind without a point leaves the one from an earlier entry in place.
    if (k.point >= 0) p.point = f.point;
    switch (k.letter) {
    case 'T':
        p.countryCode = f.code;
        p.population = f.number;
        p.name = first;
        break;
    case 'M':
        p.countryCode = f.code;
        p.secondCountryCode = f.code2;
        p.altitude = f.value;
        SetPrefixedName(p, first, second);
        break;
    case 'X':
        p.countryCode = f.code;
        p.name = first;
        break;
    case 'R':
        p.countryCode = f.code;
        p.lengthKm = f.value;
        // PlaceForms cuts this suffix off again by its length, so the two must stay the same.
        p.name = first + " (Riv)";
        break;
    case 'G':
        p.area = f.number;
        p.extreme = f.value;
        SetPrefixedName(p, first, second);
        break;
    case 'C':
        p.ownCode = f.code;
        p.parentCode = f.code2;
        p.population = f.number;
        p.area = f.area;
        p.capital = first;
        p.name = CountryIndexName(names, f.code);
        break;
    case 'S':
        p.countryCode = f.code;
        p.population = f.number;
        p.area = f.area;
        p.mainName = first;
        p.capital = second;
        // The mark goes on the listed name only; mainName stays plain for search forms and the
        // info line.
        p.name = first + static_cast<char>(kStateMark);
        break;
    case 'I':
        p.area = f.number;
        p.countryCode = f.code;
        p.name = first;
        break;
    case 'L':
        p.area = f.number;
        p.countryCode = f.code;
        SetPrefixedName(p, first, second);
        break;
    case 'O':
        p.magnificationTenths = f.tenths;
        SetPrefixedName(p, first, second);
        break;
    case 'A':
        p.targetPosition = f.number;
        p.mainName = second;
        p.name = first;
        break;
    default:
        break;
    }
    // The list colour comes from the country code where the kind has one.
    p.listCode = k.code >= 0 ? f.code : kNoColourCode;
    // Works without a lookup because each PlaceKind value is its letter in the file.
    p.kind = static_cast<PlaceKind>(k.letter);
}

// Clears only kind and name, so the other fields may still hold an earlier entry's values; test
// kind before using them.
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
    // Taken from the member, because the parameter has already been moved from.
    size_ = static_cast<int64_t>(bytes_.size());
}

IndexFile IndexFile::Open(const std::string& name)
{
    IndexFile index;
    const auto path = FindDataFile(name);
    if (!path) return index;
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) return index;
    // Handing the handle over at once means it is closed on every way out.
    index.file_.reset(f);
    // If the length cannot be found, size_ stays 0 and the index behaves as an empty one, though a
    // file is open.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long length = std::ftell(f);
        index.size_ = length > 0 ? length : 0;
    }
    return index;
}

bool IndexFile::Read(uint8_t* out, size_t count)
{
    const auto n = static_cast<int64_t>(count);
    // Checking the position first keeps the subtraction in range whatever position was set. With
    // 10 bytes and position 8, a count of 3 passes (3 <= 11 - 8) and a count of 4 fails.
    const bool inside = position_ >= 1 && position_ <= size_ + 1 && n <= size_ + 1 - position_;
    bool ok = inside;
    if (ok && count > 0) {
        if (file_) {
            // SetPosition only stores a number, so each read has to seek first; the - 1 turns the
            // 1-based position into a file offset.
            ok = std::fseek(file_.get(), static_cast<long>(position_ - 1), SEEK_SET) == 0 &&
                 std::fread(out, 1, count, file_.get()) == count;
        } else {
            std::memcpy(out, bytes_.data() + (position_ - 1), count);
        }
    }
    if (!ok) {
        if (count > 0) std::memset(out, 0, count);
        // Parking the position past the end makes AtEnd true, so a scan that tests it stops after
        // a failed read.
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
    // Read is all or nothing, so asking for 276 bytes of a shorter file would zero even the fields
    // it does hold. Asking for what is there keeps them, and the rest stay 0 from the initialiser.
    const int64_t available = std::min<int64_t>(file.Size(), kIndexHeaderBytes);
    file.Read(bytes.data(), static_cast<size_t>(available));

    IndexHeader header;
    for (int k = 0; k < 27; ++k) header.letterStart[k] = LoadLe16(&bytes[kLetterTableAt + 2 * k]);
    header.pageBase = LoadLe16(&bytes[kPageBaseAt]);
    for (int p = 0; p < kIndexPages; ++p) header.pageOffset[p] = LoadLe16(&bytes[kPageOffsetsAt + 2 * p]);
    file.SetPosition(kIndexHeaderBytes + 1);
    return header;
}

// A page's offset is added to a multiple of the shared base, which lets positions beyond 16 bits
// be stored in 16-bit fields. With base 3000 and offset 120, page 2 starts at 6120.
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
    // MakeEmpty returns nothing, so this form empties the place and leaves in one statement.
    if (!file.Read(&letter, 1)) return MakeEmpty(place);
    const EntryLayout* layout = EntryLayoutOf(static_cast<char>(letter));
    if (!layout) return MakeEmpty(place);

    std::array<uint8_t, kMaxFixedBytes> fixed{};
    if (!file.Read(fixed.data(), static_cast<size_t>(layout->fixedBytes))) return MakeEmpty(place);

    // A length byte above the kind's limit is taken as the limit: the
    // reading then goes out of step but stays inside the file.
    std::string first, second;
    if (!ReadText(file, std::min<int>(fixed[layout->firstLength], layout->firstLimit), first)) return MakeEmpty(place);
    if (layout->secondLength >= 0 &&
        !ReadText(file, std::min<int>(fixed[layout->secondLength], layout->secondLimit), second))
        return MakeEmpty(place);

    // Reached only when every part was read, so a cut-off entry never leaves a half-decoded place.
    Decode(*layout, fixed.data(), first, second, names, place);
}

void ReadPlaceAt(IndexFile& file, int64_t position, const NameCodeTable& names, Place& place)
{
    file.SetPosition(position);
    ReadPlace(file, names, place);
}

// If the target is itself a cross-reference, the place stays one, which also means two entries
// pointing at each other cannot loop.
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
        // For 250,000 km2, 5000 / 500 gives a magnification of 10; the 2500 used for areas within
        // a country gives half that.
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
        // A river of 3,000 km gets 5; one without a length gets 10 instead of a division by zero.
        magnification = place.lengthKm > 0 ? 15000.0f / static_cast<float>(place.lengthKm) : 10.0f;
        code = place.countryCode;
        break;
    case PlaceKind::Area:
        magnification = byArea(5000);
        break;
    case PlaceKind::Country:
        magnification = byArea(5000);
        // The view is labelled with the parent's code, not the country's own.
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
    // The target is written only here, after the switch, so the kinds that return false leave it
    // untouched.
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
    // Accented code page 437 letters lie above 127 and fail this test whether char is signed or
    // not.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
