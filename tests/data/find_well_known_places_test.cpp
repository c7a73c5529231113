// A person's first searches, over the committed index: well-known places
// of every kind typed the way people type them (English names, "Lake X",
// "Mount X", "Gulf of X", plain letters for accented names, accents as a
// keyboard sends them). Each query runs through the program's own Find
// prompt and is answered with C until the expected place is offered; a
// query counts as found when that takes at most five presses of C. The
// misses are listed in the test's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "places/name_code_file.h"
#include "screen/code_page_437.h"
#include "screen/keys.h"
#include "shell/place_commands.h"
#include "tests/app/shot_runner.h"
#include "tests/shell/place_commands_fixture.h"

namespace {

namespace fs = std::filesystem;
// The tests read the committed files straight from the source tree or copy them out of it; nothing
// here writes back to it. KESTRAN_SOURCE_DIR must reach the compiler as a string literal for this
// line to build.
const fs::path kData = fs::path(KESTRAN_SOURCE_DIR) / "data";
// Counts presses, not offers. The first place is offered before any press, so a limit of 5 means
// that up to six offers are looked at, those with index 0 to 5. Both the scripted answers and the
// loop over the prompts in PressesUntil are sized from it.
constexpr int kMostPresses = 5;

// One search and the answer it should get. Both strings are UTF-8 because the source file is, but
// the prompt works in code page 437, so PressesUntil converts them before typing or comparing.
struct Query {
    // Sent as one key press per byte after the conversion to code page 437. "Zürich" takes seven
    // bytes here but makes six presses, since the ü is a single byte in that code page.
    const char* typed;  // UTF-8, as a keyboard sends it
    // Must be the beginning of the offered text right after "Found: ", in the index's own spelling
    // and word order: "Etna, Mount" and not "Mount Etna", "Köln" and not "Cologne". It may itself
    // hold a comma when more of the line is needed to pin the place down, as in "Timbuktu, Mali".
    const char* found;  // how the status line names the place, up to the comma (UTF-8)
};

// clang-format off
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
// clang-format on

// The names people use, in the forms they type them, with where the
// place is: the view must be centred within `km` of it (50 for a town or
// a summit, about the feature's own size for a larger one). A country or
// a capital typed as its whole name must be the first place offered.
struct PlaceQuery {
    // Typed and matched exactly like the fields of Query; the test builds a Query from these two
    // and passes it to PressesUntil.
    const char* typed;  // UTF-8
    const char* found;  // UTF-8, up to the comma
    // Latitude and longitude in degrees, north and east positive, so Lima is -12.05, -77.04. The
    // third number is the largest great-circle distance allowed between this point and the centre
    // of the view once the place has been accepted.
    double lat, lon, km;
    // True asks for the place at the very first prompt, with no press of C. False lets it come
    // anywhere within kMostPresses.
    bool first;
};

// The text and the position check different things. "Georgia" as text would also accept a state of
// that name, because a state mark may follow the name; the centre at 42.2, 43.5 with 250 km leaves
// only the country. Where a river shares a name with a country, the "(Riv)" in the text keeps them
// apart, as with "niger" and "river niger". A new row therefore needs a radius small enough to
// shut out its namesakes.
const PlaceQuery kNamesPeopleUse[] = {
    // countries and capitals by their whole names: offered first
    {"china", "China", 35, 103, 1800, true},
    {"india", "India", 22, 79, 1200, true},
    {"niger", "Niger", 17, 9, 700, true},
    {"mexico", "Mexico", 23, -102, 1000, true},
    {"georgia", "Georgia", 42.2, 43.5, 250, true},
    {"chad", "Chad", 15, 19, 800, true},
    {"jordan", "Jordan", 31, 36.5, 250, true},
    {"peru", "Peru", -9.5, -75, 900, true},
    {"mali", "Mali", 17, -3, 900, true},
    {"oman", "Oman", 21, 57, 500, true},
    {"iran", "Iran", 32.5, 54, 1000, true},
    {"cuba", "Cuba", 21.8, -79, 500, true},
    {"paris", "Paris", 48.86, 2.35, 50, true},
    {"london", "London", 51.51, -0.13, 50, true},
    {"lima", "Lima", -12.05, -77.04, 50, true},
    {"rome", "Rome", 41.9, 12.5, 50, true},
    {"madrid", "Madrid", 40.42, -3.7, 50, true},
    {"cairo", "Cairo", 30.04, 31.24, 50, true},
    {"berlin", "Berlin", 52.52, 13.4, 50, true},
    {"moscow", "Moscow", 55.75, 37.62, 50, true},
    {"delhi", "New Delhi", 28.61, 77.21, 50, false},
    {"kingston", "Kingston", 17.99, -76.79, 50, true},
    {"victoria", "Victoria", -4.62, 55.45, 50, true},
    {"georgetown", "Georgetown", 6.8, -58.16, 50, true},
    {"santiago", "Santiago", -33.45, -70.65, 50, true},
    {"panama", "Panama", 8.6, -80, 400, true},
    {"brasilia", "Brasília", -15.78, -47.93, 50, true},
    {"bogota", "Bogotá", 4.6, -74.08, 50, true},
    {"ottawa", "Ottawa", 45.42, -75.7, 50, true},
    {"canberra", "Canberra", -35.28, 149.13, 50, true},
    // initialisms and short forms
    {"uk", "United Kingdom", 54, -2.5, 600, true},
    {"uae", "United Arab Emirates", 24, 54, 300, true},
    {"usa", "United States", 39, -98, 2500, true},
    {"us", "United States", 39, -98, 2500, true},
    {"drc", "Democratic Republic of the Congo", -2.9, 23.6, 1200, true},
    {"dr congo", "Democratic Republic of the Congo", -2.9, 23.6, 1200, true},
    {"car", "Central African Republic", 6.6, 20.9, 600, true},
    {"png", "Papua New Guinea", -6.5, 145, 700, true},
    {"nyc", "New York City", 40.71, -74.01, 50, false},
    {"la", "Los Angeles", 34.05, -118.24, 50, false},
    {"dc", "Washington, D.C.", 38.9, -77.04, 50, false},
    {"sf", "San Francisco", 37.77, -122.42, 50, false},
    {"philly", "Philadelphia", 39.95, -75.17, 50, false},
    {"vegas", "Las Vegas", 36.17, -115.14, 50, false},
    {"kl", "Kuala Lumpur", 3.14, 101.69, 50, false},
    {"hcmc", "Ho Chi Minh City", 10.82, 106.63, 50, false},
    {"cdmx", "Mexico City", 19.43, -99.13, 50, false},
    {"rio", "Rio de Janeiro", -22.91, -43.17, 50, false},
    {"joburg", "Johannesburg", -26.2, 28.04, 50, false},
    {"jo'burg", "Johannesburg", -26.2, 28.04, 50, false},
    {"korea", "South Korea", 36.5, 127.8, 300, false},
    {"bosnia", "Bosnia and Herzegovina", 44.2, 17.8, 200, false},
    {"macedonia", "North Macedonia", 41.6, 21.7, 120, false},
    {"the netherlands", "Netherlands", 52.2, 5.5, 200, false},
    {"the gambia", "Gambia", 13.45, -15.4, 200, false},
    {"vatican", "Vatican City", 41.9, 12.45, 50, false},
    {"timor-leste", "East Timor", -8.8, 125.7, 150, false},
    {"viet nam", "Vietnam", 16, 106, 800, false},
    {"russian federation", "Russia", 61, 90, 3000, false},
    {"united states of america", "United States", 39, -98, 2500, false},
    {"great britain", "Great Britain", 54, -2.5, 500, false},
    {"new york state", "New York", 43, -75.5, 300, false},
    {"washington state", "Washington", 47.4, -120.5, 300, false},
    {"newcastle", "Newcastle upon Tyne", 54.98, -1.61, 50, false},
    {"trinidad & tobago", "Trinidad and Tobago", 10.45, -61.3, 120, false},
    {"st lucia", "Saint Lucia", 13.9, -60.97, 50, false},
    {"antigua", "Antigua and Barbuda", 17.1, -61.8, 80, false},
    // older names
    {"rhodesia", "Zimbabwe", -19, 29.8, 500, false},
    {"abyssinia", "Ethiopia", 9, 39.5, 700, false},
    {"formosa", "Taiwan", 23.7, 121, 250, false},
    {"dahomey", "Benin", 9.5, 2.3, 400, false},
    {"upper volta", "Burkina Faso", 12.3, -1.6, 400, false},
    {"kampuchea", "Cambodia", 12.5, 105, 300, false},
    {"bechuanaland", "Botswana", -22.3, 24.7, 500, false},
    {"nyasaland", "Malawi", -13.2, 34.3, 400, false},
    {"persia", "Iran", 32.5, 54, 1000, false},
    {"siam", "Thailand", 15, 101, 600, false},
    {"ceylon", "Sri Lanka", 7.8, 80.7, 200, false},
    {"burma", "Myanmar", 20, 96, 700, false},
    {"bombay", "Mumbai", 19.08, 72.88, 50, false},
    {"calcutta", "Kolkata", 22.57, 88.36, 50, false},
    {"madras", "Chennai", 13.08, 80.27, 50, false},
    {"peking", "Beijing", 39.9, 116.4, 50, false},
    {"canton", "Guangzhou", 23.13, 113.26, 50, false},
    {"leningrad", "Saint Petersburg", 59.94, 30.31, 50, false},
    {"constantinople", "Istanbul", 41.01, 28.98, 50, false},
    {"rangoon", "Yangon", 16.87, 96.2, 50, false},
    {"saigon", "Ho Chi Minh City", 10.82, 106.63, 50, false},
    {"stalingrad", "Volgograd", 48.71, 44.51, 50, false},
    // Saint, Mount, Fort as people type them, and punctuation left out
    {"st louis", "St. Louis", 38.63, -90.2, 50, false},
    {"saint louis", "St. Louis", 38.63, -90.2, 50, false},
    {"st. louis", "St. Louis", 38.63, -90.2, 50, false},
    {"st petersburg", "Saint Petersburg", 59.94, 30.31, 50, false},
    {"saint petersburg", "Saint Petersburg", 59.94, 30.31, 50, false},
    {"st paul", "Saint Paul", 44.95, -93.09, 50, false},
    {"st johns", "St. John's", 47.56, -52.71, 50, false},
    {"saint john's", "St. John's", 47.56, -52.71, 50, false},
    {"ft worth", "Fort Worth", 32.75, -97.33, 50, false},
    {"fort worth", "Fort Worth", 32.75, -97.33, 50, false},
    {"ft lauderdale", "Fort Lauderdale", 26.12, -80.14, 50, false},
    {"ft wayne", "Fort Wayne", 41.08, -85.14, 50, false},
    {"mt everest", "Everest, Mount", 27.99, 86.93, 50, false},
    {"mount everest", "Everest, Mount", 27.99, 86.93, 50, false},
    {"everest", "Everest, Mount", 27.99, 86.93, 50, false},
    {"mt st helens", "Saint Helens, Mount", 46.2, -122.19, 50, false},
    {"mount st. helens", "Saint Helens, Mount", 46.2, -122.19, 50, false},
    {"mt fuji", "Fuji, Mount", 35.36, 138.73, 50, false},
    {"mt kilimanjaro", "Kilimanjaro", -3.07, 37.35, 50, false},
    {"mount kilimanjaro", "Kilimanjaro", -3.07, 37.35, 50, false},
    {"mt etna", "Etna, Mount", 37.75, 14.99, 50, false},
    {"mt olympus", "Olympus, Mount", 40.09, 22.36, 50, false},
    {"mt rainier", "Rainier, Mount", 46.85, -121.76, 50, false},
    {"mt kenya", "Kenya, Mount", -0.15, 37.31, 50, false},
    {"mt mckinley", "Denali", 63.07, -151, 50, false},
    {"mt blanc", "Mont Blanc", 45.83, 6.86, 50, false},
    {"mt rushmore", "Mount Rushmore", 43.88, -103.46, 50, false},
    {"washington dc", "Washington, D.C.", 38.9, -77.04, 50, false},
    {"washington d.c.", "Washington, D.C.", 38.9, -77.04, 50, false},
    {"xian", "Xi'an", 34.26, 108.93, 50, false},
    {"xi an", "Xi'an", 34.26, 108.93, 50, false},
    {"rub al khali", "Rub' al Khali", 20, 51, 700, false},
    {"cote divoire", "Ivory Coast", 7.5, -5.5, 400, false},
    {"n'djamena", "N'Djamena", 12.11, 15.04, 50, false},
    {"ndjamena", "N'Djamena", 12.11, 15.04, 50, false},
    {"issyk kul", "Issyk-Kul", 42.4, 77.3, 100, false},
    {"winston salem", "Winston-Salem", 36.1, -80.24, 50, false},
    // accents typed where the index has none, and left out where it has them
    {"Curaçao", "Curacao", 12.2, -69, 60, false},
    {"curacao", "Curacao", 12.2, -69, 60, false},
    {"Cádiz", "Cádiz", 36.53, -6.29, 50, false},
    {"cadiz", "Cádiz", 36.53, -6.29, 50, false},
    {"Ciudad de México", "Mexico City", 19.43, -99.13, 50, false},
    {"México", "Mexico", 23, -102, 1000, true},
    {"Perú", "Peru", -9.5, -75, 900, true},
    {"Panamá", "Panama", 8.6, -80, 400, true},
    {"Québec", "Québec", 52, -72, 900, false},
    {"quebec city", "Québec, Canada", 46.81, -71.21, 50, false},
    {"Bogotá", "Bogotá", 4.6, -74.08, 50, true},
    {"Brasília", "Brasília", -15.78, -47.93, 50, true},
    {"São Paulo", "São Paulo", -23.55, -46.63, 50, false},
    {"malaga", "Málaga", 36.72, -4.42, 50, false},
    {"cordoba", "Córdoba", -31.41, -64.18, 400, false},
    {"medellin", "Medellín", 6.25, -75.56, 50, false},
    {"Düsseldorf", "Düsseldorf", 51.22, 6.78, 50, false},
    {"dusseldorf", "Düsseldorf", 51.22, 6.78, 50, false},
    {"Zürich", "Zürich", 47.37, 8.54, 50, false},
    {"Köln", "Köln", 50.94, 6.96, 50, false},
    {"Montréal", "Montréal", 45.5, -73.57, 50, false},
    {"Reykjavík", "Reykjavík", 64.14, -21.9, 50, true},
    {"Asunción", "Asunción", -25.29, -57.65, 50, true},
    {"asuncion", "Asunción", -25.29, -57.65, 50, true},
    {"Yaoundé", "Yaoundé", 3.87, 11.52, 50, true},
    {"yaounde", "Yaoundé", 3.87, 11.52, 50, true},
    {"lome", "Lomé", 6.13, 1.22, 50, true},
    {"san jose", "San José", 9.93, -84.08, 50, true},
    // rivers as "X river" and "river X"
    {"thames river", "Thames (Riv)", 51.5, -0.8, 200, false},
    {"river thames", "Thames (Riv)", 51.5, -0.8, 200, false},
    {"river nile", "Nile (Riv)", 22, 31.5, 3000, false},
    {"nile river", "Nile (Riv)", 22, 31.5, 3000, false},
    {"amazon river", "Amazon (Riv)", -3.3, -60, 3000, false},
    {"river amazon", "Amazon (Riv)", -3.3, -60, 3000, false},
    {"mississippi river", "Mississippi (Riv)", 35, -90.1, 1800, false},
    {"river seine", "Seine (Riv)", 48.9, 2, 400, false},
    {"river rhine", "Rhine (Riv)", 50, 7.6, 600, false},
    {"danube river", "Danube (Riv)", 45.5, 20, 1400, false},
    {"river volga", "Volga (Riv)", 53, 48, 1800, false},
    {"yangtze river", "Yangtze (Riv)", 30.5, 112, 3000, false},
    {"yellow river", "Yellow River (Riv)", 36, 110.5, 2500, false},
    {"congo river", "Congo (Riv)", 0, 20, 2300, false},
    {"river niger", "Niger (Riv)", 14, -4, 2100, false},
    {"zambezi river", "Zambezi (Riv)", -16, 28, 1300, false},
    {"ganges river", "Ganges (Riv)", 25.5, 83, 1200, false},
    {"river jordan", "Jordan (Riv)", 32, 35.55, 200, false},
    {"loire", "Loire (Riv)", 47.4, 0.7, 500, false},
    {"amur", "Amur (Riv)", 50, 127, 1400, false},
    {"limpopo", "Limpopo (Riv)", -22.5, 30, 900, false},
    {"colorado river", "Colorado (Riv)", 36, -112, 1200, false},
    {"rio grande", "Rio Grande", 29.5, -104, 1500, false},
    {"river shannon", "Shannon (Riv)", 53, -8.2, 200, false},
    // ranges, deserts, island groups in their short and plural forms
    {"rockies", "Rocky Mountains", 44, -110, 1500, false},
    {"himalayas", "Himalaya", 29, 84, 1200, false},
    {"urals", "Ural Mountains", 60, 59, 1200, false},
    {"appalachian mountains", "Appalachians", 38, -80, 1000, false},
    {"carpathian mountains", "Carpathians", 47.5, 24, 700, false},
    {"atlas", "Atlas Mountains", 31.5, -6, 800, false},
    {"sahara desert", "Sahara", 23, 13, 2500, false},
    {"gobi", "Gobi Desert", 43, 105, 900, false},
    {"atacama", "Atacama Desert", -24, -69.5, 600, false},
    {"kalahari", "Kalahari Desert", -23, 22, 800, false},
    {"namib", "Namib Desert", -24, 15.2, 700, false},
    {"mojave", "Mojave Desert", 35, -116, 300, false},
    {"canaries", "Canary Islands", 28.3, -16, 300, false},
    {"falklands", "Falkland Islands", -51.8, -59.5, 200, false},
    {"malvinas", "Falkland Islands", -51.8, -59.5, 200, false},
    {"hawaiian islands", "Hawaii", 19.6, -155.5, 500, false},
    {"orkney", "Orkney Islands", 59, -3, 60, false},
    {"shetland", "Shetland Islands", 60.35, -1.25, 80, false},
    {"isle of skye", "Skye", 57.3, -6.2, 60, false},
    {"isle of wight", "Isle of Wight", 50.68, -1.3, 30, false},
    {"sinai", "Sinai Peninsula", 29.5, 33.8, 300, false},
    {"yucatan", "Yucatan Peninsula", 19.5, -89, 400, false},
    {"hebrides", "Hebrides", 57.5, -7, 200, false},
    {"western isles", "Outer Hebrides", 57.8, -7, 150, false},
    {"aleutians", "Aleutian Islands", 52, -175, 1500, false},
    {"florida keys", "Florida Keys", 24.7, -81.3, 150, false},
    {"cyclades", "Cyclades", 37, 25.2, 150, false},
    {"dodecanese", "Dodecanese", 36.4, 27.8, 200, false},
    {"ionian islands", "Ionian Islands", 38.5, 20.5, 200, false},
    {"lofoten", "Lofoten", 68.2, 14, 100, false},
    {"ryukyu islands", "Ryukyu Islands", 26.3, 127.8, 600, false},
    {"isles of scilly", "Isles of Scilly", 49.93, -6.32, 30, false},
    {"marquesas", "Marquesas Islands", -9, -139.5, 300, false},
    {"society islands", "Society Islands", -17, -150.5, 300, false},
    {"bismarck archipelago", "Bismarck Archipelago", -4, 151, 600, false},
    {"moluccas", "Maluku", -3.2, 129, 700, false},
    {"spice islands", "Maluku", -3.2, 129, 700, false},
    {"aeolian islands", "Aeolian Islands", 38.55, 14.9, 60, false},
    // bays and straits
    {"tokyo bay", "Tokyo Bay", 35.45, 139.8, 50, false},
    {"san francisco bay", "San Francisco Bay", 37.7, -122.25, 50, false},
    {"guanabara bay", "Guanabara Bay", -22.8, -43.15, 50, false},
    {"bay of naples", "Naples, Bay of", 40.75, 14.2, 50, false},
    {"monterey bay", "Monterey Bay", 36.8, -121.95, 50, false},
    {"ha long bay", "Ha Long Bay", 20.91, 107.18, 50, false},
    {"halong bay", "Ha Long Bay", 20.91, 107.18, 50, false},
    {"manila bay", "Manila Bay", 14.5, 120.75, 50, false},
    {"tampa bay", "Tampa Bay", 27.75, -82.6, 50, false},
    {"bay of kotor", "Kotor, Bay of", 42.46, 18.7, 30, false},
    {"strait of messina", "Messina, Strait of", 38.23, 15.63, 30, false},
    {"cook strait", "Cook Strait", -41.2, 174.5, 60, false},
    {"torres strait", "Torres Strait", -10.3, 142.3, 100, false},
    {"bab el mandeb", "Bab-el-Mandeb", 12.58, 43.33, 50, false},
    {"oresund", "Oresund", 55.7, 12.75, 50, false},
    {"denmark strait", "Denmark Strait", 67, -25, 300, false},
    {"florida straits", "Florida Straits", 24, -80.5, 150, false},
    {"straits of florida", "Florida Straits", 24, -80.5, 150, false},
    {"strait of juan de fuca", "Juan de Fuca, Strait of", 48.25, -123.8, 80, false},
    {"hellespont", "Dardanelles", 40.2, 26.4, 60, false},
    {"korea strait", "Korea Strait", 34.95, 129.2, 100, false},
    {"tsushima strait", "Korea Strait", 34.95, 129.2, 100, false},
    {"sunda strait", "Sunda Strait", -6, 105.8, 60, false},
    {"lombok strait", "Lombok Strait", -8.5, 115.75, 40, false},
    {"makassar strait", "Makassar Strait", -2, 118, 300, false},
    {"strait of hormuz", "Hormuz, Strait of", 26.5, 56.5, 80, false},
    {"strait of malacca", "Malacca, Strait of", 3, 100.7, 400, false},
    {"bering strait", "Bering Strait", 65.8, -169, 100, false},
    {"bass strait", "Bass Strait", -39.5, 146, 200, false},
    {"kerch strait", "Kerch Strait", 45.3, 36.55, 30, false},
    {"north channel", "North Channel", 55.2, -5.6, 60, false},
    // sights and heritage sites
    {"petra", "Petra", 30.33, 35.44, 50, false},
    {"pyramids of giza", "Pyramids of Giza", 29.98, 31.13, 50, false},
    {"giza pyramids", "Pyramids of Giza", 29.98, 31.13, 50, false},
    {"great pyramid", "Pyramids of Giza", 29.98, 31.13, 50, false},
    {"angkor wat", "Angkor Wat", 13.41, 103.87, 50, false},
    {"angkor", "Angkor Wat", 13.41, 103.87, 50, false},
    {"machu picchu", "Machu Picchu", -13.16, -72.55, 50, false},
    {"stonehenge", "Stonehenge", 51.18, -1.83, 50, false},
    {"pompeii", "Pompeii", 40.75, 14.49, 50, false},
    {"acropolis", "Acropolis", 37.97, 23.73, 50, false},
    {"taj mahal", "Taj Mahal", 27.18, 78.04, 50, false},
    {"chichen itza", "Chichen Itza", 20.68, -88.57, 50, false},
    {"great wall", "Great Wall of China", 40.35, 116.01, 50, false},
    {"colosseum", "Colosseum", 41.89, 12.49, 50, false},
    {"coliseum", "Colosseum", 41.89, 12.49, 50, false},
    {"kremlin", "Kremlin", 55.75, 37.62, 50, false},
    {"teotihuacan", "Teotihuacan", 19.69, -98.84, 50, false},
    {"persepolis", "Persepolis", 29.94, 52.89, 50, false},
    {"borobudur", "Borobudur", -7.61, 110.2, 50, false},
    {"bagan", "Bagan", 21.17, 94.86, 50, false},
    {"mont saint michel", "Mont-Saint-Michel", 48.64, -1.51, 50, false},
    {"mont st michel", "Mont-Saint-Michel", 48.64, -1.51, 50, false},
    {"tikal", "Tikal", 17.22, -89.62, 50, false},
    {"great zimbabwe", "Great Zimbabwe", -20.27, 30.93, 50, false},
    {"valley of the kings", "Valley of the Kings", 25.74, 32.6, 50, false},
    {"abu simbel", "Abu Simbel", 22.34, 31.63, 50, false},
    {"ephesus", "Ephesus", 37.94, 27.34, 50, false},
    {"terracotta army", "Terracotta Army", 34.39, 109.28, 50, false},
    {"forbidden city", "Forbidden City", 39.92, 116.4, 50, false},
    {"statue of liberty", "Statue of Liberty", 40.69, -74.05, 50, false},
    {"eiffel tower", "Eiffel Tower", 48.86, 2.29, 50, false},
    {"sydney opera house", "Sydney Opera House", -33.86, 151.22, 50, false},
    {"neuschwanstein", "Neuschwanstein", 47.56, 10.75, 50, false},
    {"sagrada familia", "Sagrada Familia", 41.4, 2.17, 50, false},
    {"leaning tower of pisa", "Leaning Tower of Pisa", 43.72, 10.4, 50, false},
    {"tower of pisa", "Leaning Tower of Pisa", 43.72, 10.4, 50, false},
    {"hagia sophia", "Hagia Sophia", 41.01, 28.98, 50, false},
    {"christ the redeemer", "Christ the Redeemer", -22.95, -43.21, 50, false},
    {"nazca lines", "Nazca Lines", -14.74, -75.13, 50, false},
    {"meteora", "Meteora", 39.72, 21.63, 50, false},
    {"knossos", "Knossos", 35.3, 25.16, 50, false},
    {"djenne", "Djenné", 13.91, -4.56, 50, false},
    {"leptis magna", "Leptis Magna", 32.64, 14.29, 50, false},
    {"sigiriya", "Sigiriya", 7.96, 80.76, 50, false},
    {"mesa verde", "Mesa Verde", 37.18, -108.49, 50, false},
    {"monte alban", "Monte Albán", 17.04, -96.77, 50, false},
    {"palenque", "Palenque", 17.48, -92.05, 50, false},
    {"copan", "Copán", 14.84, -89.14, 50, false},
    {"masada", "Masada", 31.32, 35.35, 50, false},
    {"burj khalifa", "Burj Khalifa", 25.2, 55.27, 50, false},
    {"st peter's basilica", "St. Peter's Basilica", 41.9, 12.45, 50, false},
    {"brandenburg gate", "Brandenburg Gate", 52.52, 13.38, 50, false},
    {"kruger national park", "Kruger National Park", -23.99, 31.56, 100, false},
    {"ngorongoro", "Ngorongoro Crater", -3.18, 35.59, 30, false},
    {"giant's causeway", "Giant's Causeway", 55.24, -6.51, 50, false},
    {"cliffs of moher", "Cliffs of Moher", 52.97, -9.43, 50, false},
    // regions and towns that share their name with a region
    {"timbuktu", "Timbuktu, Mali", 16.77, -3.01, 50, false},
    {"tombouctou", "Timbuktu, Mali", 16.77, -3.01, 50, false},
    {"scottish highlands", "Scottish Highlands", 57.1, -4.7, 150, false},
    {"highlands", "Scottish Highlands", 57.1, -4.7, 150, false},
    {"french riviera", "French Riviera", 43.6, 7.1, 60, false},
    {"cote d'azur", "French Riviera", 43.6, 7.1, 60, false},
    {"costa del sol", "Costa del Sol", 36.6, -4.6, 60, false},
    {"algarve", "Algarve", 37.15, -8.2, 80, false},
    {"new england", "New England", 43.5, -71.5, 400, false},
    {"midwest", "Midwest", 42, -90, 900, false},
    {"pacific northwest", "Pacific Northwest", 46.5, -121, 500, false},
    {"klondike", "Klondike", 63.9, -139, 100, false},
    {"ruhr", "Ruhr", 51.5, 7.2, 60, false},
    {"tyrol", "Tyrol", 47.2, 11.4, 100, false},
    {"levant", "Levant", 33.5, 36.5, 400, false},
    {"nubia", "Nubia", 20, 32, 400, false},
    {"cappadocia", "Cappadocia", 38.6, 34.8, 100, false},
    {"lake district", "Lake District", 54.46, -3.09, 60, false},
    {"tuscany", "Tuscany", 43.4, 11.1, 150, false},
    {"bavaria", "Bayern", 48.9, 11.4, 250, false},
    {"patagonia", "Patagonia", -45, -69, 900, false},
    {"siberia", "Siberia", 62, 100, 2500, false},
    {"transylvania", "Transylvania", 46.5, 24.5, 250, false},
    {"bohemia", "Bohemia", 49.8, 14.5, 200, false},
    // namesakes: the well-known one within the first offers, each place once
    {"frankfurt", "Frankfurt am Main", 50.11, 8.68, 50, false},
    {"new york", "New York City", 40.71, -74.01, 50, false},
    {"bali", "Bali", -8.4, 115.2, 100, false},
    {"philippines", "Philippines", 12, 122, 900, true},
    {"newcastle upon tyne", "Newcastle upon Tyne", 54.98, -1.61, 50, false},
    {"crete", "Crete", 35.2, 24.9, 150, false},
};

// Great-circle distance by the spherical law of cosines, on a sphere of radius 6371 km, with the
// arguments in degrees. One degree of longitude on the equator gives 6371 * pi / 180, about 111
// km. Longitudes need no wrapping at the date line: 179 and -179 differ by 358 degrees, whose
// cosine is that of 2 degrees, so the result is about 222 km.
double ArcKmBetween(double lat1, double lon1, double lat2, double lon2)
{
    // Turns degrees into radians, which the standard sine and cosine expect.
    constexpr double kRad = M_PI / 180;
    // The cosine of the angle between the two points as seen from the centre of the sphere: 1 for
    // the same point, 0 for a quarter of the way round, -1 for opposite points.
    const double c = std::sin(lat1 * kRad) * std::sin(lat2 * kRad) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon2 - lon1) * kRad);
    // For two points that coincide, rounding can push the cosine a hair above 1, and acos would
    // then give NaN. A NaN compares false with any limit, so the distance check in the caller
    // would pass without having measured anything. The clamp gives 0 km instead.
    return 6371 * std::acos(std::clamp(c, -1.0, 1.0));
}

// Runs searches against the committed index rather than made-up places. It calls the Find function
// directly with a scripted keyboard and reads the recorded prompts afterwards, so a test sees the
// same texts a user would be shown.
class WellKnownPlacesTest : public PlaceCommandsTest {
protected:
    // Runs before each test of the fixture, so a test starts with fresh copies of the files and a
    // freshly parsed name table, whatever the test before it left behind.
    void SetUp() override
    {
        // The base set-up has to come first: the copies below go by bare file name into whatever
        // directory is current by then, and the assignments to state must not be overwritten by
        // it.
        PlaceCommandsTest::SetUp();
        // copy_file without options throws when the target exists already, so the working
        // directory must not hold an index.1ks or names.1ks at this point.
        fs::copy_file(kData / "index.1ks", "index.1ks");
        fs::copy_file(kData / "names.1ks", "names.1ks");
        // Read in binary so that the parser gets the bytes exactly as committed, with no
        // translation of line ends on platforms that do so in text mode.
        std::ifstream in(kData / "namecode.1ks", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The parser reports failure through an empty table and a text in problem. A fatal
        // assertion inside SetUp makes GoogleTest skip the test body, and it also returns before
        // the line below would dereference an empty optional.
        NameCodeParse parsed = ParseNameCodes(text.str());
        ASSERT_TRUE(parsed.table.has_value()) << parsed.problem;
        // Needed beyond the Find prompt as well: the test on continents passes this table to
        // ReadPlace and GroupBit.
        state.nameCodes = *parsed.table;
        // The tests call the Find and index functions themselves instead of walking through the
        // menus, so the menu position those functions may look at has to be put in place by hand.
        state.menuId = MenuId::Find;
        state.menuItem = 2;
    }

    // How many presses of C it takes until the place is offered; -1 when it
    // is not offered within kMostPresses, with what was offered instead.
    int PressesUntil(const Query& q, std::string& offered)
    {
        // The loops over the tables run hundreds of searches on one state and one backend. Text
        // left over from the last search must not end up in front of the new one.
        state.editText.clear();
        // The index of a prompt in this list is taken as the number of presses of C, so prompts of
        // an earlier search would shift the count.
        backend.prompts.clear();
        // One entry per byte of code page 437, as if the keys were struck one after another,
        // rather than the whole word at once.
        for (const char c : Utf8ToCp437(q.typed)) backend.Type({std::string(1, c)});
        backend.Type({KeyEnter});
        // Six times "c", then Esc. The search is not stopped at the wanted place but run on as far
        // as the answers go, and the counting is done afterwards from the recorded prompts. The
        // place may therefore appear at index 5, after five presses, and still be seen. Using
        // assign also throws away answers that a shorter search before this one did not use up.
        backend.answers.assign(kMostPresses + 1, "c");
        // Ends a search that still has places to offer after the last "c", so that the prompt is
        // not left waiting without an answer.
        backend.answers.push_back(KeyEsc);
        // The result is ignored on purpose: the script ends with Esc and not with an acceptance,
        // and only the prompts matter here.
        FindPlaceAndCentre(state);
        // Converted because the recorded prompts are in code page 437; comparing the UTF-8 text
        // would fail for names with accents.
        const std::string wanted = "Found: " + Utf8ToCp437(q.found);
        // Prompt i is what the user sees after i presses of C. The bound lets i reach kMostPresses
        // itself and leaves out the prompt that follows the sixth "c". A search that ran dry
        // sooner has fewer prompts, hence the first condition.
        for (size_t i = 0; i < backend.prompts.size() && i <= size_t(kMostPresses); ++i) {
            const std::string& p = backend.prompts[i];
            // The name may end in the country or state mark.
            const size_t end = wanted.size();
            // The byte right behind the name. When the prompt ends there, a comma stands in and
            // the name counts as complete. The cast keeps bytes above 127 from turning negative
            // where char is signed, which would spoil the comparison with the marks.
            const auto after = static_cast<unsigned char>(p.size() > end ? p[end] : ',');
            // Stops a longer name from passing for a shorter one: for "Niger" the prompt "Found:
            // Nigeria" agrees over the whole wanted text, but the next byte is an i. A space is
            // accepted, which is why "Great Wall" in the README examples may be answered by "Great
            // Wall of China".
            const bool whole = after == ',' || after == ' ' || after == kCountryMark || after == kStateMark;
            // A prompt shorter than the wanted text simply compares unequal, so no length check is
            // needed. Returning at the first match gives the smallest number of presses.
            if (p.compare(0, end, wanted) == 0 && whole) return int(i);
        }
        // Reached only on a miss; on a hit the caller's string is left as it was. The first prompt
        // tells most about what went wrong, and it is turned back into UTF-8 for the test output.
        offered = backend.prompts.empty() ? "nothing" : Cp437ToUtf8(backend.prompts.front());
        return -1;
    }
};

}  // namespace

// Allows a small share of misses, unlike the test on the names people use below, and checks only
// the offered text, not where the view ends up.
TEST_F(WellKnownPlacesTest, NineteenOfTwentyAreOfferedWithinFivePressesOfC)
{
    const int total = int(std::size(kQueries));
    // Keeps the percentage below meaningful: the share cannot be met by cutting the difficult rows
    // until only a short table is left.
    ASSERT_GE(total, 150);
    int found = 0;
    std::vector<std::string> misses;
    for (const Query& q : kQueries) {
        std::string offered;
        // Zero is a hit too, meaning the place was offered at once; only -1 is a miss.
        if (PressesUntil(q, offered) >= 0)
            ++found;
        else
            misses.push_back(std::string(q.typed) + " (wanted " + q.found + "; first offered: " + offered + ")");
    }
    // Printed when the test passes as well, so the misses within the allowance stay visible.
    std::cout << found << " of " << total << " well-known places found within " << kMostPresses << " presses of C\n";
    for (const std::string& m : misses) std::cout << "  not found: " << m << "\n";
    // Compares whole numbers to avoid rounding a percentage. With 150 queries the right side is
    // 14250, so 143 found are enough (14300) and 142 are not (14200), which leaves room for seven
    // misses.
    EXPECT_GE(found * 100, total * 95) << misses.size() << " misses";
}

// Each row is searched twice: first to count the presses and collect the offers, then again to
// accept the place and measure where the view went. Problems are gathered as texts and reported
// together after the loop, so one run shows the whole list.
TEST_F(WellKnownPlacesTest, NamesPeopleUseAreOfferedWithinFivePressesAndCentredOnThePlace)
{
    // Guards against the table being cut down, since this test passes trivially for rows that are
    // no longer there.
    ASSERT_GE(std::size(kNamesPeopleUse), 250u);
    std::vector<std::string> misses;
    for (const PlaceQuery& q : kNamesPeopleUse) {
        std::string offered;
        const int presses = PressesUntil({q.typed, q.found}, offered);
        const std::string what = std::string(q.typed) + " (wanted " + q.found + "): ";
        // Checks that a place is not offered twice in one search. The search runs on past the
        // wanted place, so later offers are covered too. The set belongs to a single query; the
        // same place may of course turn up for another one.
        std::set<std::string> seen;
        // Only prompts that begin with "Found" are offers; others are passed over before the
        // insertion. The whole line is compared, so namesakes pass as long as their lines differ,
        // for example in the country behind the name.
        for (const std::string& p : backend.prompts)
            if (p.rfind("Found", 0) == 0 && !seen.insert(p).second) misses.push_back(what + "offered twice: " + p);
        // Without an offer there is nothing to accept, so the second search and the distance check
        // are skipped for this row.
        if (presses < 0) {
            misses.push_back(what + "first offered " + offered);
            continue;
        }
        // A later offer is a failure for these rows even within the five presses; the message
        // names the place that took the first position.
        if (q.first && presses > 0) misses.push_back(what + "offered after " + Cp437ToUtf8(backend.prompts[0]));
        // Again, accepting it this time.
        state.editText.clear();
        // The prompts of the first search have been evaluated by now, so they can go. Text and key
        // script have to be set up anew because the first search was run with them.
        backend.prompts.clear();
        for (const char c : Utf8ToCp437(q.typed)) backend.Type({std::string(1, c)});
        backend.Type({KeyEnter});
        // Retraces the first search up to the wanted offer and takes it there: for presses equal
        // to 2 the answers are "c", "c", Enter, and for 0 just Enter. This relies on the same text
        // giving the same offers in the same order.
        backend.answers.assign(size_t(presses), "c");
        backend.answers.push_back(KeyEnter);
        // Fatal because the view read on the next line only says something about this place if the
        // search ended in an acceptance; otherwise it would still show an earlier one.
        ASSERT_TRUE(FindPlaceAndCentre(state)) << q.typed;
        const double km = ArcKmBetween(q.lat, q.lon, state.scene.view.centreLat, state.scene.view.centreLon);
        // The comparison uses the full value and only the message is cut to whole kilometres, so a
        // distance of 50.7 with a limit of 50 fails and is reported as 50 km.
        if (km > q.km) misses.push_back(what + "centred " + std::to_string(int(km)) + " km away");
    }
    for (const std::string& m : misses) ADD_FAILURE() << m;
}

TEST_F(WellKnownPlacesTest, TheBeginningOfANameOffersTheBestKnownPlacesFirst)
{
    std::string offered;
    EXPECT_LE(PressesUntil({"par", "Paris"}, offered), 3) << offered;
    // A country typed as its whole name must come at the first prompt, before longer names that
    // merely begin with the same letters.
    EXPECT_EQ(PressesUntil({"china", "China"}, offered), 0) << offered;
    EXPECT_LE(PressesUntil({"lond", "London"}, offered), 3) << offered;
}

// Every page of the committed index as the browser shows it: no name
// twice on a page, so that a reader can tell every entry apart.
TEST_F(WellKnownPlacesTest, TheBrowserShowsEveryNameOfAPageOnce)
{
    state.store.map.featureLevels = 31;
    // Pages are numbered from 1, and the last one is included.
    for (int page = 1; page <= kIndexPages; ++page) {
        // The page number goes in as single digits followed by Enter, so page 12 becomes "1", "2",
        // Enter. Clearing first keeps keys of the page before out of the number.
        backend.keys.clear();
        for (const char c : std::to_string(page)) backend.keys.emplace_back(1, c);
        backend.keys.push_back(KeyEnter);
        // No key that leaves the browser is scripted. Once the keys are used up the call is
        // expected to end with a runtime_error instead of waiting for input, and the page it had
        // drawn is then read from the screen. The limit is set again for each page.
        backend.idlePollLimit = 1;
        EXPECT_THROW(ChooseFromIndex(state), std::runtime_error);
        std::set<std::string> shown;
        // 22 rows of four columns, at most 88 names on a page.
        for (int row = 2; row <= 23; ++row)
            for (int column = 0; column < 4; ++column) {
                // The columns begin at 3, 23, 43 and 63, and 17 characters are taken from each,
                // which leaves three of the 20 unread. The name is compared as it stands on the
                // screen, so two different places whose visible text is the same count as a
                // repeat: a reader could not tell them apart.
                std::string name = RowFrom(row, 20 * column + 3, 17);
                // Cuts off the padding. In an empty cell find_last_not_of returns npos, npos + 1
                // wraps to 0, and the erase empties the string, so the next line skips the cell.
                name.erase(name.find_last_not_of(' ') + 1);
                if (!name.empty() && !shown.insert(name).second)
                    ADD_FAILURE() << "page " << page << ": " << Cp437ToUtf8(name) << " twice";
            }
    }
}

// Every example of "What to type at Find" in README.md: the place it
// names is the first one offered.
TEST_F(WellKnownPlacesTest, TheReadmeExamplesAreFound)
{
    // clang-format off
    const Query examples[] = {
        {"par", "Paraguay"}, {"china", "China"}, {"loire", "Loire (Riv)"}, {"koln", "Köln"},
        {"cologne", "Köln"}, {"munich", "Munich"}, {"munchen", "Munich"}, {"bavaria", "Bayern"},
        {"bayern", "Bayern"}, {"bombay", "Mumbai"}, {"peking", "Beijing"}, {"burma", "Myanmar"},
        {"uk", "United Kingdom"}, {"uae", "United Arab Emirates"}, {"drc", "Democratic Republic of the Congo"}, {"nyc", "New York City"},
        {"la", "Los Angeles"}, {"rockies", "Rocky Mountains"}, {"himalayas", "Himalaya"}, {"gobi", "Gobi Desert"},
        {"wight", "Isle of Wight"}, {"ohio state", "Ohio"}, {"petra", "Petra"}, {"machu picchu", "Machu Picchu"},
        {"great wall", "Great Wall"}, {"timbuktu", "Timbuktu"}, {"french riviera", "French Riviera"},
        {"zurich", "Zürich"}, {"Zürich", "Zürich"}, {"Curaçao", "Curacao"}, {"st johns", "Saint John's"},
        {"washington dc", "Washington, D.C."}, {"xian", "Xi'an"}, {"mt st helens", "Saint Helens, Mount"},
        {"ft worth", "Fort Worth"}, {"gulf of mexico", "Mexico, Gulf of"}, {"mexico gulf", "Mexico, Gulf of"},
        {"mount etna", "Etna, Mount"}, {"mt etna", "Etna, Mount"}, {"etna", "Etna, Mount"},
        {"lake geneva", "Geneva, Lake"}, {"cape horn", "Horn, Cape"}, {"nile", "Nile (Riv)"},
        {"nile river", "Nile (Riv)"}, {"river nile", "Nile (Riv)"},
        {"mecklenburg-vorpommern", "Mecklenburg-Vorpomme."},
    };
    // clang-format on
    for (const Query& q : examples) {
        // Declared inside the loop because PressesUntil leaves it alone on a hit; text from an
        // earlier query would otherwise linger in a later message.
        std::string offered;
        // Stricter than the tables above: zero means the first prompt, so a place that needs even
        // one press of C fails, as does one that is not offered.
        EXPECT_EQ(PressesUntil(q, offered), 0) << q.typed << ": first offered " << offered;
    }
}

// Guards the contents of the committed index rather than the search itself: if such records came
// back with a rebuilt index, their names would be found again.
TEST_F(WellKnownPlacesTest, DistrictsAbandonedPlacesAndLodgingsAreNotIndexed)
{
    // GeoNames records of a city district (PPLX), an abandoned place
    // (PPLQ) and a hostel filed as a locality, once in the index.
    for (const char* typed : {"new south memphis", "okanagan", "tutamandahostel"}) {
        std::string offered;
        EXPECT_LT(PressesUntil({typed, ""}, offered), 0) << typed;
        // The string holds the first prompt of the search, so this asks for the not-found message
        // straight away, not for an offer of some other place.
        EXPECT_NE(offered.find("not found"), std::string::npos) << typed << ": " << offered;
    }
}

// Reads the index records directly instead of searching, because the group is not part of what the
// Find prompt shows.
TEST_F(WellKnownPlacesTest, EuropeanRussiaAndEastThraceGoWithEuropeTheRestWithAsia)
{
    // A name as the index spells it, in UTF-8, with the value GroupBit should return for it.
    struct Expected {
        const char* name;
        int group;
    };
    // Going by the name of the test, 1 stands for Europe and 8 for Asia. The pairs are chosen
    // across the dividing line within one country: Moscow against Novosibirsk, Istanbul against
    // Ankara.
    const Expected table[] = {
        {"Moscow", 1},      {"Saint Petersburg", 1}, {"Istanbul", 1}, {"Elbrus, Mount", 1},
        {"Novosibirsk", 8}, {"Vladivostok", 8},      {"Ankara", 8},   {"Izmir", 8},
    };
    std::ifstream in(kData / "index.1ks", std::ios::binary);
    // Although written with braces, this uses the vector's range constructor, because stream
    // iterators do not convert to bytes. The whole file is held in memory and the stream is not
    // needed afterwards.
    IndexFile file(std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    // Has to be read before the loop, which takes its number of records from the header.
    const IndexHeader header = ReadIndexHeader(file);
    // Goes to the first place record explicitly, so the loop does not depend on where reading the
    // header left the position.
    file.SetPosition(kIndexHeaderBytes + 1);
    // Keyed by names as the file holds them, in code page 437; the lookups below convert the
    // expected names to match.
    std::map<std::string, int> groupOf;
    // Takes the entry behind those with index 0 to 25 as the number of records. They are read one
    // after another with no repositioning, so ReadPlace must also be called for records that are
    // then ignored, or the next one would be read from the wrong spot.
    for (int e = 0; e < header.letterStart[26]; ++e) {
        Place place;
        ReadPlace(file, state.nameCodes, place);
        // Cross-references are skipped because they only point to a place under another name.
        // Among namesakes the first record in the file decides, and later ones do not overwrite
        // it. GroupBit is given only the table and the country code, so Moscow and Novosibirsk can
        // differ only if their records carry different codes.
        if (place.kind != PlaceKind::CrossReference && !groupOf.count(place.name))
            groupOf[place.name] = GroupBit(state.nameCodes, place.countryCode);
    }
    for (const Expected& x : table) {
        // Checked before the lookup because operator[] would quietly add a missing name with group
        // 0, and the failure would then look like a wrong group instead of an absent place.
        ASSERT_TRUE(groupOf.count(Utf8ToCp437(x.name))) << x.name;
        EXPECT_EQ(groupOf[Utf8ToCp437(x.name)], x.group) << x.name;
    }
}

// The whole program, as a user at a German keyboard meets it: the
// accented name typed through the key script reaches the prompt whole.
TEST(WellKnownPlacesShot, ZurichTypedWithItsAccentIsFound)
{
    // Comes before the copies, which go by bare file name into the current directory; that same
    // directory is handed to the program as the place to run in.
    ScratchWorkDir dir("find-shot");
    for (const char* file :
         {"world50a.ks1", "water10D.1ks", "mountain.1ks", "cities.1ks", "index.1ks", "names.1ks", "namecode.1ks"})
        fs::copy_file(kData / file, file);
    // The part in single quotes is text to type, the bare words are named keys. The escapes are
    // the two UTF-8 bytes of ü. A hex escape runs on over any hex digits that follow, which is
    // harmless here because the next letter is r.
    const std::string keys = "Enter Esc Enter Right Enter 'Z\xC3\xBCrich' Enter";
    // The key script contains spaces and single quotes, so it must be quoted to arrive as a single
    // argument; the path of the program is quoted for the same reason.
    const shot::Result run =
        shot::Run(shot::Quote(KESTRAN_SHOT_PATH) + " --text --keys " + shot::Quote(keys), fs::current_path());
    // Not fatal, so that after a bad exit status the next check still runs and prints the
    // program's output.
    EXPECT_EQ(run.status, 0);
    // The text output is UTF-8, unlike the prompts recorded by the fixture, so the name is
    // compared without conversion. Finding the complete line with its country shows that the ü
    // passed through the key script and the prompt as one character.
    EXPECT_NE(run.out.find("Found: Z\xC3\xBCrich, Switzerland   <C>ontinue search"), std::string::npos) << run.out;
}
