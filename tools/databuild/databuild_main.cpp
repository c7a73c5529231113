// kestran-databuild: turns the prepared source extracts into the program's
// data files. tools/build-data runs the extraction and then this program;
// every command writes one file and prints a one-line summary.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "mapdata/data_file.h"
#include "mapdata/water_file.h"
#include "tools/databuild/admin_polygons.h"
#include "tools/databuild/land_record.h"
#include "tools/databuild/letter_fold.h"
#include "tools/databuild/map_build.h"
#include "tools/databuild/options.h"
#include "tools/databuild/places_build.h"
#include "tools/databuild/water_runs.h"

namespace {

// A source whose option is not given comes back as an empty list, so callers treat it as a layer
// without lines; a source that is named but cannot be opened throws instead of passing for an
// empty one.
std::vector<Polyline> ReadLines(const Options& o, const std::string& key)
{
    if (!o.Has(key)) return {};
    std::ifstream in(o.Text(key));
    if (!in) throw std::runtime_error("cannot read " + o.Text(key));
    return ReadMultiSegment(in);
}

// Turns a false return into an exception, so a command stops at the first file that fails and main
// reports it with exit status 1.
void Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (!WriteBytesToFile(path, bytes)) throw std::runtime_error("cannot write " + path);
}

// Gathers sources and settings, hands both to BuildMap and writes the file only once every coast
// line closes. With a detail box it also needs a finished world map, so that map has to be built
// first.
int MapCommand(const std::string& out, const Options& o)
{
    // The fields are set by position. All these lists have the same type, so two of them swapped
    // would still compile and put lines into the wrong class.
    MapSources sources{ReadLines(o, "coast"),
                       ReadLines(o, "river-lakes"),
                       ReadLines(o, "countries"),
                       ReadLines(o, "states"),
                       ReadLines(o, "rivers"),
                       {},
                       {}};
    // The pairs are longitude first, the order PlacesCommand writes under its own option of this
    // name; a map that uses that output has to be built after the places.
    if (o.Has("island-places")) {
        std::ifstream in(o.Text("island-places"));
        GeoLatLon p;
        while (in >> p.lon >> p.lat) sources.islandPlaces.push_back(p);
    }
    MapSettings s;
    s.minAreaKm2 = o.Number("min-area", 0);
    s.title = o.Required("title");
    // The size counts bytes, not letters: 60 pass, 61 are refused before anything is built.
    if (s.title.size() > 60) throw std::runtime_error("title longer than 60 bytes: " + s.title);
    s.maxMagnification = float(o.Number("maxmag", 3));
    s.waterSet = int16_t(o.Number("waterset", 0));
    s.featureLevels = uint8_t(o.Number("levels", 0));
    s.minToleranceKm = o.Number("min-tol", 0.5);
    s.coastClassBudget = int(o.Number("coast-budget", 30000));
    int other = int(o.Number("line-budget", 32000));
    // The coast classes come first and get 0 here, their budget being coastClassBudget; each of
    // the other three gets the full line budget, not a third of it.
    s.pointBudget = {0, 0, 0, other, other, other};
    // A regional map: its detail box, and the world map for the rest.
    if (o.Has("detail")) {
        DetailBox box;
        // The order is west/east/south/north. BoxSeam takes half of lon1 - lon0 as the half width,
        // so a box across the 180th meridian is written 170/190 (half width 10); 170/-170 would
        // give -170 and hold no point.
        if (std::sscanf(o.Text("detail").c_str(), "%lf/%lf/%lf/%lf", &box.lon0, &box.lon1, &box.lat0, &box.lat1) != 4)
            throw std::runtime_error("bad --detail");
        s.detail = box;
        const DataFileContents world = ReadDataFile(o.Required("world"), size_t{1} << 24);
        auto parsed = ParseMapFile(world.bytes);
        if (world.status != DataFileStatus::Read || !parsed) throw std::runtime_error("cannot read --world");
        sources.world = std::move(parsed->classes);
    }
    MapBuild build = BuildMap(sources, s);
    // Checked before the write, so a failed build leaves an earlier output file as it was.
    if (build.openCoastLines > 0)
        throw std::runtime_error(std::to_string(build.openCoastLines) + " coast lines do not close");
    Write(out, WriteMapFile(build.contents));
    std::printf("%s:", out.c_str());
    // Indexed in step with build.classes: a new line class needs its name added here, or the loop
    // reads past the end.
    const char* names[] = {"CoastA", "CoastB", "CoastC", "Country", "State", "River"};
    for (int k = 0; k < kLineClassCount; ++k)
        std::printf(" %s %d/%zu (%.2f km)", names[k], build.classes[k].pointCount, build.classes[k].segments.size(),
                    build.classes[k].toleranceKm);
    std::printf("\n");
    return 0;
}

// The masks are grd2xyz's single column of 0 (water) and 1 (land), rows
// from latitude -80 northwards, each from longitude -180 to 180 every
// minute. Besides the mask on the rows themselves there may be two more
// taken a margin north and south of them: water counts only where all
// three agree, so that a seed near a coast running along the row (a river
// like the Amazon) does not land on the land beside it.
int WaterCommand(const std::string& out, const Options& o)
{
    std::vector<std::unique_ptr<std::ifstream>> masks;
    // This order puts the row's own mask at index 0, where the land measure and the land record
    // below look for it as rows[0].
    for (const char* key : {"mask", "mask-north", "mask-south"}) {
        if (!o.Has(key)) continue;
        masks.push_back(std::make_unique<std::ifstream>(o.Text(key)));
        if (!*masks.back()) throw std::runtime_error(std::string("cannot read --") + key);
    }
    if (masks.empty()) throw std::runtime_error("missing --mask");
    double marginKm = o.Number("margin-km", 2);
    WaterFileContents contents;
    contents.spacing = 0.5f;
    int most = 0, dropped = 0;
    double landKm = 0;
    LandRows land;
    for (int row = 0; row < kWaterRowCount; ++row) {
        std::vector<std::vector<bool>> rows;
        for (auto& in : masks) {
            // 360 degrees of 60 minutes make 21600 steps and so 21601 points, the first and last
            // on the same meridian. Each mask gives up one row per pass, which keeps the files in
            // step.
            std::vector<bool>& mask = rows.emplace_back(21601);
            for (int i = 0; i < 21601; ++i) {
                double v;
                if (!(*in >> v)) throw std::runtime_error("mask ends early");
                // The sense is turned round here: the file's 0 becomes true, for water.
                mask[i] = v < 0.5;
            }
        }
        std::vector<bool> water = WaterInAllMasks(rows);
        // The step has to agree with contents.spacing; row 320 lies at latitude 80.
        double lat = -80 + 0.5 * row;
        double kmPerMinute = 2 * kPi * kEarthRadius / 21600 * std::cos(lat * kPi / 180);
        // A minute of longitude shrinks towards the poles, so the margin in minutes grows: 2 km is
        // 2 minutes at the equator (1.85 km each), 3 at latitude 60 and 7 at 80. Rounding up keeps
        // it from falling short of the distance asked for.
        int margin = int(std::ceil(marginKm / kmPerMinute));
        auto runs = RowRuns(water, margin);
        most = std::max(most, int(runs.size()));
        // The count has to be taken before runs is moved from on the next line.
        if (runs.size() > size_t(kMaxWaterRuns)) dropped += int(runs.size()) - kMaxWaterRuns;
        contents.rows.push_back(LimitRuns(std::move(runs)));
        // Measured on the row's own mask, the one the runs stand for.
        landKm += LandMinutesInRuns(contents.rows.back(), rows[0]) * kmPerMinute;
        land.push_back(LandStretches(rows[0]));
    }
    Write(out, WriteWaterFile(contents));
    if (o.Has("land-record")) Write(o.Text("land-record"), WriteLandRecord(land));
    std::printf("%s: 321 rows, most runs in a row %d, runs dropped %d, land inside runs %.1f km\n", out.c_str(), most,
                dropped, landKm);
    // By now the files and the summary are out, so a failing run leaves them in place and shows it
    // by its message and exit status.
    if (landKm > 0) throw std::runtime_error("water runs lie over land");
    return 0;
}

// Internal state borders as GMT text for the map command. The world map
// shows them only for the largest countries, where they read at globe size.
int StatesCommand(const std::string& out, const Options& o)
{
    std::vector<AdminPolygon> states = ReadAdminPolygons(o.Required("states"));
    std::map<std::string, double> countryArea;
    // States are summed by group first, because the filter below judges a state by its whole
    // country's area and not by its own.
    for (const AdminPolygon& s : states) countryArea[s.group] += AreaKm2(s);
    // Any value but "world" sets the limit to 0, which lets every country through.
    double minArea = o.Text("detail", "region") == "world" ? 1500000 : 0;
    auto lines = InternalBorders(states, [&](const AdminPolygon& s) { return countryArea[s.group] >= minArea; });
    double lon0, lon1, lat0, lat1;
    if (std::sscanf(o.Required("region").c_str(), "%lf/%lf/%lf/%lf", &lon0, &lon1, &lat0, &lat1) != 4)
        throw std::runtime_error("bad --region");
    lines = ClipToBox(lines, lon0, lon1, lat0, lat1);
    std::ofstream f(out);
    for (const Polyline& line : lines) {
        f << ">\n";
        char text[64];
        for (const GeoLatLon& p : line.points) {
            // Seven decimals keep a point to about a centimetre. A line such as "-180.0000000",
            // tab, "-90.0000000" and newline takes 25 characters, well within the buffer.
            std::snprintf(text, sizeof text, "%.7f\t%.7f\n", p.lon, p.lat);
            f << text;
        }
    }
    // A file that could not be opened is caught here too, as the stream stays in its failed state
    // through the writes.
    if (!f) throw std::runtime_error("cannot write " + out);
    std::printf("%s: %zu border lines\n", out.c_str(), lines.size());
    return 0;
}

// Writes namecode.1ks, mountain.1ks, cities.1ks, index.1ks and names.1ks
// into the folder `out`; refuses (writing nothing) when a check fails.
int PlacesCommand(const std::string& out, const Options& o)
{
    std::string src = o.Required("sources");
    PlaceSources sources;
    sources.countries = ReadCountries(src + "/countries.tsv");
    sources.cities = ReadCities(src + "/cities.tsv");
    sources.states = ReadAdminPolygons(src + "/states.tsv");
    sources.admin1Names = ReadAdmin1Names(src + "/admin1.tsv");
    sources.countryShapes = ReadAdminPolygons(src + "/countries_geom.tsv");
    sources.features = ReadFeatures(o.Required("features"));
    sources.fixes = ReadCountryFixes(o.Required("country-fixes"));
    if (o.Has("exonyms")) sources.exonyms = ReadExonyms(o.Text("exonyms"));
    // These rows are added behind those of the exonyms option, so both lists reach BuildPlaces as
    // one, in that order.
    if (o.Has("common-names"))
        for (ExonymRow& row : ReadExonyms(o.Text("common-names"))) sources.exonyms.push_back(std::move(row));
    if (o.Has("short-names")) sources.shortNames = ReadShortNames(o.Text("short-names"));
    if (o.Has("land-points")) {
        std::ifstream in(o.Text("land-points"));
        GeoLatLon p;
        while (in >> p.lon >> p.lat) sources.landPoints.push_back(p);
        // Catches a file that cannot be opened as well as an empty one, since both leave the list
        // without points.
        if (sources.landPoints.empty()) throw std::runtime_error("no land points");
    }
    PlaceFiles files = BuildPlaces(sources);
    // Every problem is printed before giving up, so one run shows them all.
    for (const std::string& p : files.problems) std::fprintf(stderr, "kestran-databuild: %s\n", p.c_str());
    if (!files.problems.empty()) return 1;
    if (!WriteTextToFile(out + "/namecode.1ks", files.nameCodes)) throw std::runtime_error("cannot write namecode.1ks");
    Write(out + "/mountain.1ks", files.mountains);
    Write(out + "/cities.1ks", files.cities);
    Write(out + "/index.1ks", files.index);
    Write(out + "/names.1ks", files.nameTable);
    if (o.Has("island-places")) {
        std::ofstream f(o.Text("island-places"));
        // The stream's default of six significant digits applies: -123.45678 is written as
        // -123.457.
        for (const GeoLatLon& p : files.islandPlaces) f << p.lon << ' ' << p.lat << '\n';
        if (!f) throw std::runtime_error("cannot write " + o.Text("island-places"));
    }
    std::printf("%s\n", files.summary.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc < 3) throw std::runtime_error("usage: kestran-databuild COMMAND OUT [--option value]...");
        std::string command = argv[1], out = argv[2];
        // Options start at index 3, after the program name, the command and the output path.
        Options o = Options::Parse(argc, argv, 3);
        if (command == "map") return MapCommand(out, o);
        if (command == "letter-fold") return WriteTextToFile(out, LetterFoldTableSource()) ? 0 : 1;
        if (command == "places") return PlacesCommand(out, o);
        if (command == "states") return StatesCommand(out, o);
        if (command == "water") return WaterCommand(out, o);
        throw std::runtime_error("unknown command " + command);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestran-databuild: %s\n", e.what());
        return 1;
    }
}
