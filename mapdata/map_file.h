#pragma once
// The map file (*.ks1): a 100-byte header followed by a stream of line
// records from `dataStart` to the end of the file.
//
// Parsing works on a byte buffer so that the loader, the file list, the
// fuzz targets and the tests share one reader; writing produces the bytes
// of a file from plain values so that tests and the data builder make
// their map files with the same code.
//
//   std::vector<uint8_t> bytes = WriteMapFile(MapFileContents{...});
//   WriteBytesToFile("small.ks1", bytes);          // mapdata/data_file.h
//   std::optional<ParsedMap> map = ParseMapFile(bytes);

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/globe_point.h"
#include "mapdata/map_data.h"

inline constexpr int kMapHeaderSize = 100;
inline constexpr int kMapMinimumFileSize = 101;
inline constexpr int kMapSignatureOffset = 20;
inline constexpr int kMapSignatureSize = 20;
inline constexpr int kMapTitleOffset = 40;
inline constexpr int kMapTitleSize = 60;
// No class can hold more points or segments than a 16-bit count reaches.
inline constexpr int kMaxClassEntries = 32767;

struct MapHeader {
    int16_t dataStart = 0;
    float maxMagnification = 0;
    int16_t waterSet = 0;
    std::array<uint8_t, 10> featureLevels{};
    std::array<uint8_t, kMapSignatureSize> signature{};
    std::array<uint8_t, kMapTitleSize> title{};
};

// The class a record code stands for; none for codes outside the six ranges.
std::optional<LineClass> ClassOfCode(int code);

// Unsigned sum of the signature bytes, kept to 16 bits.
uint16_t SignatureSum(std::span<const uint8_t> signature);

// The header of a buffer holding at least 100 bytes; no other checks.
std::optional<MapHeader> ParseMapHeader(std::span<const uint8_t> file);

// A regional map's box, kept in the nine bytes of `featureLevels` after its
// first (which no reader before it looked at): the four edges as 16-bit
// hundredths of a degree, then the byte 1. Nothing for any other bytes.
std::optional<MapDetailBox> DetailBoxOf(const MapHeader& header);

// The 60 title bytes of a map file (spaces where the file is too short).
std::array<uint8_t, kMapTitleSize> MapTitle(std::span<const uint8_t> file);

// The checks ParseMapFile makes before it reads any record.
bool IsCompatibleMap(std::span<const uint8_t> file);

struct ParsedMap {
    MapHeader header;
    std::array<PolylineSet, kLineClassCount> classes{};
};

// Reads a whole map file. Returns nothing when the file is not a
// compatible map: shorter than 101 bytes, a failed signature test, or a
// dataStart inside the header or beyond the end. `onRecord` is called with
// every record's class code before the record is interpreted.
std::optional<ParsedMap> ParseMapFile(std::span<const uint8_t> file, const std::function<void(int16_t)>& onRecord = {});

// Fills a set's `ringSizeKm` from its segments and points.
void MeasureRings(PolylineSet& set);

// --- Writing ---------------------------------------------------------------

// One line record. A code outside the six class ranges is written alone and
// its points are ignored.
struct MapRecord {
    int16_t code = 1000;
    std::vector<GlobePoint> points;
};

struct MapFileContents {
    // 0 places the records right after the header; a larger value pads the
    // gap with zeros. A value below 100 is written as given (the records
    // still follow the header), which only tests of bad files want.
    int16_t dataStart = 0;
    float maxMagnification = 3;
    int16_t waterSet = 0;
    uint8_t featureLevels = 0;
    std::optional<MapDetailBox> detailBox;  // kept in bytes older readers skip
    std::string title;                      // cut or padded with spaces to 60 bytes
    std::array<uint8_t, kMapSignatureSize> signature = DefaultSignature();
    std::vector<MapRecord> records;
    std::vector<uint8_t> trailing;  // raw bytes after the last record

    static std::array<uint8_t, kMapSignatureSize> DefaultSignature();
};

std::vector<uint8_t> WriteMapFile(const MapFileContents& contents);
