#include "mapdata/map_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// x counts up from base and y down from 0, so a point shows both its record and its place in it:
// Points(2, 100) gives (100, 0, 6378) and (101, -1, 6378).
std::vector<GlobePoint> Points(int n, int16_t base = 0)
{
    std::vector<GlobePoint> p;
    for (int i = 0; i < n; ++i) p.push_back({static_cast<int16_t>(base + i), static_cast<int16_t>(-i), 6378});
    return p;
}

// Writes the low byte first, so 32767 becomes FF 7F. Both bytes must already exist in the vector.
void PatchI16(std::vector<uint8_t>& bytes, size_t at, int16_t v)
{
    bytes[at] = static_cast<uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}

}  // namespace

TEST(MapSignature, SumOfOurTextIsTheSharedConstant)
{
    const auto sig = MapFileContents::DefaultSignature();
    EXPECT_EQ(SignatureSum(sig), kMapSignatureSum);
    // The literal stands beside the constant so that changing the text and the constant together
    // still fails here.
    EXPECT_EQ(SignatureSum(sig), 1281);
}

TEST(MapFile, RoundTripKeepsHeaderClassesAndFileOrder)
{
    MapFileContents c;
    c.maxMagnification = 12.5f;
    c.waterSet = 7;
    c.featureLevels = 0x25;
    c.title = "Small test map";
    c.records = {{2000, Points(3)},     {1500, Points(2, 100)}, {999, {}},
                 {7000, Points(1, 50)}, {2999, Points(4, 10)},  {5000, {}}};
    const auto bytes = WriteMapFile(c);
    ASSERT_EQ(bytes.size(), 100u + (4 + 18) + (4 + 12) + 2 + (4 + 6) + (4 + 24) + 4);

    const auto map = ParseMapFile(bytes);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->header.dataStart, 100);
    EXPECT_FLOAT_EQ(map->header.maxMagnification, 12.5f);
    EXPECT_EQ(map->header.waterSet, 7);
    EXPECT_EQ(map->header.featureLevels[0], 0x25);
    const auto title = MapTitle(bytes);
    EXPECT_EQ(std::string(title.begin(), title.end()), "Small test map" + std::string(46, ' '));

    const PolylineSet& coastB = map->classes[static_cast<int>(LineClass::CoastB)];
    EXPECT_EQ(coastB.segmentCount, 2);
    EXPECT_EQ(coastB.segmentLength, (std::vector<int16_t>{3, 4}));
    std::vector<GlobePoint> expected = Points(3);
    const auto second = Points(4, 10);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(coastB.points, expected);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastA)].points, Points(2, 100));
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::River)].segmentCount, 1);
    // A record of count 0 still counts as a segment.
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::Country)].segmentCount, 1);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::Country)].segmentLength, (std::vector<int16_t>{0}));
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::State)].segmentCount, 0);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastC)].segmentCount, 0);
}

// A regional map names its box in header bytes that older readers skip;
// a file without one, or with edges that make no box, has none.
TEST(MapFile, ARegionalMapKeepsItsBoxInTheHeader)
{
    MapFileContents c;
    c.featureLevels = 0x1F;
    c.detailBox = MapDetailBox{33, 73, -32, 50.25f};
    std::vector<uint8_t> bytes = WriteMapFile(c);
    bytes.push_back(0);
    const auto header = ParseMapHeader(bytes);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->featureLevels[0], 0x1F);
    EXPECT_EQ(DetailBoxOf(*header), c.detailBox);

    c.detailBox.reset();
    EXPECT_FALSE(DetailBoxOf(*ParseMapHeader(WriteMapFile(c))).has_value());
    c.detailBox = MapDetailBox{73, 33, -32, 50};  // north edge below the south edge
    EXPECT_FALSE(DetailBoxOf(*ParseMapHeader(WriteMapFile(c))).has_value());
}

TEST(MapFile, ClassRangesAndCodesOutsideThem)
{
    struct Case {
        int code;
        std::optional<LineClass> cls;
    };
    const Case cases[] = {{999, std::nullopt},       {1000, LineClass::CoastA},  {1999, LineClass::CoastA},
                          {2000, LineClass::CoastB}, {3999, LineClass::CoastB},  {4000, LineClass::CoastC},
                          {4999, LineClass::CoastC}, {5000, LineClass::Country}, {6999, LineClass::State},
                          {7000, LineClass::River},  {7999, LineClass::River},   {8000, std::nullopt},
                          {-1, std::nullopt},        {0, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ClassOfCode(c.code), c.cls) << c.code;

    // Codes outside the ranges are two-byte records: the next two bytes are
    // the next record's code.
    MapFileContents m;
    m.records = {{999, {}}, {8000, {}}, {-1, {}}, {4000, Points(2)}};
    std::vector<int16_t> seen;
    const auto map = ParseMapFile(WriteMapFile(m), [&](int16_t code) { seen.push_back(code); });
    ASSERT_TRUE(map);
    EXPECT_EQ(seen, (std::vector<int16_t>{999, 8000, -1, 4000}));
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastC)].points, Points(2));
}

TEST(MapFile, CompatibilityNeeds101BytesSignatureAndAPlausibleDataStart)
{
    MapFileContents empty;
    auto bytes101 = WriteMapFile(empty);
    bytes101.push_back(0x07);  // one byte: no complete class code
    const auto lineless = ParseMapFile(bytes101);
    ASSERT_TRUE(lineless);
    for (const auto& set : lineless->classes) EXPECT_EQ(set.segmentCount, 0);

    EXPECT_FALSE(ParseMapFile(WriteMapFile(empty))) << "100 bytes are never a map";

    auto badSignature = bytes101;
    badSignature[kMapSignatureOffset] ^= 1;
    EXPECT_FALSE(ParseMapFile(badSignature));

    // Another text with the same byte sum passes: the test is a mark, not a
    // checksum.
    auto sameSum = bytes101;
    sameSum[kMapSignatureOffset] += 1;
    sameSum[kMapSignatureOffset + 1] -= 1;
    EXPECT_TRUE(ParseMapFile(sameSum));

    MapFileContents one;
    one.records = {{1000, Points(1)}};
    const auto base = WriteMapFile(one);
    struct Case {
        int16_t dataStart;
        bool accepted;
    };
    const int16_t size = static_cast<int16_t>(base.size());
    // The base file is 100 + 4 + 6 = 110 bytes. The data may start anywhere from 100, the end of
    // the header, up to 110, which leaves no records; 111 is past the end.
    for (const Case c : {Case{0, false}, Case{99, false}, Case{-100, false}, Case{100, true}, Case{size, true},
                         Case{static_cast<int16_t>(size + 1), false}, Case{32767, false}}) {
        auto bytes = base;
        PatchI16(bytes, 0, c.dataStart);
        EXPECT_EQ(ParseMapFile(bytes).has_value(), c.accepted) << c.dataStart;
    }
}

TEST(MapFile, DataStartPastTheHeaderSkipsTheGap)
{
    MapFileContents c;
    // The 30 bytes between the header and offset 130 must not be read as records.
    c.dataStart = 130;
    c.records = {{6000, Points(2)}};
    const auto bytes = WriteMapFile(c);
    ASSERT_EQ(bytes.size(), 130u + 4 + 12);
    const auto map = ParseMapFile(bytes);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::State)].points, Points(2));
}

TEST(MapFile, DamagedRecordsKeepWhatCameBefore)
{
    MapFileContents c;
    c.records = {{1000, Points(2)}, {2000, Points(3)}};
    const auto full = WriteMapFile(c);
    // The first record takes 4 + 2 * 6 = 16 bytes, so the second starts at 116.
    const size_t secondRecord = 100 + 4 + 12;

    // Cut anywhere inside the second record: the first one stays, the second
    // is dropped whole.
    for (size_t cut = secondRecord + 1; cut < full.size(); ++cut) {
        // The cuts run from 117, one byte into the code, to 137, one byte short of the full 138.
        const std::vector<uint8_t> bytes(full.begin(), full.begin() + cut);
        const auto map = ParseMapFile(bytes);
        ASSERT_TRUE(map) << cut;
        EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastA)].points, Points(2)) << cut;
        EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastB)].segmentCount, 0) << cut;
    }

    // A negative count ends the reading; nothing after it is taken.
    MapFileContents n;
    n.records = {{1000, Points(2)}, {2000, Points(1)}, {3000, Points(1)}};
    auto bytes = WriteMapFile(n);
    // The count sits two bytes into the record, at 118. Codes 2000 and 3000 are both CoastB, so a
    // segment count of 0 there shows that neither was taken.
    PatchI16(bytes, secondRecord + 2, -1);
    const auto map = ParseMapFile(bytes);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastA)].segmentCount, 1);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::CoastB)].segmentCount, 0);
}

TEST(MapFile, AClassNeverGrowsBeyond32767PointsOrSegments)
{
    // 32767 points fit; the record that would pass them is passed over
    // without upsetting the records after it.
    MapFileContents c;
    // 30000 + 2767 fills the class exactly, and the next record would bring it to 32768. The River
    // record shows that the reader still steps over the bytes of the one it drops.
    c.records = {{1000, Points(30000)}, {1001, Points(2767)}, {1002, Points(1)}, {7000, Points(2)}};
    auto map = ParseMapFile(WriteMapFile(c));
    ASSERT_TRUE(map);
    const PolylineSet& a = map->classes[static_cast<int>(LineClass::CoastA)];
    EXPECT_EQ(a.segmentCount, 2);
    EXPECT_EQ(a.points.size(), 32767u);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::River)].points, Points(2));

    MapFileContents many;
    // Records without points add segments alone, so the point limit plays no part here. There is
    // one record more than the limit, and the State record behind them must still be read.
    many.records.assign(32768, MapRecord{5000, {}});
    many.records.push_back({6000, Points(1)});
    map = ParseMapFile(WriteMapFile(many));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::Country)].segmentCount, 32767);
    EXPECT_EQ(map->classes[static_cast<int>(LineClass::State)].segmentCount, 1);
}

TEST(MapFile, RingsAreMeasuredAcrossTheirSegmentsAndOpenLinesNot)
{
    // A 20 km square cut into two segments, a 6 x 1 km sliver in one, an
    // open line in two segments, and a line that returns to its start only
    // after an empty segment (no ring: the run is broken).
    const GlobePoint a{6378, 0, 0}, b{6378, 20, 0}, c{6378, 20, 20}, d{6378, 0, 20};
    const GlobePoint e{6378, 100, 0}, f{6378, 106, 0}, g{6378, 106, 1}, h{6378, 100, 1};
    MapFileContents contents;
    contents.records = {{1000, {a, b, c}}, {1001, {c, d, a}}, {1002, {e, f, g, h, e}}, {1003, {a, b, c}},
                        {1004, {c, d, a}}, {1005, {a, b}},    {1006, {b, c}},          {1007, {a, b, c}},
                        {1008, {}},        {1009, {c, d, a}}};
    const auto map = ParseMapFile(WriteMapFile(contents));
    ASSERT_TRUE(map);
    const std::vector<int16_t>& size = map->classes[static_cast<int>(LineClass::CoastA)].ringSizeKm;
    // The square: no wider than its extent, though the disc of its 400 km2
    // is 22.6 km across; the sliver: the disc of its 6 km2, 2.8 km.
    const std::vector<int16_t> expected{20, 20, 3, 20, 20, 0, 0, 0, 0, 0};
    EXPECT_EQ(size, expected);
}
