// kestran-fill: the pieces of the fill sweep (tools/fill-sweep) and of its
// truth (tools/make-fill-truth). A view is a map file, a centre and a
// magnification; the program is started on it through KESTRAN.CFG, and
// this tool knows, for every pixel of the picture, which point of the globe
// it shows, with the program's own view geometry.
//
//   kestran-fill cfg MAP LAT LON MAG [TWIST]
//       the settings file that opens MAP on the view (grid off)
//   kestran-fill capitals DATA
//       "name lat lon" of every country's capital in the place index
//   kestran-fill region DATA CFG
//       "west east south north step" in degrees: a grid for grdlandmask
//       that covers the view at half a pixel or finer
//   kestran-fill truth DATA CFG REGION GRIDVALUES OUT.png
//       the truth at every pixel centre from that grid (the region line and
//       grd2xyz -ZBLa output): 1 land, 0 water, 2 off the globe
//   kestran-fill judge DATA CFG TRUTH.png SHOT.png MARKED.png
//       compares the picture with the truth and prints
//       "judged wrong waterAsLand landAsWater trueLand"; the marked picture
//       shows water drawn as land in yellow and land drawn as water in red

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapdata/map_file.h"
#include "places/name_code_file.h"
#include "places/place_index.h"
#include "screen/backend.h"
#include "screen/display.h"
#include "screen/headless/png_writer.h"
#include "settings/settings_text.h"
#include "shell/program_settings.h"
#include "shell/program_state.h"
#include "view/view_geometry.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180;
constexpr int kW = Screen::kWidth, kH = Screen::kHeight;
// Truth values.
constexpr uint8_t kTruthWater = 0, kTruthLand = 1, kOffGlobe = 2;
// The pixels left out of the judging: near a true shore, near the rim.
constexpr int kShoreMarginPx = 2, kRimMarginPx = 3;

class NoBackend : public Backend {
public:
    std::string PollKey(const Screen&) override { return ""; }
    void Tone(float, float) override {}
    double Seconds() override { return 0; }
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where each pixel centre of the view lies on the globe, as the program
// sets the view up from the settings file after loading the map.
struct ViewPixels {
    std::vector<double> lat, lon;  // degrees; NaN off the globe
    double pixelKm = 0;            // the larger side of a pixel
};

ViewPixels PixelsOf(const std::string& dataDir, const std::string& cfgPath)
{
    const Settings settings = ParseSettingsText(ReadText(cfgPath));
    const std::string mapText = ReadText(dataDir + "/" + settings.mapFileName);
    const std::vector<uint8_t> mapBytes(mapText.begin(), mapText.end());
    const auto header = ParseMapHeader(mapBytes);
    if (!header) throw std::runtime_error("not a map: " + settings.mapFileName);
    NoBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    ProgramState s(screen);
    ApplySettings(settings, s);
    if (header->maxMagnification != 0) s.store.map.maxMagnification = header->maxMagnification;
    SetMagnification(s.scene, s.scene.view.magnification);
    BuildViewMatrix(s.scene.view, s.scene.matrix);
    const ViewMatrix& m = s.scene.matrix;
    ViewPixels out;
    out.lat.assign(kW * kH, NAN);
    out.lon.assign(kW * kH, NAN);
    out.pixelKm = std::max(2 * s.scene.view.halfWidth / kW, 2 * s.scene.view.halfHeight / kH);
    const double r = kEarthRadiusKm;
    for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) {
            const double x = screen.PixelToWorld(static_cast<float>(px), Axis::X);
            const double y = screen.PixelToWorld(static_cast<float>(py), Axis::Y);
            const double dd = r * r - x * x - y * y;
            if (dd < 0) continue;
            const double d = std::sqrt(dd);
            // The transposed rotation, in full precision.
            const double gx = (m.m11 * d + m.m21 * x + m.m31 * y) / 4096;
            const double gy = (m.m12 * d + m.m22 * x + m.m32 * y) / 4096;
            const double gz = (m.m13 * d + m.m23 * x + m.m33 * y) / 4096;
            out.lat[py * kW + px] = std::atan2(gz, std::hypot(gx, gy)) / kDeg;
            out.lon[py * kW + px] = std::atan2(gy, gx) / kDeg;
        }
    return out;
}

std::vector<uint8_t> ReadIndexedPng(const std::string& path, Screen::Palette* palette = nullptr)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot read " + path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        throw std::runtime_error("bad picture " + path);
    }
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    if (png_get_image_width(png, info) != kW || png_get_image_height(png, info) != kH ||
        png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
        throw std::runtime_error("not a 640 x 350 indexed picture: " + path);
    std::vector<uint8_t> pixels(kW * kH);
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) pixels[y * kW + x] = rows[y][x];
    if (palette) {
        // The display colour of each entry is not kept in the file; the
        // judge needs only the attributes.
        palette->fill(0);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return pixels;
}

// Display colours: blue, brown, black, for a truth one can look at.
Screen::Palette TruthPalette()
{
    Screen::Palette p{};
    p[kTruthWater] = 1;
    p[kTruthLand] = 20;
    p[kOffGlobe] = 0;
    return p;
}

int Cfg(int argc, char** argv)
{
    if (argc != 6 && argc != 7) throw std::runtime_error("cfg MAP LAT LON MAG [TWIST]");
    Settings s;
    s.mapFileName = argv[2];
    const double lat = std::atof(argv[3]), lon = std::atof(argv[4]);
    s.magnification = static_cast<float>(std::atof(argv[5]));
    s.spinAngle = static_cast<float>(-lon * 3.141592654 / 180);
    s.tiltAngle = static_cast<float>(-lat * 3.141592654 / 180);
    s.twistAngle = argc == 7 ? static_cast<float>(std::atof(argv[6]) * 3.141592654 / 180) : 0;
    s.gridOn = false;
    s.gridAuto = true;
    // Place names are judged as neither land nor water; the sweep looks
    // at the fill alone.
    s.namesOn = false;
    std::cout << SettingsText(s);
    return 0;
}

int Capitals(int argc, char** argv)
{
    if (argc != 3) throw std::runtime_error("capitals DATA");
    const std::string data = argv[2];
    const NameCodeParse names = ParseNameCodes(ReadText(data + "/namecode.1ks"));
    if (!names.table) throw std::runtime_error("bad namecode.1ks: " + names.problem);
    const std::string indexText = ReadText(data + "/index.1ks");
    IndexFile index(std::vector<uint8_t>(indexText.begin(), indexText.end()));
    const IndexHeader header = ReadIndexHeader(index);
    // Countries name their capital; the town of that name in the country
    // gives its position.
    std::vector<std::pair<std::string, int>> capitals;
    std::map<std::pair<std::string, int>, GlobePoint> towns;
    Place place;
    for (int k = 0; k < header.letterStart[26] && !index.AtEnd(); ++k) {
        ReadPlace(index, *names.table, place);
        if (place.kind == PlaceKind::Country && !place.capital.empty())
            capitals.push_back({UpperCaseName(place.capital), place.ownCode});
        if (place.kind == PlaceKind::Town) towns.insert({{UpperCaseName(place.name), place.countryCode}, place.point});
    }
    for (const auto& [capital, code] : capitals) {
        auto it = towns.find({capital, code});
        if (it == towns.end()) continue;
        const LatLon p = GlobePointToLatLon(it->second);
        std::string name = capital;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        std::printf("%s %.3f %.3f\n", name.c_str(), p.lat, p.lon);
    }
    return 0;
}

int Region(int argc, char** argv)
{
    if (argc != 4) throw std::runtime_error("region DATA CFG");
    const ViewPixels v = PixelsOf(argv[2], argv[3]);
    // Longitudes unwrapped round the centre pixel's, so that a view across
    // the 180 degree meridian gets one box.
    const double centre = v.lon[(kH / 2) * kW + kW / 2];
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
    for (size_t i = 0; i < v.lat.size(); ++i) {
        if (std::isnan(v.lat[i])) continue;
        double lon = v.lon[i] - centre;
        lon -= 360 * std::round(lon / 360);
        lon += centre;
        west = std::min(west, lon), east = std::max(east, lon);
        south = std::min(south, v.lat[i]), north = std::max(north, v.lat[i]);
    }
    // Half a pixel or finer, in whole thousandths of a degree.
    double step = std::floor(v.pixelKm / 111.2 / 2 * 1000) / 1000;
    step = std::clamp(step, 0.001, 0.1);
    double pad = 2 * step;
    auto snapDown = [&](double v) { return std::floor(v / step) * step; };
    auto snapUp = [&](double v) { return std::ceil(v / step) * step; };
    // grdlandmask answers water inside a continent whose polygon runs out
    // of a region wider than half the globe (Central Asia in a box from
    // 159 W to 79 E): such views take all longitudes too.
    if (east - west > 180 || north > 88 || south < -88) {
        // Round the globe or over a pole: all longitudes, on a step that
        // divides the circle evenly (and the half circle, for the poles).
        const double parts = 2 * std::ceil(360 / step / 2);
        step = 360 / parts;
        west = -180, east = 180;
        south = north > 88 ? 90 - snapUp(90 - (south - pad)) : snapDown(south - pad);
        north = north > 88 ? 90 : snapUp(north + pad);
        if (south < -88) south = -90, north = north > 88 ? 90 : -90 + snapUp(north + pad + 90);
    } else {
        west = snapDown(west - pad), east = snapUp(east + pad);
        south = std::max(-90.0, snapDown(south - pad)), north = std::min(90.0, snapUp(north + pad));
    }
    std::printf("%.9f %.9f %.9f %.9f %.12f\n", west, east, south, north, step);
    return 0;
}

int Truth(int argc, char** argv)
{
    if (argc != 7) throw std::runtime_error("truth DATA CFG REGION GRIDVALUES OUT.png");
    const ViewPixels v = PixelsOf(argv[2], argv[3]);
    // The region line: west east south north step, the grid's nodes on it.
    std::istringstream info(ReadText(argv[4]));
    double west, east, south, north, dx;
    if (!(info >> west >> east >> south >> north >> dx) || !(dx > 0)) throw std::runtime_error("bad region");
    const double dy = dx;
    const long nx = std::lround((east - west) / dx) + 1, ny = std::lround((north - south) / dy) + 1;
    std::ifstream values(argv[5]);
    std::vector<uint8_t> grid(static_cast<size_t>(nx * ny));
    for (auto& g : grid) {
        double z;
        if (!(values >> z)) throw std::runtime_error("grid values end early");
        if (!(z == 0 || z == 1)) throw std::runtime_error("grid values are not 0 or 1");
        g = z > 0.5 ? kTruthLand : kTruthWater;
    }
    Screen::Surface truth{};
    for (size_t i = 0; i < truth.size(); ++i) {
        if (std::isnan(v.lat[i])) {
            truth[i] = kOffGlobe;
            continue;
        }
        double lon = v.lon[i];
        while (lon < west - dx / 2) lon += 360;
        while (lon > west + 360 - dx / 2) lon -= 360;
        const long col = std::clamp(std::lround((lon - west) / dx), 0L, nx - 1);
        const long row = std::clamp(std::lround((v.lat[i] - south) / dy), 0L, ny - 1);
        truth[i] = grid[static_cast<size_t>(row * nx + col)];  // rows from the south
    }
    if (!WritePng(argv[6], truth, TruthPalette())) throw std::runtime_error("cannot write the truth");
    return 0;
}

int Judge(int argc, char** argv)
{
    if (argc != 7) throw std::runtime_error("judge DATA CFG TRUTH.png SHOT.png MARKED.png");
    const std::vector<uint8_t> truth = ReadIndexedPng(argv[4]);
    std::vector<uint8_t> shot = ReadIndexedPng(argv[5]);
    // Judged: pixels on the globe, in the water or land colour, at least
    // 2 px from a true shore and 3 px from the rim.
    long judged = 0, waterAsLand = 0, landAsWater = 0, trueLand = 0;
    Screen::Surface marked{};
    auto at = [&](int x, int y) { return truth[static_cast<size_t>(y * kW + x)]; };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y * kW + x);
            marked[i] = shot[i];
            const uint8_t t = truth[i];
            if (t == kOffGlobe) continue;
            const int shown = shot[i];
            if (shown != kWaterAttr && shown != kLandAttr) continue;
            bool clear = true;
            const int reach = std::max(kShoreMarginPx, kRimMarginPx);
            for (int dy = -reach; dy <= reach && clear; ++dy)
                for (int dx = -reach; dx <= reach && clear; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (dx * dx + dy * dy > reach * reach) continue;
                    if (xx < 0 || xx >= kW || yy < 0 || yy >= kH) continue;
                    const uint8_t n = at(xx, yy);
                    const int d2 = dx * dx + dy * dy;
                    if (n == kOffGlobe && d2 <= kRimMarginPx * kRimMarginPx) clear = false;
                    if (n != kOffGlobe && n != t && d2 <= kShoreMarginPx * kShoreMarginPx) clear = false;
                }
            if (!clear) continue;
            ++judged;
            trueLand += t == kTruthLand;
            if (t == kTruthLand && shown == kWaterAttr) ++landAsWater, marked[i] = 12;
            if (t == kTruthWater && shown == kLandAttr) ++waterAsLand, marked[i] = 14;
        }
    // The committed colours of a new installation, with red and yellow marks.
    Screen::Palette palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 25, 58, 59, 60, 61, 62, 63};
    if (!WritePng(argv[6], marked, palette)) throw std::runtime_error("cannot write the marked picture");
    std::printf("%ld %ld %ld %ld %ld\n", judged, waterAsLand + landAsWater, waterAsLand, landAsWater, trueLand);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "cfg") return Cfg(argc, argv);
        if (command == "capitals") return Capitals(argc, argv);
        if (command == "region") return Region(argc, argv);
        if (command == "truth") return Truth(argc, argv);
        if (command == "judge") return Judge(argc, argv);
        throw std::runtime_error("usage: kestran-fill cfg|region|truth|judge ...");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestran-fill: %s\n", e.what());
        return 1;
    }
}
