#include "mapdata/mark_files.h"

#include <algorithm>
#include <stdexcept>

#include "mapdata/byte_reader.h"

namespace {

void ReadRecords(ByteReader& r, size_t count, std::vector<MarkRecord>& out)
{
    for (size_t i = 0; i < count; ++i) {
        MarkRecord m;
        r.ReadU8(m.kind);
        r.ReadI16(m.point.x);
        r.ReadI16(m.point.y);
        r.ReadI16(m.point.z);
        out.push_back(m);
    }
}

// Number of whole records at `position` (counted from 1) that the file
// holds, at most `count`; 0 when the position lies outside the file.
size_t RecordsAt(ByteReader& r, int64_t position, int64_t count)
{
    if (count <= 0 || position < 1 || !r.Seek(position - 1)) return 0;
    return std::min(static_cast<size_t>(count), r.Remaining() / kMarkRecordBytes);
}

void WriteRecord(ByteWriter& w, const MarkRecord& m)
{
    w.U8(m.kind);
    w.I16(m.point.x);
    w.I16(m.point.y);
    w.I16(m.point.z);
}

int16_t Position16(size_t offset)
{
    if (offset + 1 > 65535) throw std::length_error("mark file position beyond 16 bits");
    return static_cast<int16_t>(static_cast<uint16_t>(offset + 1));
}

}  // namespace

// How damaged mark files are read (both files):
// - the directory positions of mountain groups and of city cluster sizes
//   are taken as unsigned 16-bit values: a negative position means nothing,
//   and files up to 64 KiB stay addressable;
// - a directory entry outside the file, a position outside the file or a
//   negative count: the group contributes nothing;
// - a group running past the end of the file keeps the records that are
//   wholly inside it;
// - at most 32767 marks (and 32767 city clusters) are kept; further groups
//   or records are dropped.
std::vector<MarkRecord> ParseMountainFile(std::span<const uint8_t> file, uint8_t featureLevels)
{
    ByteReader r(file);
    std::vector<MarkRecord> marks;
    for (int g = 0; g < kMountainGroups; ++g) {
        if (!(featureLevels & (1 << g))) continue;
        int16_t position = 0, count = 0;
        if (!r.Seek(2 + 4 * g) || !r.ReadI16(position) || !r.ReadI16(count)) continue;
        size_t n = RecordsAt(r, static_cast<uint16_t>(position), count);
        n = std::min(n, static_cast<size_t>(kMaxMarks) - marks.size());
        ReadRecords(r, n, marks);
    }
    return marks;
}

// For the cities the cluster sizes must agree with the records, since the
// drawing walks the records cluster by cluster and tests each cluster's
// first record. A group keeps its clusters in order as long as each one is
// wholly covered by the group's records; records no kept cluster covers are
// dropped, so the next group's clusters still start at their own records.
// A cluster of size 0 holds nothing to draw and is dropped. The group count
// G is only looked at up to 8: feature levels are one byte.
CityMarks ParseCitiesFile(std::span<const uint8_t> file, uint8_t featureLevels)
{
    ByteReader r(file);
    CityMarks out;
    int16_t groupCount = 0;
    if (!r.Seek(2) || !r.ReadI16(groupCount)) return out;
    const int groups = std::clamp<int>(groupCount, 0, 8);
    for (int g = 0; g < groups; ++g) {
        if (!(featureLevels & (1 << g))) continue;
        int16_t sizesPos = 0, clusters = 0, recordCount = 0;
        int32_t recordsPos = 0;
        if (!r.Seek(4 + 10 * g) || !r.ReadI16(sizesPos) || !r.ReadI16(clusters) || !r.ReadI32(recordsPos) ||
            !r.ReadI16(recordCount))
            continue;

        std::vector<uint8_t> sizes;
        if (clusters > 0 && r.Seek(static_cast<int64_t>(static_cast<uint16_t>(sizesPos)) - 1) &&
            static_cast<uint16_t>(sizesPos) >= 1) {
            const size_t c = std::min(static_cast<size_t>(clusters), r.Remaining());
            for (size_t i = 0; i < c; ++i) {
                uint8_t b = 0;
                r.ReadU8(b);
                sizes.push_back(b);
            }
        }
        const size_t available = RecordsAt(r, recordsPos, recordCount);
        const size_t roomMarks = static_cast<size_t>(kMaxMarks) - out.marks.size();
        size_t covered = 0;
        for (uint8_t size : sizes) {
            if (size == 0) continue;
            if (covered + size > available || covered + size > roomMarks ||
                out.clusterSizes.size() >= static_cast<size_t>(kMaxMarks))
                break;
            out.clusterSizes.push_back(size);
            covered += size;
        }
        if (covered > 0) {
            RecordsAt(r, recordsPos, recordCount);  // back to the group's first record
            ReadRecords(r, covered, out.marks);
        }
    }
    return out;
}

std::vector<uint8_t> WriteMountainFile(const MountainFileContents& c)
{
    ByteWriter w;
    w.I16(0);
    w.Zeros(4 * kMountainGroups);
    for (int g = 0; g < kMountainGroups; ++g) {
        w.PatchI16(2 + 4 * g, Position16(w.Size()));
        w.PatchI16(4 + 4 * g, static_cast<int16_t>(c.groups[g].size()));
        for (const MarkRecord& m : c.groups[g]) WriteRecord(w, m);
    }
    return w.Take();
}

// All cluster sizes come first, so that their 16-bit positions stay small
// however many records follow.
std::vector<uint8_t> WriteCitiesFile(const CitiesFileContents& c)
{
    ByteWriter w;
    w.I16(0);
    w.I16(static_cast<int16_t>(c.groups.size()));
    w.Zeros(10 * c.groups.size());
    for (size_t g = 0; g < c.groups.size(); ++g) {
        const CityGroup& group = c.groups[g];
        const size_t entry = 4 + 10 * g;
        w.PatchI16(entry, Position16(w.Size()));
        w.PatchI16(entry + 2, static_cast<int16_t>(group.clusterSizes.size()));
        for (uint8_t s : group.clusterSizes) w.U8(s);
    }
    for (size_t g = 0; g < c.groups.size(); ++g) {
        const CityGroup& group = c.groups[g];
        const size_t entry = 4 + 10 * g;
        w.PatchI32(entry + 4, static_cast<int32_t>(w.Size() + 1));
        w.PatchI16(entry + 8, static_cast<int16_t>(group.records.size()));
        for (const MarkRecord& m : group.records) WriteRecord(w, m);
    }
    return w.Take();
}
