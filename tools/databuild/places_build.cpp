#include "tools/databuild/places_build.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "mapdata/mark_files.h"
#include "places/index_writer.h"
#include "places/name_code_file.h"
#include "places/name_codes.h"
#include "places/name_forms.h"
#include "places/name_table.h"
#include "places/place_index.h"
#include "tools/databuild/cp437.h"
#include "tools/databuild/place_references.h"

namespace {

// The region number is the position in the table below, and code further down relies on two of
// them: region 0 must stay Europe, which takes in the European parts, and the last must stay the
// one with Antarctica, which takes marks south of 60 S that have no country.
constexpr int kRegions = 5;
// The parent names each region's group begins with, in the order given.
const std::vector<std::vector<std::string>> kRegionParents = {
    {"Europe"}, {"North America", "South America"}, {"Africa"}, {"Asia"}, {"Oceania", "Antarctica"}};

// Splits at the separator and keeps empty fields, since the callers check the field count.
std::vector<std::string> SplitTabs(const std::string& line, char separator = '\t')
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) out.push_back(field);
    // getline reports no field after a final separator: "a,b," split at commas would give two
    // fields. The empty one is added here so that the count is three.
    if (!line.empty() && line.back() == separator) out.push_back("");
    return out;
}

// CSV with optional double quotes around fields.
std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// An empty cell counts as 0. Text that does not begin with a number makes stoll throw, and so does
// a value out of range.
int64_t Int(const std::string& s) { return s.empty() ? 0 : std::stoll(s); }
double Real(const std::string& s) { return s.empty() ? 0 : std::stod(s); }

// The rows of one of our CSV tables, without comments and the header line.
std::vector<std::vector<std::string>> CsvRows(const std::string& path, size_t columns)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The first line that is neither empty nor a comment is the header, whatever it holds.
        // exchange returns true for that line alone.
        if (std::exchange(header, false)) continue;
        rows.push_back(SplitCsv(line));
        // An exact count catches a name with an unquoted comma, which would otherwise shift the
        // later columns.
        if (rows.back().size() != columns)
            throw std::runtime_error(path + ": " + std::to_string(columns) + " columns expected: " + line);
    }
    return rows;
}

// The tab-separated rows of a source table with at least `fields` fields;
// shorter lines are passed over.
std::vector<std::vector<std::string>> TabRows(const std::string& path, size_t fields)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        auto f = SplitTabs(line);
        if (f.size() >= fields) rows.push_back(std::move(f));
    }
    return rows;
}

// Countries on two continents. Their places inside the box go with
// Europe, under a second entry of the country's name in the Europe group,
// so that the Europe map shows them; the box is the part of the country
// the Europe map covers (its box ends at 50 E; see tools/build-data).
struct EuropeanPart {
    // The code as the country table has it; EuropeanPartOf compares it exactly.
    const char* iso;
    double south, north, west, east;
};
constexpr EuropeanPart kEuropeanParts[] = {
    {"RU", 33, 73, -32, 50},         // European Russia west of 50 E
    {"TR", 40.4, 42.2, 25.6, 29.1},  // East Thrace, Istanbul on the European shore
};

// Returns a pointer into the constant table, or null for a country without a European part, which
// is the usual case.
const EuropeanPart* EuropeanPartOf(const std::string& iso)
{
    for (const EuropeanPart& p : kEuropeanParts)
        if (iso == p.iso) return &p;
    return nullptr;
}

bool Inside(const EuropeanPart& part, GeoLatLon p)
{
    return p.lat >= part.south && p.lat <= part.north && p.lon >= part.west && p.lon <= part.east;
}

// GeoNames files a few lodgings as localities (PPLL).
bool IsLodgingName(const std::string& name)
{
    std::string lower;
    // tolower is undefined for negative values, which the bytes of accented UTF-8 letters can be
    // where char is signed; hence the cast. The words searched for are plain ASCII, so those bytes
    // do not matter to the result.
    for (char c : name) lower += char(std::tolower(uint8_t(c)));
    // A word matches anywhere in the name, so one added here must not occur inside the names of
    // real towns.
    for (const char* word : {"hostel", "hotel", "lodge", "resort"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// One bit for each class, with rank tested before size: a capital of 10 million gives 128, not 8,
// and a seat of 2 million gives 64, not 4. Moving the population tests up would hide the ranks.
uint8_t CityKind(const CityRow& c)
{
    if (c.featureCode == "PPLC") return 128;
    if (c.featureCode == "PPLA") return 64;
    if (c.population >= 5000000) return 8;
    if (c.population >= 1000000) return 4;
    if (c.population >= 500000) return 2;
    return 1;
}

// Round symbols (bits 6 and 7) for volcanoes, red centre for active ones,
// the small size (kind & 3) for the lesser summits and craters.
uint8_t MountainKind(const FeatureRow& f)
{
    // An altitude of 0 stands for an empty cell (see Int), so such a summit gets the full size.
    // 3999 m is small and 4000 m is not; a depth counts by its absolute value.
    bool small = f.altitudeM != 0 && std::abs(f.altitudeM) < 4000;
    if (f.type == "active-volcano") return small ? 129 : 128;
    if (f.type == "volcano") return small ? 65 : 64;
    if (f.type == "crater") return 65;
    return small ? 1 : 0;
}

struct Country {
    CountryRow row;
    int region = -1;
    uint8_t code = 0;
    GeoLatLon position;
    bool placed = false;
};

}  // namespace

// Compares the full continent name exactly and returns -1 for one that is in no group. "South
// America" and "North America" both give 1.
int RegionOfContinent(const std::string& continent)
{
    for (int r = 0; r < kRegions; ++r)
        for (const std::string& p : kRegionParents[r])
            if (p == continent) return r;
    return -1;
}

std::vector<CountryRow> ReadCountries(const std::string& path)
{
    std::vector<CountryRow> out;
    for (const auto& f : TabRows(path, 6)) out.push_back({f[0], f[1], f[2], f[3], Int(f[4]), Int(f[5])});
    return out;
}

std::vector<CityRow> ReadCities(const std::string& path)
{
    std::vector<CityRow> out;
    for (const auto& f : TabRows(path, 7)) out.push_back({f[0], f[1], f[2], f[3], Int(f[4]), {Real(f[5]), Real(f[6])}});
    return out;
}

// Columns: type,name,prefix,lat,lon,altitude_m,area_km2,length_km,mag_tenths,country,country2,surface
std::vector<FeatureRow> ReadFeatures(const std::string& path)
{
    std::vector<FeatureRow> out;
    for (const auto& f : CsvRows(path, 12)) {
        FeatureRow r;
        r.type = f[0];
        r.name = f[1];
        r.prefix = f[2];
        r.position = {Real(f[3]), Real(f[4])};
        r.altitudeM = int(Int(f[5]));
        r.areaKm2 = Int(f[6]);
        r.lengthKm = int(Int(f[7]));
        r.magnificationTenths = int(Int(f[8]));
        r.country = f[9];
        r.country2 = f[10];
        r.surface = f[11];
        out.push_back(r);
    }
    return out;
}

// Columns: code,action,population,area_km2 (action "exclude" or "set").
std::map<std::string, CountryFix> ReadCountryFixes(const std::string& path)
{
    std::map<std::string, CountryFix> out;
    for (const auto& f : CsvRows(path, 4)) {
        CountryFix& fix = out[f[0]];
        fix.exclude = f[1] == "exclude";
        if (!f[2].empty()) fix.population = Int(f[2]);
        if (!f[3].empty()) fix.areaKm2 = Int(f[3]);
    }
    return out;
}

// Columns: name,target,country
std::vector<ExonymRow> ReadExonyms(const std::string& path)
{
    std::vector<ExonymRow> out;
    for (auto& f : CsvRows(path, 3)) out.push_back({f[0], f[1], f[2]});
    return out;
}

// The first-order divisions of GeoNames: "FR.11" and its name.
std::map<std::string, std::string> ReadAdmin1Names(const std::string& path)
{
    std::map<std::string, std::string> out;
    for (const auto& f : TabRows(path, 2)) out[f[0]] = f[1];
    return out;
}

// Columns: name,short
std::map<std::string, std::string> ReadShortNames(const std::string& path)
{
    std::map<std::string, std::string> out;
    // The key is the full UTF-8 name just as the sources spell it, because FileName looks it up
    // before any conversion. For a repeated name the last row counts.
    for (auto& f : CsvRows(path, 2)) out[f[0]] = f[1];
    return out;
}

// Used both for the city entries and for the choice of a state's seat, so a place refused here
// cannot turn up as a seat either.
bool IsPopulatedPlace(const CityRow& city)
{
    static const std::set<std::string> notPlaces = {"PPLX", "PPLQ", "PPLH", "PPLW"};
    return !notPlaces.count(city.featureCode) && !IsLodgingName(city.name);
}

namespace {

// The build in its steps, each adding to the files and the entry list of
// the steps before it.
class PlaceBuilder {
public:
    // Keeps references only, so sources and settings must outlive the builder. Pointers to their
    // rows are also held between the steps.
    PlaceBuilder(const PlaceSources& sources, const PlaceSettings& settings) : sources_(sources), settings_(settings) {}

    PlaceFiles Build()
    {
        ReadCountries();
        if (!MakeNameCodes()) return files_;
        AddCities();
        WriteCityMarks();
        AddCountries();
        AddStates();
        AddFeatures();
        ResolveSeeRows();
        files_.mountains = WriteMountainFile(mountainFile_);
        AddSmallerTowns();
        AddReferences();
        if (files_.problems.empty()) WriteIndex();
        return files_;
    }

private:
    // Recording a problem does not stop the build, so one run can report many. Any of them keeps
    // the index from being written, though the city and mountain files may still be filled.
    void Problem(const std::string& p) { files_.problems.push_back(p); }

    // The name as our files hold it: the short form when the table has one,
    // code page 437 with every letter kept, first letter plain, shortened
    // by rule to the field.
    std::string FileName(const std::string& utf8, size_t limit)
    {
        if (std::string lost = LostLetters(utf8); !lost.empty()) Problem(utf8 + ": no letter for " + lost);
        // Converted before it is measured, because the limit counts code page 437 bytes: "Zürich"
        // takes 7 bytes in UTF-8 but 6 here.
        std::string name = PlainInitial(ToCp437(utf8));
        auto known = sources_.shortNames.find(utf8);
        // The short form is used only where the full name does not fit, so one name can stand in
        // full in a field of 24 and short in a field of 19. ShortenName still follows, as the
        // short form may itself be too long.
        if (name.size() > limit && known != sources_.shortNames.end()) name = PlainInitial(ToCp437(known->second));
        return ShortenName(name, limit);
    }

    // Gathers the countries with their fixes, region and position. An excluded country gets no
    // region and no code, and that alone keeps its cities and states out of the later steps.
    void ReadCountries()
    {
        std::map<std::string, const AdminPolygon*> shapeOf;
        // The first polygon of a country counts, and likewise the first capital below.
        for (const AdminPolygon& s : sources_.countryShapes)
            if (!shapeOf.count(s.iso2)) shapeOf[s.iso2] = &s;
        std::map<std::string, const CityRow*> capitalOf;
        for (const CityRow& c : sources_.cities)
            if (c.featureCode == "PPLC" && !capitalOf.count(c.country)) capitalOf[c.country] = &c;

        for (const CountryRow& row : sources_.countries) {
            Country c;
            c.row = row;
            auto fix = sources_.fixes.find(row.code);
            if (fix != sources_.fixes.end()) {
                if (fix->second.exclude) continue;
                // A negative value means that the fix does not touch this number, so 0 is a real
                // value.
                if (fix->second.population >= 0) c.row.population = fix->second.population;
                if (fix->second.areaKm2 >= 0) c.row.areaKm2 = fix->second.areaKm2;
            }
            c.region = RegionOfContinent(row.continent);
            if (c.region < 0) {
                Problem("country " + row.code + " has an unknown continent " + row.continent);
                continue;
            }
            if (auto s = shapeOf.find(row.code); s != shapeOf.end()) {
                c.position = LabelPoint(*s->second);
                c.placed = true;
                // The area comes from the fix or the table, then from the polygon, and at last is
                // set to 1. A fix of 0 therefore asks for the polygon's area, and a tiny country
                // whose area rounds to 0 ends up with 1.
                if (c.row.areaKm2 <= 0) c.row.areaKm2 = std::llround(AreaKm2(*s->second));
            } else if (auto cap = capitalOf.find(row.code); cap != capitalOf.end()) {
                c.position = cap->second->position;
                c.placed = true;
            }
            if (c.row.areaKm2 <= 0) c.row.areaKm2 = 1;
            countries_.push_back(c);
        }
        for (const Country& c : countries_) regionOfCountry_[c.row.code] = c.region;
    }

    bool MakeNameCodes()
    {
        std::vector<std::vector<std::string>> groups(kRegions);
        int next = 1;
        for (int r = 0; r < kRegions; ++r) {
            for (const std::string& p : kRegionParents[r]) {
                groups[r].push_back(p);
                continentCode_[p] = uint8_t(next++);
            }
            // A country's European part joins Europe as a member of its own.
            std::vector<std::pair<Country*, bool>> members;
            for (Country& c : countries_) {
                if (c.region == r)
                    members.push_back({&c, false});
                else if (r == 0 && EuropeanPartOf(c.row.code))
                    members.push_back({&c, true});
            }
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.first->row.name < b.first->row.name; });
            for (auto [c, europeanPart] : members) {
                if (std::string lost = LostLetters(c->row.name); !lost.empty())
                    Problem(c->row.name + ": no letter for " + lost);
                groups[r].push_back(ToCp437(c->row.name));
                if (europeanPart) {
                    europeanCodeOf_[c->row.code] = uint8_t(next++);
                    continue;
                }
                c->code = uint8_t(next);
                codeOf_[c->row.code] = uint8_t(next);
                ++next;
            }
        }
        if (next - 1 > kMaxNameCodes) {
            Problem("more than 255 name codes (" + std::to_string(next - 1) + ")");
            return false;
        }
        files_.nameCodes = WriteNameCodes(groups);
        NameCodeParse parsed = ParseNameCodes(files_.nameCodes);
        if (!parsed.table) {
            Problem("name codes refused: " + parsed.problem);
            return false;
        }
        names_ = *parsed.table;
        return true;
    }

    uint8_t CodeFor(const std::string& iso) const
    {
        auto it = codeOf_.find(iso);
        return it == codeOf_.end() ? 0 : it->second;
    }
    bool InEuropeanPart(const std::string& iso, GeoLatLon p) const
    {
        const EuropeanPart* part = EuropeanPartOf(iso);
        return part && europeanCodeOf_.count(iso) && Inside(*part, p);
    }
    // The name code, and so the group, of a place of the country at p.
    uint8_t CodeAt(const std::string& iso, GeoLatLon p) const
    {
        return InEuropeanPart(iso, p) ? europeanCodeOf_.at(iso) : CodeFor(iso);
    }
    int RegionAt(const std::string& iso, GeoLatLon p) const
    {
        auto it = regionOfCountry_.find(iso);
        if (it == regionOfCountry_.end()) return -1;
        return InEuropeanPart(iso, p) ? 0 : it->second;
    }

    // Every entry with the name the sources give it.
    void Add(IndexEntry e, const std::string& sourceName)
    {
        const std::string full = PlainInitial(ToCp437(sourceName));
        entryOfSourceName_.insert({UpperCaseName(full), entries_.size()});
        // A name shortened to its field can still be typed in full.
        if (e.kind != 'C' && full != e.name && full.size() <= kMaxAliasLength)
            references_.push_back({full, int(entries_.size())});
        entries_.push_back(std::move(e));
    }

    // Whether the city is filed as a town, which it is once: GeoNames has
    // a few towns twice, spelt with and without accents.
    bool AddTown(const CityRow& c)
    {
        std::string name = FileName(c.name, 24);
        if (name.empty() || !seenCity_.insert({NameForm(name), c.country}).second) return false;
        Add({.kind = 'T',
             .name = name,
             .point = ToGlobePoint(c.position),
             .code = CodeAt(c.country, c.position),
             .number = int32_t(std::min<int64_t>(c.population, INT32_MAX))},
            c.name);
        files_.islandPlaces.push_back(c.position);
        return true;
    }

    void AddCities()
    {
        for (const CityRow& c : sources_.cities) {
            const int region = RegionAt(c.country, c.position);
            if (region < 0 || !IsPopulatedPlace(c)) continue;
            bool capital = c.featureCode == "PPLC";
            bool seat = c.featureCode == "PPLA";
            bool indexed = capital || (seat && c.population >= settings_.seatPopulation) ||
                           c.population >= settings_.indexCityPopulation;
            if (!indexed || !AddTown(c)) continue;
            if (capital || (seat && c.population >= settings_.indexCityPopulation) ||
                c.population >= settings_.markCityPopulation)
                markCities_[region].push_back(&c);
        }
    }

    // The room the other places leave goes to the largest towns not yet
    // filed.
    void AddSmallerTowns()
    {
        for (const CityRow& c : sources_.cities) {
            if (entries_.size() >= settings_.maxIndexEntries) break;
            if (c.population < settings_.seatPopulation || RegionAt(c.country, c.position) < 0 || !IsPopulatedPlace(c))
                continue;
            AddTown(c);
        }
    }

    // Clusters: the largest city not yet taken, with every free city within
    // the radius; the first mark of a cluster decides its visibility.
    void WriteCityMarks()
    {
        for (int r = 0; r < kRegions; ++r) {
            CityGroup group;
            const auto& list = markCities_[r];
            std::vector<bool> taken(list.size(), false);
            for (size_t i = 0; i < list.size(); ++i) {
                if (taken[i]) continue;
                taken[i] = true;
                std::vector<size_t> members{i};
                for (size_t j = i + 1; j < list.size() && members.size() < 255; ++j)
                    if (!taken[j] && ArcKm(list[i]->position, list[j]->position) <= settings_.clusterKm) {
                        taken[j] = true;
                        members.push_back(j);
                    }
                group.clusterSizes.push_back(uint8_t(members.size()));
                for (size_t m : members) group.records.push_back({CityKind(*list[m]), ToGlobePoint(list[m]->position)});
            }
            if (group.records.size() > size_t(kMaxMarks) || group.clusterSizes.size() > size_t(kMaxMarks))
                Problem("too many city marks in region " + std::to_string(r + 1));
            cityFile_.groups.push_back(std::move(group));
        }
        files_.cities = WriteCitiesFile(cityFile_);
    }

    void AddCountries()
    {
        std::map<int, uint8_t> regionParent;
        for (int r = 0; r < kRegions; ++r) regionParent[r] = continentCode_[kRegionParents[r][0]];
        for (const Country& c : countries_) {
            if (!c.placed) {
                Problem("country " + c.row.code + " has no position");
                continue;
            }
            uint8_t parent =
                continentCode_.count(c.row.continent) ? continentCode_[c.row.continent] : regionParent[c.region];
            Add({.kind = 'C',
                 .name = FileName(c.row.capital, 19),
                 .point = ToGlobePoint(c.position),
                 .code = c.code,
                 .code2 = parent,
                 .number = int32_t(std::min<int64_t>(c.row.population, INT32_MAX)),
                 .area = int32_t(c.row.areaKm2)},
                c.row.name);
        }
    }

    void AddStates()
    {
        std::map<std::string, double> stateCountryArea;
        for (const AdminPolygon& s : sources_.states) stateCountryArea[s.iso2] += AreaKm2(s);
        std::map<std::string, std::vector<const CityRow*>> citiesOf;
        for (const CityRow& c : sources_.cities) citiesOf[c.country].push_back(&c);
        // A few states come as two polygons of one name (a capital city and
        // the province around it): the larger one is the state.
        std::map<std::pair<std::string, std::string>, const AdminPolygon*> stateNamed;
        for (const AdminPolygon& s : sources_.states) {
            const AdminPolygon*& kept = stateNamed[{s.iso2, s.name}];
            if (!kept || AreaKm2(s) > AreaKm2(*kept)) kept = &s;
        }
        for (const AdminPolygon& s : sources_.states) {
            if (stateCountryArea[s.iso2] < settings_.stateCountryAreaKm2 || !codeOf_.count(s.iso2)) continue;
            if (stateNamed[{s.iso2, s.name}] != &s) continue;
            double area = AreaKm2(s);
            if (area < 1 || s.name.empty()) continue;
            const CityRow* seat = SeatOf(s, citiesOf[s.iso2]);
            const GeoLatLon label = LabelPoint(s);
            Add({.kind = 'S',
                 .name = FileName(s.name, 21),
                 .second = seat ? FileName(seat->name, 19) : "",
                 .point = ToGlobePoint(label),
                 .code = CodeAt(s.iso2, label),
                 .area = int32_t(std::llround(area))},
                s.name);
            // A town that shares its name with its state (Timbuktu) is
            // looked for as a town, however small.
            if (seat && NameForm(ToCp437(seat->name)) == NameForm(ToCp437(s.name))) AddTown(*seat);
        }
    }

    // The seat of a state: the largest state seat inside it; else the
    // state seat GeoNames files under a first-order division of the
    // state's name (a seat on a coast the generalised border leaves
    // out); else the largest second-order seat inside (the prefecture of
    // a French department, the capital of an Italian province); else the
    // largest city inside. `cities` are the country's, largest first.
    const CityRow* SeatOf(const AdminPolygon& state, const std::vector<const CityRow*>& cities) const
    {
        const std::string name = NameForm(ToCp437(state.name));
        const CityRow* named = nullptr;
        const CityRow* second = nullptr;
        const CityRow* largest = nullptr;
        for (const CityRow* c : cities) {
            if (!IsPopulatedPlace(*c)) continue;
            const bool seat = c->featureCode == "PPLA" || c->featureCode == "PPLC";
            if (seat && !named) {
                auto division = sources_.admin1Names.find(c->country + "." + c->adminCode);
                if (division != sources_.admin1Names.end() && NameForm(ToCp437(division->second)) == name) named = c;
            }
            if (!Contains(state, c->position)) continue;
            if (seat) return c;
            if (!second && c->featureCode == "PPLA2") second = c;
            if (!largest) largest = c;
        }
        return named ? named : second ? second : largest;
    }

    void CheckSurface(const FeatureRow& f, const std::set<std::pair<long, long>>& land)
    {
        // Without land points there is nothing to compare with, and a "see" row has no place of
        // its own.
        if (sources_.landPoints.empty() || f.surface.empty() || f.type == "see") return;
        const bool onLand = land.count(LandKey(f.position)) > 0;
        // Any surface word other than "land" is taken as water.
        if ((f.surface == "land") != onLand)
            Problem(f.name + " should lie " + (f.surface == "land" ? "on land" : "in water") + " but does not");
    }

    // Our own feature table.
    void AddFeatures()
    {
        std::set<std::pair<long, long>> land;
        for (const GeoLatLon& p : sources_.landPoints) land.insert(LandKey(p));
        for (const FeatureRow& f : sources_.features) {
            CheckSurface(f, land);
            for (const std::string& iso : {f.country, f.country2})
                if (!iso.empty() && !codeOf_.count(iso)) Problem(f.name + ": unknown country " + iso);
            IndexEntry e;
            e.name = FileName(f.name, 20);
            e.second = ToCp437(f.prefix);
            e.point = ToGlobePoint(f.position);
            e.code = CodeAt(f.country, f.position);
            e.code2 = CodeAt(f.country2, f.position);
            if (f.type == "summit" || f.type == "volcano" || f.type == "active-volcano" || f.type == "crater") {
                bool volcano = f.type != "summit" && f.type != "crater";
                e.kind = f.type == "crater" ? 'X' : 'M';
                e.value = int16_t(volcano ? -std::abs(f.altitudeM) : f.altitudeM);
                // Antarctica has no country of its own: its marks go with Oceania.
                int region = regionOfCountry_.count(f.country) ? RegionAt(f.country, f.position)
                             : f.position.lat < -60            ? kRegions - 1
                                                               : -1;
                if (region < 0)
                    Problem(f.name + ": a mark needs a country for its region");
                else
                    mountainFile_.groups[region].push_back({MountainKind(f), e.point});
            } else if (f.type == "river") {
                e.kind = 'R';
                e.name = FileName(f.name, 19);
                e.value = int16_t(f.lengthKm);
            } else if (f.type == "sea") {
                e.kind = 'G';
                e.name = FileName(f.name, 19);
                e.number = int32_t(f.areaKm2);
                e.value = int16_t(f.altitudeM);
                if (f.areaKm2 <= 0) Problem(f.name + ": an area feature needs its area");
            } else if (f.type == "island" || f.type == "area") {
                e.kind = f.prefix.empty() ? 'I' : 'L';
                e.name = FileName(f.name, e.kind == 'I' ? 21 : 19);
                e.number = int32_t(f.areaKm2);
            } else if (f.type == "ocean") {
                e.kind = 'O';
                e.tenths = uint8_t(f.magnificationTenths);
            } else if (f.type == "see") {
                seeRows_.push_back(&f);
                continue;
            } else {
                Problem(f.name + ": unknown feature type " + f.type);
                continue;
            }
            if (e.second.size() > 19) Problem(f.name + ": prefix longer than 19");
            Add(e, f.name);
            if (std::string("TILMX").find(e.kind) != std::string::npos) files_.islandPlaces.push_back(f.position);
        }
        for (size_t i = 0; i < entries_.size(); ++i)
            entryOfName_.insert({UpperCaseName(IndexName(entries_[i], names_)), i});
    }

    // A cross-reference names its target by the target's index name (a
    // country by its table name, a state by its name) or by the name the
    // sources give it, in the country of `code` when that is not 0.
    int FindTarget(const std::string& utf8, uint8_t code) const
    {
        const std::string target = UpperCaseName(ToCp437(utf8));
        auto match = [&](const std::multimap<std::string, size_t>& byName, const std::string& name) -> int {
            // Entries of equal name come in the order they were added: cities, countries, states,
            // then features. The first in the wanted country is taken.
            for (auto [it, end] = byName.equal_range(name); it != end; ++it)
                // A European part's code names the same country.
                if (code == 0 || names_.Name(entries_[it->second].code) == names_.Name(code)) return int(it->second);
            return -1;
        };
        // The bare name goes first, so a city wins over a country or state of the same name. The
        // names as the sources spell them are tried last.
        for (const std::string& name : {target, target + char(kCountryMark), target + char(kStateMark)})
            if (int at = match(entryOfName_, name); at >= 0) return at;
        return match(entryOfSourceName_, target);
    }

    // The "see" rows of the feature table name their target in the prefix
    // column.
    void ResolveSeeRows()
    {
        for (const FeatureRow* f : seeRows_) {
            const int target = FindTarget(f->prefix, 0);
            if (target < 0)
                Problem("other name " + f->name + ": no entry named " + f->prefix);
            else
                references_.push_back({FileName(f->name, kMaxAliasLength), target});
        }
    }

    void AddReferences()
    {
        for (const ExonymRow& x : sources_.exonyms) {
            if (!x.country.empty() && !codeOf_.count(x.country))
                Problem("other name " + x.name + ": unknown country " + x.country);
            const int target = FindTarget(x.target, CodeFor(x.country));
            if (target < 0)
                Problem("other name " + x.name + ": no entry named " + x.target + " " + x.country);
            else
                references_.push_back({FileName(x.name, kMaxAliasLength), target});
        }
    }

    void WriteIndex()
    {
        if (entries_.size() > settings_.maxIndexEntries) {
            Problem("index refused: " + std::to_string(entries_.size()) + " places");
            return;
        }
        IndexBuild built = BuildIndexFile(entries_, names_);
        if (!built.error.empty()) {
            Problem("index refused: " + built.error);
            return;
        }
        aliases_ = ChooseAliases(references_, built.bytes, built.positions, names_);
        files_.nameTable = WriteNameTable(aliases_);
        files_.index = std::move(built.bytes);
        files_.summary = Summary();
    }

    std::string Summary() const
    {
        std::map<char, int> perKind;
        for (const IndexEntry& e : entries_) ++perKind[e.kind];
        std::ostringstream s;
        s << "names " << names_.names.size() - 1 << ", index entries " << entries_.size() << " (";
        for (auto [k, n] : perKind) s << k << " " << n << " ";
        s << "), mountain marks ";
        for (auto& g : mountainFile_.groups) s << g.size() << " ";
        s << "city marks ";
        for (auto& g : cityFile_.groups) s << g.records.size() << "/" << g.clusterSizes.size() << " ";
        s << "other names " << aliases_.size();
        return s.str();
    }

    static std::pair<long, long> LandKey(GeoLatLon p) { return {std::lround(p.lat * 1e4), std::lround(p.lon * 1e4)}; }

    const PlaceSources& sources_;
    const PlaceSettings& settings_;
    PlaceFiles files_;
    std::vector<Country> countries_;
    std::map<std::string, int> regionOfCountry_;
    std::map<std::string, uint8_t> codeOf_;          // ISO code -> name code
    std::map<std::string, uint8_t> europeanCodeOf_;  // the same for a European part
    std::map<std::string, uint8_t> continentCode_;
    NameCodeTable names_;
    std::vector<IndexEntry> entries_;
    std::set<std::pair<std::string, std::string>> seenCity_;  // plain form of a town's name, country
    std::multimap<std::string, size_t> entryOfName_;          // upper-cased index names of the places
    std::multimap<std::string, size_t> entryOfSourceName_;    // upper-cased, as the sources spell them
    std::vector<ReferenceCandidate> references_;
    std::vector<NameAlias> aliases_;
    std::vector<const FeatureRow*> seeRows_;
    std::vector<std::vector<const CityRow*>> markCities_ = std::vector<std::vector<const CityRow*>>(kRegions);
    CitiesFileContents cityFile_;
    MountainFileContents mountainFile_;
};

}  // namespace

PlaceFiles BuildPlaces(const PlaceSources& sources, const PlaceSettings& settings)
{
    // A new builder for each call, so nothing carries over from one build to the next.
    return PlaceBuilder(sources, settings).Build();
}
