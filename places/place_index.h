#pragma once
// The place index index.1ks: a header with the first entry number of every
// letter and the start of every page of 88 entries, then the entries back
// to back, each a kind letter, a fixed part and one or two texts.
//
// Every read goes through IndexFile, which knows the file's length and
// never reads past it: a position, a page offset or a length byte from the
// file can move the reading anywhere, but bytes outside the file read as
// missing and the entry as empty.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geometry/globe_point.h"

struct NameCodeTable;

inline constexpr char kIndexFileName[] = "index.1ks";
inline constexpr int kIndexHeaderBytes = 276;
inline constexpr int kEntriesPerPage = 88;
inline constexpr int kIndexPages = 99;
inline constexpr int kMaxIndexEntries = kEntriesPerPage * kIndexPages;  // 8712
inline constexpr uint8_t kCountryMark = 254;                            // ends a country's index name
inline constexpr uint8_t kStateMark = 22;                               // ends a state's index name

// The byte source of an index: a file opened read-only, or bytes in memory.
// Positions count the first byte as 1, as positions stored in the file do.
class IndexFile {
public:
    IndexFile() = default;  // an empty index
    explicit IndexFile(std::vector<uint8_t> bytes);
    // The file `name` refers to (case ignored); a missing or unreadable file
    // gives an empty index.
    static IndexFile Open(const std::string& name);

    int64_t Size() const { return size_; }
    int64_t Position() const { return position_; }
    // Any position is accepted; reading from one outside the file fails.
    void SetPosition(int64_t position) { position_ = position; }
    bool AtEnd() const { return position_ < 1 || position_ > size_; }
    // Reads `count` bytes at the position and moves past them. When they are
    // not all inside the file nothing is read, `out` is zeroed and the
    // position moves to just past the end.
    bool Read(uint8_t* out, size_t count);

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::vector<uint8_t> bytes_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    int64_t size_ = 0;
    int64_t position_ = 1;
};

struct IndexHeader {
    // letterStart[k]: entry number of the first name starting with 'A' + k;
    // letterStart[26]: the number of entries.
    std::array<int16_t, 27> letterStart{};
    int16_t pageBase = 0;
    std::array<int16_t, kIndexPages> pageOffset{};
};

// Fields the file is too short to hold read as 0. Leaves the position at
// the first entry.
IndexHeader ReadIndexHeader(IndexFile& file);
// Position of the first entry of `page` (0..98); 0 (outside every file) for
// any other page.
int64_t PageStart(const IndexHeader& header, int page);

enum class PlaceKind : char {
    None = 0,
    Town = 'T',
    Summit = 'M',
    Crater = 'X',
    River = 'R',
    Area = 'G',
    Country = 'C',
    State = 'S',
    CountryArea = 'I',
    PrefixedCountryArea = 'L',
    Other = 'O',
    CrossReference = 'A',
};

// One decoded entry. ReadPlace overwrites only what the entry's kind
// carries; the rest keeps the values of earlier entries.
struct Place {
    PlaceKind kind = PlaceKind::None;
    std::string name;                 // as listed, matched and shown (decorated)
    std::string mainName;             // M G L O S: the name text; A: the target's name
    std::string prefix;               // M G L O
    std::string capital;              // C S
    int listCode = 0;                 // decides the browser colour
    uint8_t countryCode = 0;          // T M X R S I L
    uint8_t secondCountryCode = 0;    // M (0 = none)
    uint8_t ownCode = 0;              // C: the country's own name code
    uint8_t parentCode = 0;           // C
    int32_t population = 0;           // T C S (0 = unknown)
    int32_t area = 0;                 // G C S I L, km2
    int16_t altitude = 0;             // M: metres, negative for a volcano
    int16_t lengthKm = 0;             // R
    int16_t extreme = 0;              // G: highest altitude (+) or depth (-)
    uint8_t magnificationTenths = 0;  // O
    int32_t targetPosition = 0;       // A: position of the target's kind letter
    GlobePoint point{};
};

// Decodes the entry at the file's position and leaves the position after
// it. An unknown letter gives kind None with an empty name after reading the
// letter alone; an entry cut off by the end of the file gives the same with
// the position past the end.
void ReadPlace(IndexFile& file, const NameCodeTable& names, Place& place);
void ReadPlaceAt(IndexFile& file, int64_t position, const NameCodeTable& names, Place& place);

// Where centring on a place puts the view.
struct ViewTarget {
    GlobePoint point{};
    float magnification = 0;
    int nameCode = 0;  // the name shown with the place; 0 for none
};

// Fills `target` for every kind that has a view target and returns true;
// for a cross-reference or an unknown kind returns false and leaves it.
bool PlaceTarget(const Place& place, ViewTarget& target);

// Follows a cross-reference one level: `place` becomes the entry at its
// target position. The file position is restored afterwards so a scan can
// go on after the cross-reference. Other kinds are left as they are.
void FollowCrossReference(IndexFile& file, const NameCodeTable& names, Place& place);

// A country's index name: its name-code table name and the byte 254.
std::string CountryIndexName(const NameCodeTable& names, int code);

// ASCII letters upper-cased, other bytes unchanged.
std::string UpperCaseName(std::string text);
