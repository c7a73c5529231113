// A person's first searches, over the committed index: well-known places
// of every kind typed the way people type them (English names, "Lake X",
// "Mount X", "Gulf of X", plain letters for accented names, accents as a
// keyboard sends them). Each query runs through the program's own Find
// prompt and is answered with C until the expected place is offered; a
// query counts as found when that takes at most five presses of C. The
// misses are listed in the test's output.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "places/name_code_file.h"
#include "screen/code_page_437.h"
#include "screen/keys.h"
#include "shell/place_commands.h"
#include "tests/app/shot_runner.h"
#include "tests/places/places_fixture.h"

namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(KESTRAN_SOURCE_DIR) / "data";
constexpr int kMostPresses = 5;

struct Query {
    const char* typed;  // UTF-8, as a keyboard sends it
    const char* found;  // how the status line names the place, up to the comma (UTF-8)
};

const Query kQueries[] = {
    // cities, by their English names or in plain letters
    {"paris", "Paris"}, {"london", "London"}, {"new york", "New York City"}, {"tokyo", "Tokyo"},
    {"cologne", "Köln"}, {"munich", "Munich"}, {"nuremberg", "Nürnberg"}, {"gothenburg", "Göteborg"},
    {"zurich", "Zürich"}, {"Zürich", "Zürich"}, {"a coruna", "A Coruña"}, {"abeche", "Abéché"},
    {"sao paulo", "São Paulo"}, {"bogota", "Bogotá"}, {"montreal", "Montréal"}, {"vienna", "Vienna"},
    {"prague", "Prague"}, {"warsaw", "Warsaw"}, {"krakow", "Kraków"}, {"rome", "Rome"}, {"milan", "Milan"},
    {"florence", "Florence"}, {"venice", "Venice"}, {"naples", "Naples"}, {"lisbon", "Lisbon"},
    {"seville", "Sevilla"}, {"moscow", "Moscow"}, {"st petersburg", "Saint Petersburg"}, {"kyiv", "Kyiv"},
    {"istanbul", "Istanbul"}, {"athens", "Athens"}, {"cairo", "Cairo"}, {"mecca", "Mecca"},
    {"tehran", "Tehran"}, {"mumbai", "Mumbai"}, {"bombay", "Mumbai"}, {"beijing", "Beijing"},
    {"peking", "Beijing"}, {"shanghai", "Shanghai"}, {"hong kong", "Hong Kong"}, {"singapore", "Singapore"},
    {"sydney", "Sydney"}, {"mexico city", "Mexico City"}, {"rio de janeiro", "Rio de Janeiro"},
    {"buenos aires", "Buenos Aires"}, {"johannesburg", "Johannesburg"}, {"nairobi", "Nairobi"},
    {"lagos", "Lagos"}, {"hamah", "Hamah"}, {"reykjavik", "Reykjavík"}, {"malmo", "Malmö"},
    {"geneva", "Genève"}, {"brussels", "Brussels"}, {"copenhagen", "Copenhagen"}, {"bucharest", "Bucharest"},
    {"belgrade", "Belgrade"}, {"marrakesh", "Marrakesh"}, {"saigon", "Ho Chi Minh City"},
    {"los angeles", "Los Angeles"}, {"chicago", "Chicago"}, {"toronto", "Toronto"},
    {"san francisco", "San Francisco"}, {"washington", "Washington"}, {"tel aviv", "Tel Aviv"},
    {"jerusalem", "Jerusalem"}, {"bangkok", "Bangkok"}, {"hanoi", "Hanoi"}, {"seoul", "Seoul"},
    {"dubai", "Dubai"}, {"Montréal", "Montréal"},
    // countries
    {"germany", "Germany"}, {"france", "France"}, {"brazil", "Brazil"}, {"japan", "Japan"},
    {"turkey", "Türkiye"}, {"ivory coast", "Ivory Coast"}, {"curacao", "Curacao"},
    {"cote d'ivoire", "Ivory Coast"}, {"holland", "Netherlands"}, {"burma", "Myanmar"},
    {"czech republic", "Czechia"}, {"united states", "United States"}, {"south africa", "South Africa"},
    {"new zealand", "New Zealand"}, {"iceland", "Iceland"},
    // regions, states and provinces
    {"bavaria", "Bayern"}, {"tuscany", "Tuscany"}, {"catalonia", "Catalonia"}, {"quebec", "Québec"},
    {"california", "California"}, {"texas", "Texas"}, {"siberia", "Siberia"}, {"patagonia", "Patagonia"},
    {"ontario", "Ontario"}, {"queensland", "Queensland"}, {"scotland", "Scotland"}, {"normandy", "Normandy"},
    {"saxony", "Sachsen"}, {"lapland", "Lapland"}, {"tibet", "Tibet"},
    // features, in the forms people use
    {"gulf of mexico", "Mexico, Gulf of"}, {"mount etna", "Etna, Mount"}, {"lake geneva", "Geneva, Lake"},
    {"mount kenya", "Kenya, Mount"}, {"lake titicaca", "Titicaca, Lake"}, {"sea of japan", "Japan, Sea of"},
    {"bay of bengal", "Bengal, Bay of"}, {"cape horn", "Horn, Cape"}, {"lake tanganyika", "Tanganyika, Lake"},
    {"mount everest", "Everest, Mount"}, {"karakoram", "Karakoram"}, {"hindu kush", "Hindu Kush"},
    {"tian shan", "Tian Shan"}, {"great dividing range", "Great Dividing Ran."},
    {"karakum", "Karakum Desert"}, {"chihuahuan", "Chihuahuan Desert"}, {"issyk-kul", "Issyk-Kul"},
    {"qinghai", "Qinghai"}, {"maracaibo", "Maracaibo"}, {"chukchi sea", "Chukchi Sea"},
    {"white sea", "White Sea"}, {"ionian sea", "Ionian Sea"}, {"sea of azov", "Azov, Sea of"},
    {"madeira", "Madeira"}, {"tocantins", "Tocantins"}, {"salween", "Salween (Riv)"},
    {"victoria falls", "Victoria Falls"}, {"niagara falls", "Niagara Falls"}, {"panama canal", "Panama Canal"},
    {"suez canal", "Suez Canal"}, {"great barrier reef", "Great Barrier Reef"}, {"sahara", "Sahara"},
    {"amazon", "Amazon"}, {"nile", "Nile"}, {"mississippi", "Mississippi"}, {"kilimanjaro", "Kilimanjaro"},
    {"mont blanc", "Mont Blanc"}, {"matterhorn", "Matterhorn"}, {"mount fuji", "Fuji, Mount"},
    {"vesuvius", "Vesuvius, Mount"}, {"krakatoa", "Krakatoa"}, {"lake baikal", "Baikal, Lake"},
    {"dead sea", "Dead Sea"}, {"caspian sea", "Caspian Sea"}, {"mediterranean", "Mediterranean Sea"},
    {"cape of good hope", "Good Hope, Cape of"}, {"strait of gibraltar", "Gibraltar, Strait of"},
    {"bosphorus", "Bosphorus"}, {"himalaya", "Himalaya"}, {"alps", "Alps"}, {"andes", "Andes"},
    {"rocky mountains", "Rocky Mountains"}, {"death valley", "Death Valley"}, {"grand canyon", "Grand Canyon"},
    {"galapagos", "Galapagos Islands"}, {"hawaii", "Hawaii"}, {"tasmania", "Tasmania"},
    {"greenland", "Greenland"}, {"zanzibar", "Zanzibar"}, {"lake victoria", "Victoria, Lake"},
    {"mount elbrus", "Elbrus, Mount"},
};

class WellKnownPlacesTest : public PlacesTest {
protected:
    void SetUp() override
    {
        PlacesTest::SetUp();
        fs::copy_file(kData / "index.1ks", "index.1ks");
        std::ifstream in(kData / "namecode.1ks", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        NameCodeParse parsed = ParseNameCodes(text.str());
        ASSERT_TRUE(parsed.table.has_value()) << parsed.problem;
        state.nameCodes = *parsed.table;
        state.menuId = MenuId::Find;
        state.menuItem = 2;
    }

    // How many presses of C it takes until the place is offered; -1 when it
    // is not offered within kMostPresses, with what was offered instead.
    int PressesUntil(const Query& q, std::string& offered)
    {
        state.editText.clear();
        backend.prompts.clear();
        for (const char c : Utf8ToCp437(q.typed)) backend.Type({std::string(1, c)});
        backend.Type({KeyEnter});
        backend.answers.assign(kMostPresses + 1, "c");
        backend.answers.push_back(KeyEsc);
        FindPlaceAndCentre(state);
        const std::string wanted = "Found: " + Utf8ToCp437(q.found);
        for (size_t i = 0; i < backend.prompts.size() && i <= size_t(kMostPresses); ++i) {
            const std::string& p = backend.prompts[i];
            // The name may end in the country or state mark.
            const size_t end = wanted.size();
            const auto after = static_cast<unsigned char>(p.size() > end ? p[end] : ',');
            const bool whole = after == ',' || after == ' ' || after == kCountryMark || after == kStateMark;
            if (p.compare(0, end, wanted) == 0 && whole) return int(i);
        }
        offered = backend.prompts.empty() ? "nothing" : Cp437ToUtf8(backend.prompts.front());
        return -1;
    }
};

}  // namespace

TEST_F(WellKnownPlacesTest, NineteenOfTwentyAreOfferedWithinFivePressesOfC)
{
    const int total = int(std::size(kQueries));
    ASSERT_GE(total, 150);
    int found = 0;
    std::vector<std::string> misses;
    for (const Query& q : kQueries) {
        std::string offered;
        if (PressesUntil(q, offered) >= 0) ++found;
        else misses.push_back(std::string(q.typed) + " (wanted " + q.found + "; first offered: " + offered + ")");
    }
    std::cout << found << " of " << total << " well-known places found within " << kMostPresses
              << " presses of C\n";
    for (const std::string& m : misses) std::cout << "  not found: " << m << "\n";
    EXPECT_GE(found * 100, total * 95) << misses.size() << " misses";
}

// Every example of "What to type at Find" in README.md: the place it
// names is the first one offered.
TEST_F(WellKnownPlacesTest, TheReadmeExamplesAreFound)
{
    const Query examples[] = {
        {"pari", "Paris"}, {"PARIS", "Paris"}, {"koln", "Köln"}, {"cologne", "Köln"}, {"munchen", "Munich"},
        {"munich", "Munich"}, {"bavaria", "Bayern"}, {"bayern", "Bayern"}, {"moscow", "Moscow"},
        {"lisbon", "Lisbon"}, {"zurich", "Zürich"}, {"Zürich", "Zürich"}, {"a coruna", "A Coruña"},
        {"gulf of mexico", "Mexico, Gulf of"}, {"mexico, gulf", "Mexico, Gulf of"}, {"mount etna", "Etna, Mount"},
        {"lake geneva", "Geneva, Lake"}, {"cape horn", "Horn, Cape"}, {"salween", "Salween (Riv)"},
        {"mecklenburg-vorpommern", "Mecklenburg-Vorpomme."},
    };
    for (const Query& q : examples) {
        std::string offered;
        EXPECT_EQ(PressesUntil(q, offered), 0) << q.typed << ": first offered " << offered;
    }
}

TEST_F(WellKnownPlacesTest, DistrictsAbandonedPlacesAndLodgingsAreNotIndexed)
{
    // GeoNames records of a city district (PPLX), an abandoned place
    // (PPLQ) and a hostel filed as a locality, once in the index.
    for (const char* typed : {"new south memphis", "okanagan", "tutamandahostel"}) {
        std::string offered;
        EXPECT_LT(PressesUntil({typed, ""}, offered), 0) << typed;
        EXPECT_NE(offered.find("not found"), std::string::npos) << typed << ": " << offered;
    }
}

TEST_F(WellKnownPlacesTest, EuropeanRussiaAndEastThraceGoWithEuropeTheRestWithAsia)
{
    struct Expected {
        const char* name;
        int group;
    };
    const Expected table[] = {
        {"Moscow", 1}, {"Saint Petersburg", 1}, {"Istanbul", 1}, {"Elbrus, Mount", 1},
        {"Novosibirsk", 8}, {"Vladivostok", 8}, {"Ankara", 8}, {"Izmir", 8},
    };
    std::ifstream in(kData / "index.1ks", std::ios::binary);
    IndexFile file(std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    const IndexHeader header = ReadIndexHeader(file);
    file.SetPosition(kIndexHeaderBytes + 1);
    std::map<std::string, int> groupOf;
    for (int e = 0; e < header.letterStart[26]; ++e) {
        Place place;
        ReadPlace(file, state.nameCodes, place);
        if (place.kind != PlaceKind::CrossReference && !groupOf.count(place.name))
            groupOf[place.name] = GroupBit(state.nameCodes, place.countryCode);
    }
    for (const Expected& x : table) {
        ASSERT_TRUE(groupOf.count(Utf8ToCp437(x.name))) << x.name;
        EXPECT_EQ(groupOf[Utf8ToCp437(x.name)], x.group) << x.name;
    }
}

// The whole program, as a user at a German keyboard meets it: the
// accented name typed through the key script reaches the prompt whole.
TEST(WellKnownPlacesShot, ZurichTypedWithItsAccentIsFound)
{
    ScratchWorkDir dir("find-shot");
    for (const char* file : {"world50a.ks1", "water10D.1ks", "mountain.1ks", "cities.1ks", "index.1ks", "namecode.1ks"})
        fs::copy_file(kData / file, file);
    const std::string keys = "Enter Esc Enter Right Enter 'Z\xC3\xBCrich' Enter";
    const shot::Result run =
        shot::Run(shot::Quote(KESTRAN_SHOT_PATH) + " --text --keys " + shot::Quote(keys), fs::current_path());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Found: Z\xC3\xBCrich, Switzerland   <C>ontinue search"), std::string::npos) << run.out;
}
