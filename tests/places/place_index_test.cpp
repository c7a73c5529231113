/*
 * Builds index files in memory with the writer and reads them back, so that both sides are held to
 * one format. A test sets up IndexEntry values, FileOf or BuildOrFail turns them into sorted
 * bytes, ReadIndexHeader gives the letter and page starts, and ReadPlace decodes the entry at the
 * current position and moves on to the next. Positions count from 1, so the first entry is at
 * kIndexHeaderBytes + 1. Cut, empty and missing files give zeros or empty entries instead of an
 * error.
 */
#include "places/place_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "places/index_writer.h"
#include "places/name_codes.h"
#include "tests/places/places_fixture.h"

namespace {

// Country entries take their names from here: code 2 is read back as Spain.
const NameCodeTable kNames = TestNameCodes();

IndexEntry Entry(char kind, std::string name, std::string second = {})
{
    IndexEntry e;
    e.kind = kind;
    e.name = std::move(name);
    e.second = std::move(second);
    e.point = {100, -200, 300};
    return e;
}

IndexFile FileOf(const std::vector<IndexEntry>& entries) { return IndexFile(BuildOrFail(entries, kNames)); }

// Reads every entry of the file in order from the first page.
std::vector<Place> ReadAll(IndexFile& file)
{
    const IndexHeader header = ReadIndexHeader(file);
    std::vector<Place> places;
    // letterStart[26] is the number of entries, and the entries lie one after another, so one
    // SetPosition is enough.
    file.SetPosition(PageStart(header, 0));
    for (int i = 0; i < header.letterStart[26]; ++i) {
        // A fresh Place per entry: ReadPlace leaves fields alone that the entry's kind does not
        // carry, and they would leak into the next result.
        Place p;
        ReadPlace(file, kNames, p);
        places.push_back(p);
    }
    return places;
}

TEST(PlaceIndex, EveryKindDecodesItsNameAndFields)
{
    IndexEntry town = Entry('T', "Paris");
    town.code = 1;
    town.number = 2148000;
    IndexEntry summit = Entry('M', "Blanc", "Mont");
    summit.code = 1;
    summit.code2 = 5;
    summit.value = -4808;
    IndexEntry bare = Entry('M', "Etna");
    IndexEntry crater = Entry('X', "Vredefort");
    crater.code = 3;
    IndexEntry river = Entry('R', "Seine");
    river.code = 1;
    river.value = 777;
    IndexEntry area = Entry('G', "Sahara", "Desert of");
    area.number = 9200000;
    area.value = -155;
    IndexEntry country = Entry('C', "Madrid");
    country.code = 2;
    country.code2 = 5;
    country.number = 47000000;
    country.area = 505990;
    IndexEntry state = Entry('S', "Texas", "Austin");
    state.code = 3;
    state.number = 29000000;
    state.area = 695662;
    IndexEntry isle = Entry('I', "Corsica");
    isle.code = 1;
    isle.number = 8680;
    IndexEntry lake = Entry('L', "Titicaca", "Lake");
    lake.code = 4;
    lake.number = 8372;
    IndexEntry other = Entry('O', "Alps", "The");
    other.tenths = 45;
    const std::vector<IndexEntry> entries = {town,    summit, bare, crater, river, area,
                                             country, state,  isle, lake,   other};
    IndexFile file = FileOf(entries);
    const std::vector<Place> read = ReadAll(file);
    ASSERT_EQ(read.size(), entries.size());

    // Sorted by index name.
    const std::vector<std::string> names = {"Alps, The",
                                            "Blanc, Mont",
                                            "Corsica",
                                            "Etna",
                                            "Paris",
                                            "Sahara, Desert of",
                                            "Seine (Riv)",
                                            std::string("Spain") + '\xFE',
                                            std::string("Texas") + '\x16',
                                            "Titicaca, Lake",
                                            "Vredefort"};
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(read[i].name, names[i]) << i;

    const Place& alps = read[0];
    EXPECT_EQ(alps.kind, PlaceKind::Other);
    EXPECT_EQ(alps.mainName, "Alps");
    EXPECT_EQ(alps.prefix, "The");
    EXPECT_EQ(alps.magnificationTenths, 45);
    EXPECT_EQ(alps.listCode, 31);
    EXPECT_EQ(alps.point, (GlobePoint{100, -200, 300}));

    const Place& blanc = read[1];
    EXPECT_EQ(blanc.kind, PlaceKind::Summit);
    EXPECT_EQ(blanc.altitude, -4808);
    EXPECT_EQ(blanc.secondCountryCode, 5);
    EXPECT_EQ(blanc.listCode, 1);

    EXPECT_EQ(read[2].area, 8680);
    EXPECT_EQ(read[2].listCode, 1);  // byte 6 for an I entry
    EXPECT_EQ(read[3].prefix, "");   // an empty prefix adds no comma

    EXPECT_EQ(read[4].population, 2148000);
    EXPECT_EQ(read[5].extreme, -155);
    EXPECT_EQ(read[5].area, 9200000);
    EXPECT_EQ(read[6].lengthKm, 777);

    const Place& spain = read[7];
    EXPECT_EQ(spain.kind, PlaceKind::Country);
    // The entry's name was Madrid: for a country that text is the capital, and the name comes from
    // its own code, 2.
    EXPECT_EQ(spain.capital, "Madrid");
    EXPECT_EQ(spain.ownCode, 2);
    EXPECT_EQ(spain.parentCode, 5);
    EXPECT_EQ(spain.population, 47000000);
    EXPECT_EQ(spain.area, 505990);

    const Place& texas = read[8];
    EXPECT_EQ(texas.mainName, "Texas");
    EXPECT_EQ(texas.capital, "Austin");
    EXPECT_EQ(texas.area, 695662);
    EXPECT_EQ(texas.listCode, 3);

    EXPECT_EQ(read[9].listCode, 4);  // byte 6 for an L entry
    EXPECT_EQ(read[9].mainName, "Titicaca");
    EXPECT_EQ(read[10].countryCode, 3);
}

TEST(PlaceIndex, LetterStartsAndPagesOfALargerIndex)
{
    // 200 names: B000..B099 and D000..D099, so the D names begin on page 1.
    std::vector<IndexEntry> entries;
    // D goes in before B each time, so the expected order shows that the writer sorts.
    for (int i = 0; i < 100; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, "D%03d", i);
        entries.push_back(Town(b));
        std::snprintf(b, sizeof b, "B%03d", i);
        entries.push_back(Town(b));
    }
    IndexFile file = FileOf(entries);
    const IndexHeader header = ReadIndexHeader(file);
    // letterStart[k] is the number of entries sorted before letter k, so a letter without names
    // points to the next one that has some. The difference to the next start is the letter's own
    // count: D has 200 - 100 = 100.
    EXPECT_EQ(header.letterStart[0], 0);    // no A: the first entry after
    EXPECT_EQ(header.letterStart[1], 0);    // B
    EXPECT_EQ(header.letterStart[2], 100);  // no C
    EXPECT_EQ(header.letterStart[3], 100);  // D
    EXPECT_EQ(header.letterStart[4], 200);
    EXPECT_EQ(header.letterStart[26], 200);

    EXPECT_EQ(PageStart(header, 0), kIndexHeaderBytes + 1);
    for (int page = 0; page < 3; ++page) {
        Place p;
        ReadPlaceAt(file, PageStart(header, page), kNames, p);
        // At 88 entries a page, the first entries are 0, 88 and 176, that is B000, B088 and D076.
        const int first = page * kEntriesPerPage;
        char want[8];
        std::snprintf(want, sizeof want, "%c%03d", first < 100 ? 'B' : 'D', first % 100);
        EXPECT_EQ(p.name, want) << page;
    }
    // Pages after the last entry start at or past the end of the file.
    for (int page = 3; page < kIndexPages; ++page) EXPECT_GT(PageStart(header, page), file.Size()) << page;
    // A page number out of range gives 0, a position before the file, which ReadPlaceAt reads as
    // no entry.
    EXPECT_EQ(PageStart(header, -1), 0);
    EXPECT_EQ(PageStart(header, kIndexPages), 0);
}

TEST(PlaceIndex, AccentedNamesSortWithTheirPlainLetters)
{
    // "Abéché" (é is byte 130) between Abe and Abyan, not after every plain name.
    // clang-format off
    IndexFile file = FileOf({Entry('T', "Abyan"), Entry('T', "Ab\x82" "ch\x82"), Entry('T', "Abe"), Entry('T', "Abz")});
    // clang-format on
    std::vector<std::string> names;
    // Names come back with their accent bytes; plain letters serve the comparison alone. The
    // literals are split because the c after \x82 would be read as another hex digit.
    for (const Place& p : ReadAll(file)) names.push_back(p.name);
    // clang-format off
    EXPECT_EQ(names, (std::vector<std::string>{"Abe", "Ab\x82" "ch\x82", "Abyan", "Abz"}));
    // clang-format on
}

TEST(PlaceIndex, WriterRefusesWhatTheReaderCouldNotRead)
{
    IndexEntry longName = Entry('R', std::string(20, 'x'));  // rivers take 19
    IndexEntry oneText = Entry('T', "Paris", "extra");
    IndexEntry unknown = Entry('Q', "Nowhere");
    // The third argument is the target's place in the entry list; 5 lies outside the two entries
    // given.
    IndexEntry lost = CrossReference("Lost", "Nothing", 5);
    // A valid entry goes along each time, and still no bytes come out: one bad entry fails the
    // whole build.
    for (const IndexEntry& bad : {longName, oneText, unknown, lost}) {
        const IndexBuild built = BuildIndexFile({Town("Paris"), bad}, kNames);
        EXPECT_NE(built.error, "") << bad.name;
        EXPECT_TRUE(built.bytes.empty());
    }
    EXPECT_EQ(BuildIndexFile({Entry('R', std::string(19, 'x'))}, kNames).error, "");

    // Equal names are allowed, so the count alone decides: one above the limit is refused, the
    // limit itself accepted.
    std::vector<IndexEntry> tooMany(kMaxIndexEntries + 1, Town("Same"));
    EXPECT_NE(BuildIndexFile(tooMany, kNames).error, "");
    tooMany.pop_back();
    EXPECT_EQ(BuildIndexFile(tooMany, kNames).error, "");
}

TEST(PlaceIndex, WriterFailsWhenPageOffsetsOutgrowSixteenBits)
{
    // Long entries first, short ones after: no single page length keeps
    // every page start within 32767 bytes of its nominal place.
    std::vector<IndexEntry> entries;
    // An A entry carries 21 + 19 characters of text, a B entry 5. A page start is kept as a
    // correction of 16 bits to a common page length times the page number, and with such unequal
    // halves the correction grows too large.
    for (int i = 0; i < kMaxIndexEntries; ++i) {
        char b[8];
        std::snprintf(b, sizeof b, "%c%04d", i < kMaxIndexEntries / 2 ? 'A' : 'B', i);
        IndexEntry e = i < kMaxIndexEntries / 2
                           ? Entry('S', std::string(b) + std::string(16, 'x'), std::string(19, 'c'))
                           : Entry('X', b);
        entries.push_back(e);
    }
    const IndexBuild built = BuildIndexFile(entries, kNames);
    EXPECT_NE(built.error.find("16 bits"), std::string::npos) << built.error;
    EXPECT_TRUE(built.bytes.empty());
}

TEST(PlaceIndex, EmptyAndMissingIndexesReadAsEmpty)
{
    // A missing file opens as one of size 0, so reading it gives zeros and empty entries.
    IndexFile none = IndexFile::Open("no-such-index.1ks");
    EXPECT_EQ(none.Size(), 0);
    const IndexHeader header = ReadIndexHeader(none);
    EXPECT_EQ(header.letterStart[26], 0);
    EXPECT_EQ(header.pageBase, 0);
    Place p;
    // Reading at the end must clear the name and kind that an earlier read left behind.
    p.name = "old";
    ReadPlace(none, kNames, p);
    EXPECT_EQ(p.kind, PlaceKind::None);
    EXPECT_EQ(p.name, "");

    IndexFile empty = FileOf({});
    EXPECT_EQ(empty.Size(), kIndexHeaderBytes);
    EXPECT_EQ(ReadIndexHeader(empty).letterStart[26], 0);

    // A header cut short keeps what it has and reads the rest as 0.
    std::vector<uint8_t> bytes = BuildOrFail({Town("Paris")}, kNames);
    // The whole file would have letterStart[26] = 1. That number lies past the cut, so it reads as
    // 0 and the index counts as empty.
    bytes.resize(24);
    IndexFile cut{bytes};
    const IndexHeader partial = ReadIndexHeader(cut);
    EXPECT_EQ(partial.letterStart[0], 0);
    EXPECT_EQ(partial.letterStart[26], 0);
    EXPECT_EQ(partial.pageOffset[0], 0);
}

TEST(PlaceIndex, ReaderStaysInsideTheFile)
{
    const std::vector<uint8_t> good = BuildOrFail({Town("Paris"), Town("Rome")}, kNames);
    // Positions count from 1 and bytes from 0, so the first entry's kind letter is bytes[first -
    // 1].
    const int64_t first = kIndexHeaderBytes + 1;
    const NameCodeTable& n = kNames;

    // Cut inside the second entry: that entry reads as empty and the
    // position ends past the end of the file.
    std::vector<uint8_t> bytes = good;
    bytes.resize(bytes.size() - 2);
    IndexFile cut{bytes};
    Place p;
    ReadPlaceAt(cut, first, n, p);
    EXPECT_EQ(p.name, "Paris");
    ReadPlace(cut, n, p);
    EXPECT_EQ(p.kind, PlaceKind::None);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(cut.Position(), cut.Size() + 1);
    EXPECT_TRUE(cut.AtEnd());

    // Positions before, at and after the file.
    IndexFile file{good};
    // -5 and 0 lie before the first byte, Size() + 1 just after the last, and 1 << 40 does not fit
    // in 32 bits.
    for (const int64_t position : {int64_t{-5}, int64_t{0}, file.Size() + 1, int64_t{1} << 40}) {
        p.name = "old";
        ReadPlaceAt(file, position, n, p);
        EXPECT_EQ(p.kind, PlaceKind::None) << position;
        EXPECT_EQ(p.name, "") << position;
    }

    // An unknown letter reads one byte and nothing else.
    bytes = good;
    bytes[first - 1] = 'Z';
    IndexFile unknown{bytes};
    ReadPlaceAt(unknown, first, n, p);
    EXPECT_EQ(p.kind, PlaceKind::None);
    EXPECT_EQ(unknown.Position(), first + 1);

    // A length byte above the limit of 24 takes 24 bytes and the reading
    // goes out of step, but stays within the file.
    bytes = good;
    // A town is its letter, 16 bytes of fixed fields, a length byte and the text, so this is the
    // length of Paris. The 24 bytes taken are the 5 of Paris and 19 of Rome's 22-byte entry, which
    // keeps them inside the file.
    bytes[first - 1 + 1 + 16] = 200;
    IndexFile wide{bytes};
    ReadPlaceAt(wide, first, n, p);
    EXPECT_EQ(p.kind, PlaceKind::Town);
    EXPECT_EQ(p.name.size(), 24u);
    EXPECT_EQ(wide.Position(), first + 1 + 17 + 24);
}

TEST(PlaceIndex, CrossReferenceIsFollowedOneLevelAndTheScanGoesOn)
{
    // Lutetia refers to Paris; Lyon follows Lutetia; Rome follows Paris.
    // Xref refers to Lutetia, itself a cross-reference.
    IndexFile file = FileOf({Town("Paris"), Town("Rome"), CrossReference("Lutetia", "Paris", 0), Town("Lyon"),
                             CrossReference("Xref", "Lutetia", 2)});
    const IndexHeader header = ReadIndexHeader(file);
    file.SetPosition(PageStart(header, 0));
    Place p;
    ReadPlace(file, kNames, p);
    EXPECT_EQ(p.name, "Lutetia");
    EXPECT_EQ(p.kind, PlaceKind::CrossReference);
    // For a cross-reference mainName holds the name it refers to.
    EXPECT_EQ(p.mainName, "Paris");
    // The jump to the target must not move the reading position, or the scan would go on after
    // Paris with Rome and miss Lyon.
    const int64_t after = file.Position();
    FollowCrossReference(file, kNames, p);
    EXPECT_EQ(p.name, "Paris");
    EXPECT_EQ(p.kind, PlaceKind::Town);
    EXPECT_EQ(file.Position(), after);
    ReadPlace(file, kNames, p);
    EXPECT_EQ(p.name, "Lyon");

    for (int i = 0; i < 3; ++i) ReadPlace(file, kNames, p);
    EXPECT_EQ(p.name, "Xref");
    FollowCrossReference(file, kNames, p);
    EXPECT_EQ(p.name, "Lutetia");  // one level only
    ViewTarget target{{1, 2, 3}, 7, 9};
    // The place is still a cross-reference, so there is nothing to show and the target is not
    // touched.
    EXPECT_FALSE(PlaceTarget(p, target));
    EXPECT_EQ(target.magnification, 7);  // left as it was
    EXPECT_EQ(target.point, (GlobePoint{1, 2, 3}));
}

TEST(PlaceIndex, TargetMagnificationAndNameCodeByKind)
{
    struct Case {
        PlaceKind kind;
        int32_t area;
        int16_t lengthKm;
        uint8_t tenths;
        // The values with an area fit 5000 / sqrt(area) for Area, Country and State, and 2500 /
        // sqrt(area) for the two country area kinds: 5000 / sqrt(10000) = 50, 2500 / sqrt(625) =
        // 100. Without an area it is 20. Other divides its tenths by 10, so 45 gives 4.5.
        float magnification;
        // A country counts under its parent's code, here 4; Area and Other give 0.
        int nameCode;
    };
    // countryCode 3, parentCode 4 throughout.
    const Case cases[] = {
        {PlaceKind::Town, 0, 0, 0, 20, 3},
        {PlaceKind::Summit, 0, 0, 0, 20, 3},
        {PlaceKind::Crater, 0, 0, 0, 20, 3},
        {PlaceKind::River, 0, 300, 0, 50, 3},
        {PlaceKind::River, 0, 0, 0, 10, 3},
        {PlaceKind::Area, 10000, 0, 0, 50, 0},
        {PlaceKind::Country, 2500, 0, 0, 100, 4},
        {PlaceKind::State, 250000, 0, 0, 10, 3},
        {PlaceKind::CountryArea, 2500, 0, 0, 50, 3},
        {PlaceKind::CountryArea, 0, 0, 0, 20, 3},
        {PlaceKind::PrefixedCountryArea, 0, 0, 0, 20, 3},
        {PlaceKind::PrefixedCountryArea, 625, 0, 0, 100, 3},
        {PlaceKind::Other, 0, 0, 45, 4.5f, 0},
        {PlaceKind::Other, 0, 0, 0, 0, 0},
        // No area would divide by zero: such entries are shown as towns are.
        {PlaceKind::Area, 0, 0, 0, 20, 0},
        {PlaceKind::Country, 0, 0, 0, 20, 4},
    };
    for (const Case& c : cases) {
        Place p;
        p.kind = c.kind;
        p.area = c.area;
        p.lengthKm = c.lengthKm;
        p.magnificationTenths = c.tenths;
        p.countryCode = 3;
        p.parentCode = 4;
        p.point = {5, 6, 7};
        ViewTarget t;
        ASSERT_TRUE(PlaceTarget(p, t)) << static_cast<char>(c.kind);
        EXPECT_FLOAT_EQ(t.magnification, c.magnification) << static_cast<char>(c.kind) << " " << c.area;
        EXPECT_EQ(t.nameCode, c.nameCode) << static_cast<char>(c.kind);
        EXPECT_EQ(t.point, (GlobePoint{5, 6, 7}));
    }
    Place none;
    ViewTarget t;
    EXPECT_FALSE(PlaceTarget(none, t));
}

TEST(PlaceIndex, KindsKeepFieldsTheyDoNotCarry)
{
    // The next entry overwrites only what its own kind carries: a town
    // read after a state leaves the state's capital in place.
    IndexFile file = FileOf({Entry('S', "Bavaria", "Munich"), Town("Bonn")});
    const IndexHeader header = ReadIndexHeader(file);
    file.SetPosition(PageStart(header, 0));
    Place p;
    ReadPlace(file, kNames, p);
    ReadPlace(file, kNames, p);
    EXPECT_EQ(p.name, "Bonn");
    EXPECT_EQ(p.capital, "Munich");
    // mainName still belongs to Bavaria, so after reading a town, kind and name are what to go by.
    EXPECT_EQ(p.mainName, "Bavaria");
}

}  // namespace
