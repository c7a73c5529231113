#pragma once
// The mark files mountain.1ks and cities.1ks: 7-byte records of a kind byte
// and a GlobePoint, in groups chosen by a map's feature levels.
//
//   MountainFileContents m;  m.groups[0] = {{.kind = 1, .point = {...}}};
//   WriteBytesToFile("mountain.1ks", WriteMountainFile(m));  // data_file.h
//   CitiesFileContents c;  c.groups = {{.clusterSizes = {2}, .records = {a, b}}};
//   WriteBytesToFile("cities.1ks", WriteCitiesFile(c));

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "mapdata/feature_data.h"

inline constexpr int kMountainGroups = 5;
inline constexpr int kMaxMarks = 32767;  // marks and clusters each
inline constexpr size_t kMarkRecordBytes = 7;
// The furthest byte a reader can reach, so the largest file worth reading:
// mountain records start at a 16-bit position; city cluster sizes do too,
// and at most kMaxMarks records follow them. A longer file is damaged.
inline constexpr size_t kMaxMountainFileBytes = 65535 + kMaxMarks * kMarkRecordBytes;
inline constexpr size_t kMaxCitiesFileBytes = 65535 + kMaxMarks + kMaxMarks * kMarkRecordBytes;

// The records of the mountain groups selected by `featureLevels`, in file
// order. For a non-empty file; an empty one is the caller's business.
std::vector<MarkRecord> ParseMountainFile(std::span<const uint8_t> file, uint8_t featureLevels);

struct CityMarks {
    std::vector<uint8_t> clusterSizes;
    std::vector<MarkRecord> marks;  // exactly as many as the sizes add up to
};
CityMarks ParseCitiesFile(std::span<const uint8_t> file, uint8_t featureLevels);

struct MountainFileContents {
    std::array<std::vector<MarkRecord>, kMountainGroups> groups;
};

struct CityGroup {
    std::vector<uint8_t> clusterSizes;  // should add up to records.size()
    std::vector<MarkRecord> records;
};
struct CitiesFileContents {
    std::vector<CityGroup> groups;
};

// Positions are stored as 16-bit values (the cities' record positions as
// 32-bit ones); a file whose directory cannot express a position throws
// std::length_error.
std::vector<uint8_t> WriteMountainFile(const MountainFileContents& contents);
std::vector<uint8_t> WriteCitiesFile(const CitiesFileContents& contents);
