#include "mapdata/map_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "mapdata/byte_reader.h"

static_assert(sizeof(kMapSignatureText) - 1 == kMapSignatureSize);

std::optional<LineClass> ClassOfCode(int code)
{
    if (code >= 1000 && code <= 1999) return LineClass::CoastA;
    if (code >= 2000 && code <= 3999) return LineClass::CoastB;
    if (code >= 4000 && code <= 4999) return LineClass::CoastC;
    if (code >= 5000 && code <= 5999) return LineClass::Country;
    if (code >= 6000 && code <= 6999) return LineClass::State;
    if (code >= 7000 && code <= 7999) return LineClass::River;
    return std::nullopt;
}

uint16_t SignatureSum(std::span<const uint8_t> signature)
{
    uint16_t sum = 0;
    for (uint8_t b : signature) sum = static_cast<uint16_t>(sum + b);
    return sum;
}

std::optional<MapHeader> ParseMapHeader(std::span<const uint8_t> file)
{
    if (file.size() < static_cast<size_t>(kMapHeaderSize)) return std::nullopt;
    ByteReader r(file);
    MapHeader h;
    r.ReadI16(h.dataStart);
    r.Skip(2);
    r.ReadF32(h.maxMagnification);
    r.ReadI16(h.waterSet);
    std::copy_n(file.begin() + 10, h.featureLevels.size(), h.featureLevels.begin());
    std::copy_n(file.begin() + kMapSignatureOffset, kMapSignatureSize, h.signature.begin());
    std::copy_n(file.begin() + kMapTitleOffset, kMapTitleSize, h.title.begin());
    return h;
}

namespace {

constexpr float kBoxUnitsPerDegree = 100;
constexpr uint8_t kBoxPresent = 1;

}  // namespace

std::optional<MapDetailBox> DetailBoxOf(const MapHeader& header)
{
    const auto& b = header.featureLevels;
    if (b[9] != kBoxPresent) return std::nullopt;
    auto edge = [&](size_t at) {
        const auto units = static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
        return static_cast<float>(units) / kBoxUnitsPerDegree;
    };
    const MapDetailBox box{edge(1), edge(3), edge(5), edge(7)};
    const bool sound = box.latMin >= -90 && box.latMin < box.latMax && box.latMax <= 90 && box.lonWest >= -180 &&
                       box.lonWest < box.lonEast && box.lonEast <= 180;
    if (!sound) return std::nullopt;
    return box;
}

std::array<uint8_t, kMapTitleSize> MapTitle(std::span<const uint8_t> file)
{
    std::array<uint8_t, kMapTitleSize> title;
    title.fill(' ');
    for (int i = 0; i < kMapTitleSize; ++i) {
        const size_t at = static_cast<size_t>(kMapTitleOffset + i);
        if (at < file.size()) title[i] = file[at];
    }
    return title;
}

// How damaged files are read. The loader must never fail half-way, so
// every case ends in a complete, consistent map or in "incompatible":
// - fewer than 101 bytes or a failed signature test: incompatible;
// - dataStart inside the header (below 100) or beyond the end of the file:
//   incompatible, since the records cannot be found. dataStart equal to the
//   file size is a map without lines;
// - a record cut short by the end of the file (its count or some of its
//   points missing): the record is dropped and reading ends;
// - a negative point count: nothing after it can be placed, so reading ends
//   there; the records before it are kept;
// - a record that would take its class beyond 32767 points or segments:
//   its points are passed over and it adds no segment, so the counts stay
//   within 16 bits; later records of other classes are still read.
bool IsCompatibleMap(std::span<const uint8_t> file)
{
    if (file.size() < static_cast<size_t>(kMapMinimumFileSize)) return false;
    const auto header = ParseMapHeader(file);
    return header && SignatureSum(header->signature) == kMapSignatureSum && header->dataStart >= kMapHeaderSize &&
           static_cast<size_t>(header->dataStart) <= file.size();
}

std::optional<ParsedMap> ParseMapFile(std::span<const uint8_t> file, const std::function<void(int16_t)>& onRecord)
{
    if (!IsCompatibleMap(file)) return std::nullopt;
    const auto header = ParseMapHeader(file);

    ParsedMap map;
    map.header = *header;
    ByteReader r(file);
    r.Seek(header->dataStart);
    int16_t code = 0;
    while (r.ReadI16(code)) {
        if (onRecord) onRecord(code);
        const auto cls = ClassOfCode(code);
        if (!cls) continue;
        int16_t count = 0;
        if (!r.ReadI16(count) || count < 0) break;
        const size_t bytes = static_cast<size_t>(count) * 6;
        if (!r.Has(bytes)) break;
        PolylineSet& set = map.classes[static_cast<int>(*cls)];
        if (set.segmentLength.size() + 1 > static_cast<size_t>(kMaxClassEntries) ||
            set.points.size() + count > static_cast<size_t>(kMaxClassEntries)) {
            r.Skip(bytes);
            continue;
        }
        set.segmentLength.push_back(count);
        for (int i = 0; i < count; ++i) {
            GlobePoint p;
            r.ReadI16(p.x);
            r.ReadI16(p.y);
            r.ReadI16(p.z);
            set.points.push_back(p);
        }
    }
    for (PolylineSet& set : map.classes) {
        set.segmentCount = static_cast<int16_t>(set.segmentLength.size());
        set.segmentLength.shrink_to_fit();
        set.points.shrink_to_fit();
        MeasureRings(set);
    }
    return map;
}

namespace {

std::array<double, 3> Coordinates(GlobePoint p) { return {p.x * 1.0, p.y * 1.0, p.z * 1.0}; }

// The size of a closed ring as a flat polygon, in km: the diameter of the
// disc of its area, or its largest extent along x, y or z where that is
// less (a thin ring); negative when it holds water. The area is half the
// length of the sum of the edges' cross products (a shore's windings leave
// it as it is), a vector that points out of the globe when the ring runs
// counter-clockwise seen from outside, round land.
double RingSizeKm(std::span<const GlobePoint> ring)
{
    std::array<double, 3> twiceArea{}, sum{};
    std::array<double, 3> low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    for (size_t i = 0; i < ring.size(); ++i) {
        const std::array<double, 3> a = Coordinates(ring[i]);
        const std::array<double, 3> b = Coordinates(ring[(i + 1) % ring.size()]);
        twiceArea[0] += a[1] * b[2] - a[2] * b[1];
        twiceArea[1] += a[2] * b[0] - a[0] * b[2];
        twiceArea[2] += a[0] * b[1] - a[1] * b[0];
        for (size_t axis = 0; axis < 3; ++axis) {
            sum[axis] += a[axis];
            low[axis] = std::min(low[axis], a[axis]);
            high[axis] = std::max(high[axis], a[axis]);
        }
    }
    const double extent = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    const double area = std::hypot(twiceArea[0], twiceArea[1], twiceArea[2]) / 2;
    const bool land = twiceArea[0] * sum[0] + twiceArea[1] * sum[1] + twiceArea[2] * sum[2] >= 0;
    return std::min(extent, 2 * std::sqrt(area / std::numbers::pi)) * (land ? 1 : -1);
}

}  // namespace

// A ring is a run of segments each starting on the last point of the one
// before, until one ends on the run's first point: the data builder cuts
// its rings into segments so.
void MeasureRings(PolylineSet& set)
{
    const size_t segments = set.segmentLength.size();
    set.ringSizeKm.assign(segments, 0);
    std::vector<size_t> start(segments + 1, set.points.size());
    size_t p = 0;
    for (size_t k = 0; k < segments; ++k) {
        start[k] = std::min(p, set.points.size());
        p += static_cast<size_t>(std::max<int16_t>(set.segmentLength[k], 0));
    }
    if (p > set.points.size()) return;
    start[segments] = p;
    const GlobePoint* points = set.points.data();
    auto empty = [&](size_t j) { return start[j + 1] == start[j]; };
    for (size_t k = 0; k < segments;) {
        // Closed after segment j: back on the first point, with room for a ring.
        auto closes = [&](size_t j) {
            return !empty(j) && start[j + 1] >= start[k] + 4 && points[start[j + 1] - 1] == points[start[k]];
        };
        auto continues = [&](size_t j) {
            return j + 1 < segments && !empty(j) && !empty(j + 1) && points[start[j + 1]] == points[start[j + 1] - 1];
        };
        size_t end = k;  // the last segment of the run
        while (!closes(end) && continues(end)) ++end;
        if (closes(end)) {
            const size_t first = start[k], last = start[end + 1];
            const double size = RingSizeKm({points + first, last - first});
            // A ring of no size still counts as small, so it takes at least 1 km.
            const long km = std::clamp(std::lround(std::fabs(size)), 1L, long{INT16_MAX});
            const auto signedKm = static_cast<int16_t>(size < 0 ? -km : km);
            std::fill(set.ringSizeKm.begin() + static_cast<std::ptrdiff_t>(k),
                      set.ringSizeKm.begin() + static_cast<std::ptrdiff_t>(end + 1), signedKm);
        }
        k = end + 1;
    }
}

std::array<uint8_t, kMapSignatureSize> MapFileContents::DefaultSignature()
{
    std::array<uint8_t, kMapSignatureSize> s{};
    for (int i = 0; i < kMapSignatureSize; ++i) s[i] = static_cast<uint8_t>(kMapSignatureText[i]);
    return s;
}

std::vector<uint8_t> WriteMapFile(const MapFileContents& c)
{
    ByteWriter w;
    const int16_t dataStart = c.dataStart == 0 ? static_cast<int16_t>(kMapHeaderSize) : c.dataStart;
    w.I16(dataStart);
    w.I16(0);
    w.F32(c.maxMagnification);
    w.I16(c.waterSet);
    w.U8(c.featureLevels);
    if (c.detailBox) {
        for (const float edge : {c.detailBox->latMin, c.detailBox->latMax, c.detailBox->lonWest, c.detailBox->lonEast})
            w.I16(static_cast<int16_t>(std::lround(edge * kBoxUnitsPerDegree)));
        w.U8(kBoxPresent);
    } else {
        w.Zeros(9);
    }
    w.Bytes(c.signature);
    for (int i = 0; i < kMapTitleSize; ++i)
        w.U8(i < static_cast<int>(c.title.size()) ? static_cast<uint8_t>(c.title[i]) : ' ');
    if (dataStart > kMapHeaderSize) w.Zeros(static_cast<size_t>(dataStart - kMapHeaderSize));
    for (const MapRecord& rec : c.records) {
        w.I16(rec.code);
        if (!ClassOfCode(rec.code)) continue;
        w.I16(static_cast<int16_t>(rec.points.size()));
        for (const GlobePoint& p : rec.points) {
            w.I16(p.x);
            w.I16(p.y);
            w.I16(p.z);
        }
    }
    w.Bytes(c.trailing);
    return w.Take();
}
