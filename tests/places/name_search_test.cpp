// The name search with a name table beside the index: the forms people
// type, whole names first by rank, each place once, and the search as the
// index lists it when the table is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "places/name_forms.h"
#include "places/name_table.h"
#include "places/place_search.h"
#include "screen/keys.h"
#include "tests/places/places_fixture.h"

namespace {

// Codes 1 to 8 follow the order of the names, with the empty name at 0. Groups 2 to 5 start at 9,
// one past the last code, so all eight names belong to the first group.
NameCodeTable RankingNameCodes()
{
    NameCodeTable t;
    t.names = {"", "China", "Nicaragua", "France", "Asia", "Europe", "United States", "Spain", "Philippines"};
    t.groups = {1, 9, 9, 9, 9};
    return t;
}

// A country entry carries its capital as name; what the search shows, China for code 1, comes from
// the name codes, with the parent's name (Asia, code 4) after it.
IndexEntry Country(uint8_t code, uint8_t parent, std::string capital, int32_t population, int32_t area)
{
    return {.kind = 'C',
            .name = std::move(capital),
            .point = LatLonToGlobePoint(30, 100),
            .code = code,
            .code2 = parent,
            .number = population,
            .area = area};
}

// The prefix is kept apart from the name and shown after a comma: Everest, Mount.
IndexEntry Prefixed(char kind, std::string name, std::string prefix)
{
    return {.kind = kind,
            .name = std::move(name),
            .second = std::move(prefix),
            .point = LatLonToGlobePoint(28, 87),
            .value = 8849};
}

// Each test starts with a freshly written index and name table. Offers returns the status lines on
// the way through all matches, First the name of the best match alone.
class NameSearchTest : public PlacesTest {
protected:
    void SetUp() override
    {
        PlacesTest::SetUp();
        // The name codes must be set before Write, because the index is built with them.
        nameCodes = RankingNameCodes();
        // The pairs given to Write and the cross-reference name their target by its place in this
        // list, for example 6 for the town Beijing, so new entries belong at the end.
        entries_ = {
            Country(1, 4, "Beijing", 1400000000, 9600000),
            Town("Chinandega", 2, 130000),
            Country(3, 5, "Paris", 67000000, 551695),
            Town("Paris", 3, 2100000, 48.86f, 2.35f),
            Town("Parma", 3, 190000),
            Town("Overland Park", 6, 190000),
            Town("Beijing", 1, 11700000),
            River("Loire", 1006, 3),
            {.kind = 'S', .name = "Loire", .point = LatLonToGlobePoint(45.5f, 4), .code = 3, .area = 4781},
            Town("St. John's", 6, 110000),
            Town("C\xA0"
                 "diz",
                 7, 116000),
            Town("Cadiz", 8, 154000),
            Prefixed('M', "Everest", "Mount"),
            Prefixed('G', "Mexico", "Gulf of"),
        };
        entries_.push_back(CrossReference("Peking", "Beijing", 6));
        entries_.push_back(Town("Newcastle", 6, 300000));
        entries_.push_back(Town("Newcastle upon Tyne", 3, 190000));
        entries_.push_back(Town("Montreal", 6, 1700000));
        // Pekin and PRC are names the index lacks. Newcastle leads to entry 16, Newcastle upon
        // Tyne, though another entry bears that very name.
        Write({{"Pekin", 6}, {"PRC", 0}, {"Nowhere", -1}, {"Newcastle", 16}});
    }

    // The index of the entries, and a name table of (name, entry) pairs;
    // an entry of -1 stands for a position that holds no entry.
    void Write(const std::vector<std::pair<std::string, int>>& others)
    {
        // The build tells where each entry came to lie in the file, in the order of entries_, so
        // it has to run before the name table can point into the index.
        const IndexBuild built = BuildIndexFile(entries_, nameCodes);
        ASSERT_EQ(built.error, "");
        ASSERT_TRUE(WriteBytesToFile(kIndexFileName, built.bytes));
        std::vector<NameAlias> aliases;
        for (const auto& [name, entry] : others)
            aliases.push_back({name, entry < 0 ? 12345 : built.positions[static_cast<size_t>(entry)]});
        ASSERT_TRUE(WriteBytesToFile(kNameTableFileName, WriteNameTable(aliases)));
    }

    // The status lines of a search for `typed` answered with C throughout.
    std::vector<std::string> Offers(const std::string& typed)
    {
        editText.clear();
        // Status lines of an earlier call would otherwise be returned as well.
        backend.prompts.clear();
        for (const char c : typed) backend.Type({std::string(1, c)});
        backend.Type({KeyEnter});
        // More answers than the longest list here needs, so the search runs on to its closing
        // not-found line.
        backend.answers.assign(12, "c");
        PlacePrompt prompt{screen, nameCodes, editText};
        FindPlaceByName(prompt, SearchMode::View);
        return backend.prompts;
    }

    std::string First(const std::string& typed)
    {
        const auto found = FirstPlaceNamed(nameCodes, typed);
        return found ? found->name : "nothing";
    }

    std::vector<IndexEntry> entries_;
    std::string editText;
};

TEST(NameForms, PlainCapitalsWithoutMarksAndTheWordsTypedShort)
{
    // Periods and apostrophes vanish without a gap, a hyphen becomes a blank, and runs of blanks
    // shrink to one. Short words are written out when they stand alone: Mt and St become MOUNT and
    // SAINT, while Mtskheta stays whole. The literal is split after \xA0 because the d that
    // follows would be read as another hex digit.
    const std::pair<const char*, const char*> table[] = {
        {"St. John's", "SAINT JOHNS"},
        {"Washington, D.C.", "WASHINGTON DC"},
        {"Xi'an", "XIAN"},
        {"mt  everest ", "MOUNT EVEREST"},
        {"Sankt P\x94lten", "SAINT POLTEN"},
        {"Ft. Worth", "FORT WORTH"},
        {"C\xA0"
         "diz",
         "CADIZ"},
        {"Issyk-Kul", "ISSYK KUL"},
        {"China\xFE", "CHINA"},
        {"Mtskheta", "MTSKHETA"},
        {"Rub' al Khali", "RUB AL KHALI"},
    };
    for (const auto& [text, form] : table) EXPECT_EQ(NameForm(text), form) << text;
}

TEST(NameForms, APlaceIsKnownByTheFormsPeopleTypeItIn)
{
    // A river's name carries a mark that must not get into the forms, so they are expected from
    // mainName.
    const auto place = [](PlaceKind kind, const std::string& name, std::string prefix = "") {
        Place p;
        p.kind = kind;
        p.mainName = name;
        p.prefix = std::move(prefix);
        p.name = kind == PlaceKind::River ? name + " (Riv)" : name;
        return p;
    };
    const NameCodeTable names = RankingNameCodes();
    // The order of the forms counts, as whole vectors are compared. Kind words are added to a bare
    // name (Nile River) or taken off (Gobi Desert, Isle of Skye), but the town keeps its name
    // whole although it holds such a word.
    const std::pair<Place, std::vector<std::string>> table[] = {
        {place(PlaceKind::River, "Nile"), {"NILE", "NILE RIVER", "RIVER NILE"}},
        {place(PlaceKind::Summit, "Everest", "Mount"), {"EVEREST", "MOUNT EVEREST", "EVEREST MOUNT"}},
        {place(PlaceKind::Summit, "K2"), {"K2", "MOUNT K2"}},
        {place(PlaceKind::State, "Ohio"), {"OHIO", "OHIO STATE", "OHIO PROVINCE"}},
        {place(PlaceKind::Area, "Gobi Desert"), {"GOBI DESERT", "GOBI"}},
        {place(PlaceKind::CountryArea, "Isle of Skye"), {"ISLE OF SKYE", "SKYE"}},
        {place(PlaceKind::Town, "Desert Hot Springs"), {"DESERT HOT SPRINGS"}},
    };
    for (const auto& [p, forms] : table) EXPECT_EQ(PlaceForms(p, names), forms) << p.mainName;
}

// Offers come in steps: whole-name matches, then names beginning with the text, then names holding
// it elsewhere. France is not offered for "par" although its entry carries Paris, for a country
// goes by its own name.
TEST_F(NameSearchTest, WholeNamesComeFirstCountriesCapitalsThenBySizeAndTheScanGoesOn)
{
    EXPECT_EQ(Offers("china"), (std::vector<std::string>{"Found: China\xFE, Asia" + kHint,
                                                         "Found: Chinandega, Nicaragua" + kHint, "CHINA" + kNotFound}));
    // A name's beginning: the capital before the larger town; then the
    // entries holding it as the index lists them.
    EXPECT_EQ(Offers("par"),
              (std::vector<std::string>{"Found: Paris, France" + kHint, "Found: Parma, France" + kHint,
                                        "Found: Overland Park, United States" + kHint, "PAR" + kNotFound}));
    // The river before the province of its name; "river X" and "X river"
    // mean the river alone.
    EXPECT_EQ(Offers("loire"), (std::vector<std::string>{"Found: Loire (Riv), France" + kHint,
                                                         "Found: Loire\x16, France" + kHint, "LOIRE" + kNotFound}));
    for (const char* typed : {"river loire", "Loire River"})
        EXPECT_EQ(Offers(typed).front(), "Found: Loire (Riv), France" + kHint) << typed;
    // The place the name table gives the name to before a larger namesake.
    EXPECT_EQ(Offers("newcastle"),
              (std::vector<std::string>{"Found: Newcastle upon Tyne, France" + kHint,
                                        "Found: Newcastle, United States" + kHint, "NEWCASTLE" + kNotFound}));
}

TEST_F(NameSearchTest, APlaceIsOfferedOnceHoweverManyOfItsNamesMatch)
{
    // Peking (in the index), Pekin (in the table) and Beijing's own name
    // all lead to Beijing.
    EXPECT_EQ(Offers("pe"), (std::vector<std::string>{"Found: Beijing, China" + kHint, "PE" + kNotFound}));
    // The table leads PRC to entry 0, the country itself.
    EXPECT_EQ(First("prc"), "China\xFE");
    EXPECT_EQ(First("nowhere"), "nothing");  // a name leading to no entry
}

TEST_F(NameSearchTest, NameFormsAndAccentsMatchBothWays)
{
    const std::pair<const char*, const char*> table[] = {
        {"saint johns", "St. John's"},
        {"st john's", "St. John's"},
        {"mt everest", "Everest, Mount"},
        {"everest", "Everest, Mount"},
        {"gulf of mexico", "Mexico, Gulf of"},
        {"mexico gulf of", "Mexico, Gulf of"},
        {"cadiz", "Cadiz"},
        {"C\xA0"
         "diz",
         "Cadiz"},
        {"pekin", "Beijing"},
    };
    // Accents make no difference on either side, so both spellings of Cadiz match both towns; the
    // Philippine one comes first with 154000 people against 116000.
    for (const auto& [typed, found] : table) EXPECT_EQ(First(typed), found) << typed;
    // A word put before a name counts once the text goes past it.
    EXPECT_EQ(First("mount ev"), "Everest, Mount");
    EXPECT_EQ(First("gulf of m"), "Mexico, Gulf of");
    EXPECT_EQ(Offers("mon"), (std::vector<std::string>{"Found: Montreal, United States" + kHint, "MON" + kNotFound}));
    // Both spellings are whole names of "cadiz": the larger comes first.
    EXPECT_EQ(Offers("cadiz"), (std::vector<std::string>{"Found: Cadiz, Philippines" + kHint,
                                                         "Found: C\xA0"
                                                         "diz, Spain" +
                                                             kHint,
                                                         "CADIZ" + kNotFound}));
}

TEST_F(NameSearchTest, WithoutTheNameTableTheIndexOrderHoldsAsBefore)
{
    // SetUp has written the table, so it is removed here; the index file stays. Names holding PAR
    // now come in index order, Overland Park before Paris.
    std::filesystem::remove(kNameTableFileName);
    EXPECT_EQ(Offers("par"),
              (std::vector<std::string>{"Found: Overland Park, United States" + kHint, "Found: Paris, France" + kHint,
                                        "Found: Parma, France" + kHint, "PAR" + kNotFound}));
    EXPECT_EQ(First("prc"), "nothing");
}

TEST(NameTable, ReadsWhatIsWrittenUpToACutAndRefusesAnotherFile)
{
    const std::vector<NameAlias> aliases = {{"UK", 300}, {"Bombay", 4000}};
    std::vector<uint8_t> bytes = WriteNameTable(aliases);
    const auto whole = ParseNameTable(bytes);
    ASSERT_TRUE(whole.has_value());
    ASSERT_EQ(whole->size(), 2u);
    EXPECT_EQ((*whole)[1].name, "Bombay");
    EXPECT_EQ((*whole)[1].target, 4000);
    // A missing last byte costs the last name alone; the one before it is still read.
    bytes.pop_back();
    EXPECT_EQ(ParseNameTable(bytes)->size(), 1u);
    // A changed first byte refuses the whole table, unlike a cut.
    bytes[0] = 'X';
    EXPECT_FALSE(ParseNameTable(bytes).has_value());
}

}  // namespace
