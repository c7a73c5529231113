#pragma once
// A map store and a scene on a quiet headless display, holding the world map
// of the data builder when it is there (or a generated world of the same
// size), with the view helpers the benchmark and the picture tests share.

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "geometry/fixed_math.h"
#include "mapdata/map_loader.h"
#include "mapdata/map_store.h"
#include "screen/backend.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "tests/view/synthetic_map.h"
#include "view/class_attributes.h"
#include "view/detailed_map.h"
#include "view/globe_scene.h"
#include "view/grid.h"
#include "view/key_stop.h"
#include "view/mark_overlay.h"
#include "view/view_geometry.h"

namespace world_scene {

// Never a key (except Enter while `confirm` is set, for the loader's
// warnings), no sound, no time.
class QuietBackend : public Backend {
public:
    bool confirm = false;
    std::string PollKey(const Screen&) override { return confirm ? "\r" : ""; }
    void Tone(float, float) override {}
    double Seconds() override { return 0; }
};

inline std::string MapPath(const std::string& name) { return std::string(KESTRAN_SOURCE_DIR) + "/data/" + name; }
inline std::string WorldMapPath() { return MapPath("world50a.ks1"); }

struct Scene {
    synthetic::Generator generator{1234};
    QuietBackend backend;
    Screen screen{backend};
    MapStore store;
    GlobeScene s{screen, store};
    std::string source;

    // The world map when asked for and present, else a generated world of
    // `percent` of the full size.
    explicit Scene(int percent, bool worldMap = true, const std::string& mapName = "world50a.ks1")
    {
        screen.SetScreenMode(ScreenMode::Graphics);
        for (int k = 0; k <= kCircleSteps; ++k) {
            s.circleCos[k] = static_cast<int16_t>(Nint(std::cos(2 * k * kDegToRad) * 6378));
            s.circleSin[k] = static_cast<int16_t>(Nint(std::sin(2 * k * kDegToRad) * 6378));
        }
        store.freeMemory = [] { return int64_t{64} << 20; };
        if (worldMap && LoadWorldMap(mapName)) {
            source = mapName;
        } else {
            store.map = generator.Make({}, percent);
            source = "generated " + std::to_string(percent) + "%";
        }
        store.freeMemory = nullptr;
        // The class colours of a new installation.
        const int attrs[] = {0,          kWaterAttr, kLandAttr,      kCoastAttr, kRiverAttr, kCountryAttr,
                             kStateAttr, kGridAttr,  kBackgroundAttr};
        constexpr std::array<int, 9> kNewColours = {0, 1, 20, 25, 3, 5, 10, 8, 0};
        for (int i = 1; i <= 8; ++i) screen.SetPaletteEntry(attrs[i], kNewColours[i]);
        FirstView();
    }

    // The map and the water and mark files beside it, read from their own
    // directory as the program reads them from the current one.
    bool LoadWorldMap(const std::string& mapName = "world50a.ks1")
    {
        if (!std::filesystem::exists(MapPath(mapName))) return false;
        const auto here = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(MapPath(mapName)).parent_path());
        backend.confirm = true;
        const int result = LoadMap(screen, store, mapName, SceneListBytes(s));
        backend.confirm = false;
        std::filesystem::current_path(here);
        screen.ClearScreen();
        return result == 0;
    }

    // 30 N 90 W, magnification 0.83333, twist 10 degrees, grid every 40.
    void FirstView() { Look(30, -90, 0.83333f, 10); }

    void Look(float lat, float lon, float magnification, float twistDeg = 0)
    {
        s.view.tiltAngle = static_cast<float>(-lat * 3.141592654 / 180);
        s.view.spinAngle = static_cast<float>(-lon * 3.141592654 / 180);
        s.view.twistAngle = static_cast<float>(twistDeg * 3.141592654 / 180);
        s.view.magnification = magnification;
        s.gridAuto = true;
        s.grid.gridBand = 0;
        SetMagnification(s, s.view.magnification);
        BuildViewMatrix(s.view, s.matrix);
        BuildMeridianTable(s);
        const LatLon c = GlobePointToLatLon(ToGlobe(s.matrix, ViewPoint{6378, 0, 0}));
        s.view.centreLat = c.lat;
        s.view.centreLon = c.lon;
        EstimateVisibleRegion(s);
        s.pages = {1, 0};
        screen.SetPages(1, 0);
    }

    void DetailedFrame()
    {
        screen.ClearScreen();
        SetNormalWindow(s);
        KeyStop stop;
        stop.drawToEnd = true;
        DrawDetailedMap(s, stop);
    }

    // As the main loop's automatic rotation draws it, one degree per frame.
    void RotationFrame()
    {
        screen.ClearScreen();
        SetNormalWindow(s);
        s.view.spinAngle += static_cast<float>(3.141592654 / 180);
        BuildViewMatrix(s.view, s.matrix);
        BuildMeridianTable(s);
        EstimateVisibleRegion(s);
        KeyStop stop;
        stop.keyEndsGrid = false;
        DrawDetailedMap(s, stop);
        if (!stop.stepKeyRead) ChoosePages(screen, s.pages, PageChoice::Exchange);
    }

    int Points() const
    {
        size_t n = 0;
        for (const PolylineSet& set : store.map.classes) n += set.points.size();
        return static_cast<int>(n);
    }
};

}  // namespace world_scene
