// The mouse, the help screen, live detail and the start options on the
// real program, driven headless: the mouse tokens of kestran-shot go the
// way a window's mouse events go.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "geometry/fixed_math.h"
#include "mapdata/map_file.h"
#include "screen/keys.h"
#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"
#include "view/class_attributes.h"
#include "view/pointer_geometry.h"

namespace {

namespace fs = std::filesystem;

constexpr double kRadius = 6378;
constexpr double kAspect = 1.3175676;

// Each test runs in a fresh directory with the island map about 30N 90W
// (maximum magnification 3) and no place index.
using MouseAndHelp = shell_test::ShellTest;

struct Centre {
    double lat = 0, lon = 0;
};

// The latitude and longitude under a pixel of a view centred on 0N 0E
// without a twist, at magnification 1: the orthographic projection.
Centre UnderPixelOfTheZeroView(int px, int py)
{
    const double h = kRadius, w = kRadius * kAspect;
    const double x = -w + 2 * w * px / 639, y = h - 2 * h * py / 349;
    const double depth = std::sqrt(kRadius * kRadius - x * x - y * y);
    return {std::asin(y / kRadius) / kDegToRad, std::atan2(x, depth) / kDegToRad};
}

// The centre the outline view prints after Up and Down (which turn there
// and back).
Centre ShownCentre(const std::vector<std::string>& rows)
{
    EXPECT_GE(rows.size(), 3u);
    if (rows.size() < 3) return {};
    return {std::stod(rows[1].substr(rows[1].find('=') + 1)), std::stod(rows[2].substr(rows[2].find('=') + 1))};
}

std::vector<std::string> TextAfter(const std::string& options, const std::string& keys, const fs::path& dir)
{
    const auto run = shot::Shot(options + " --text --keys " + shot::Quote(keys), dir);
    EXPECT_EQ(run.status, 0) << keys << ": " << run.out;
    return shot::Lines(run.out);
}

shot::RgbImage PictureAfter(const std::string& options, const std::string& keys, const fs::path& dir)
{
    const auto run = shot::Shot(options + " --out shot.png --keys " + shot::Quote(keys), dir);
    EXPECT_EQ(run.status, 0) << keys << ": " << run.out;
    shot::RgbImage image;
    EXPECT_TRUE(shot::ReadPng(dir / "shot.png", image)) << keys;
    return image;
}

TEST_F(MouseAndHelp, DoubleClickCentresThePointUnderIt)
{
    const fs::path dir = fs::current_path();
    for (const auto& [px, py] : {std::pair{400, 100}, {250, 300}, {320, 175}, {120, 170}}) {
        const Centre expected = UnderPixelOfTheZeroView(px, py);
        const std::string click = "dclick:" + std::to_string(px) + "," + std::to_string(py);
        const Centre shown = ShownCentre(TextAfter("--at 0,0,1", "Enter " + click + " Up Down", dir));
        EXPECT_NEAR(shown.lat, expected.lat, 0.5) << click;
        EXPECT_NEAR(shown.lon, expected.lon, 0.5) << click;
    }
}

TEST_F(MouseAndHelp, DragMovesThePointUnderThePointerWithItAndDrawsTheDetail)
{
    const fs::path dir = fs::current_path();
    // 0N 0E is under the middle of the screen. Dragged along a row or a
    // column to another pixel it lies there, so the middle now shows the
    // point as far from 0N 0E as that pixel's point was, the other way.
    for (const auto& [px, py] : {std::pair{420, 175}, {200, 175}, {320, 75}, {320, 300}}) {
        const std::string drag = "drag:320,175:" + std::to_string(px) + "," + std::to_string(py);
        const auto rows = TextAfter("--at 0,0,1", "Enter " + drag, dir);
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[24], "") << drag << ": the detailed map, not the outline view, after the release";

        const Centre away = UnderPixelOfTheZeroView(px, py);
        const Centre shown = ShownCentre(TextAfter("--at 0,0,1", "Enter " + drag + " Up Down", dir));
        EXPECT_NEAR(shown.lat, -away.lat, 0.5) << drag;
        EXPECT_NEAR(shown.lon, -away.lon, 0.5) << drag;
    }
}

// The detailed map, not the outline view: land is filled and the status
// line is free of the orientation prompt.
void ExpectDetailedMap(const shell_test::ProgramRun& run, const std::string& what)
{
    EXPECT_GT(run.CountVisible(kLandAttr), 100) << what;
    EXPECT_EQ(run.Row(25), "") << what;
}

// Km between the globe points two views show at a pixel.
double DriftKm(const ViewState& before, const ViewState& after, int px, int py)
{
    const auto a = GlobePointAtPixel(before, px, py), b = GlobePointAtPixel(after, px, py);
    EXPECT_TRUE(a && b);
    if (!a || !b) return 1e9;
    return std::hypot(a->x - b->x, a->y - b->y, a->z - b->z);
}

TEST_F(MouseAndHelp, AWheelNotchZoomsByAQuarterAndDrawsTheDetail)
{
    const struct {
        const char* keys;
        float magnification;
    } cases[] = {
        {"Enter wheel:2", 0.83333f * 1.25f * 1.25f},
        {"Enter wheel:-3", 0.83333f / 1.25f / 1.25f / 1.25f},
        {"Enter wheel:1 wheel:-1", 0.83333f},
        {"Enter Right wheel:1@320,175", 0.83333f * 1.25f},  // from the outline view
    };
    for (const auto& c : cases) {
        const auto run = RunKeys(c.keys);
        EXPECT_NEAR(run->s.scene.view.magnification, c.magnification, 1e-4) << c.keys;
        ExpectDetailedMap(*run, c.keys);
    }
    // "+" and "-" keep their step of a tenth.
    EXPECT_FLOAT_EQ(RunKeys("Enter +")->s.scene.view.magnification, 0.83333f * 1.1f);
    // At the map's limit the wheel is refused as "+" is: one tone, the message.
    const auto limit = RunKeys("Enter Z '3' Enter wheel:3");
    EXPECT_FLOAT_EQ(limit->s.scene.view.magnification, 3);
    EXPECT_EQ(limit->Row(25), "Maximum magnification for this map file has been reached");
    EXPECT_EQ(std::count(limit->backend.Tones().begin(), limit->backend.Tones().end(), ToneRecord{2000, 1}), 1);
}

TEST_F(MouseAndHelp, ALongWheelRunIsOneZoomAndTheNextKeyIsCarriedOut)
{
    // However many notches a script asks for, they are one change of the
    // view and one drawing: the key after them is read at once.
    const auto zoomed = RunKeys("Enter wheel:-100");
    const auto turned = RunKeys("Enter wheel:-100 Right");
    EXPECT_EQ(turned->s.scene.view.magnification, zoomed->s.scene.view.magnification);
    EXPECT_NE(turned->s.scene.view.centreLon, zoomed->s.scene.view.centreLon);
}

TEST_F(MouseAndHelp, TheWheelKeepsThePointUnderThePointer)
{
    const auto before = RunKeys("Enter");
    for (const int notches : {1, -1, 3}) {
        for (const auto& [px, py] : {std::pair{400, 110}, {250, 230}, {330, 180}}) {
            const std::string wheel =
                "wheel:" + std::to_string(notches) + "@" + std::to_string(px) + "," + std::to_string(py);
            const auto after = RunKeys("Enter " + wheel);
            const double halfPixelKm = after->s.scene.view.halfHeight / (Screen::kHeight - 1);
            EXPECT_LT(DriftKm(before->s.scene.view, after->s.scene.view, px, py), halfPixelKm) << wheel;
            EXPECT_NEAR(NorthHeadingDegrees(after->s.scene.view), NorthHeadingDegrees(before->s.scene.view), 0.01)
                << wheel;
        }
    }
    // Off the globe, and without a place, the zoom is about the centre.
    for (const char* wheel : {"wheel:1@5,5", "wheel:1"}) {
        const auto after = RunKeys(std::string("Enter ") + wheel);
        EXPECT_EQ(after->s.scene.view.spinAngle, before->s.scene.view.spinAngle) << wheel;
        EXPECT_EQ(after->s.scene.view.tiltAngle, before->s.scene.view.tiltAngle) << wheel;
    }
}

TEST_F(MouseAndHelp, InTheMiddleOfADragThePictureIsTheDetailedMap)
{
    const auto run = RunKeys("Enter down:320,175 move:360,150");
    ExpectDetailedMap(*run, "in the drag");
    // The same picture as with live detail on, and as after the release.
    const fs::path dir = fs::current_path();
    const auto mid = PictureAfter("", "Enter down:320,175 move:360,150 snap:mid.png up:360,150", dir);
    shot::RgbImage snapped;
    ASSERT_TRUE(shot::ReadPng(dir / "mid.png", snapped));
    EXPECT_EQ(snapped.rgb, mid.rgb);
    EXPECT_EQ(PictureAfter("", "Enter D down:320,175 move:360,150", dir).rgb, mid.rgb);
}

TEST_F(MouseAndHelp, ADragNeverTwistsAndUSetsNorthStraightUp)
{
    // The first view is twisted by 10 degrees.
    const auto first = RunKeys("Enter");
    const double heading = NorthHeadingDegrees(first->s.scene.view);
    EXPECT_NEAR(heading, 10, 3);
    for (const char* drag : {"drag:250,175:400,175", "drag:320,90:200,90", "drag:300,260:420,250",
                             "drag:320,175:320,60 drag:200,175:420,175"}) {
        const auto run = RunKeys(std::string("Enter ") + drag);
        EXPECT_NEAR(NorthHeadingDegrees(run->s.scene.view), heading, 0.01) << drag;

        for (const char* upright : {" U", " u", " dclick:320,22"}) {  // the key, and just above the rim
            const auto up = RunKeys(std::string("Enter ") + drag + upright);
            EXPECT_EQ(up->s.scene.view.twistAngle, 0) << drag << upright;
            EXPECT_NEAR(NorthHeadingDegrees(up->s.scene.view), 0, 1e-3) << drag << upright;
            const GlobePoint a = LatLonToGlobePoint(up->s.scene.view.centreLat, up->s.scene.view.centreLon);
            const GlobePoint b = LatLonToGlobePoint(run->s.scene.view.centreLat, run->s.scene.view.centreLon);
            EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), 5) << drag << upright << ": the centre stays";
        }
    }
    // The key keeps the outline view as the other turning keys do; the
    // double-click draws the detail.
    EXPECT_EQ(RunKeys("Enter U")->Row(25).substr(0, 10), RunKeys("Enter Right")->Row(25).substr(0, 10));
    ExpectDetailedMap(*RunKeys("Enter dclick:320,22"), "double-click above the rim");
    // Far off the rim a double-click does nothing.
    EXPECT_EQ(RunKeys("Enter dclick:320,2")->s.scene.view.twistAngle, first->s.scene.view.twistAngle);
}

TEST_F(MouseAndHelp, ButtonsWorkOnTheGlobeAndTheMenuBarAndNowhereElse)
{
    const fs::path dir = fs::current_path();
    const auto menuBar = TextAfter("", "Enter Esc", dir);
    ASSERT_EQ(menuBar.size(), 25u);
    // The right button is Esc.
    EXPECT_EQ(TextAfter("", "Enter rclick:5,5", dir)[24], menuBar[24]);
    // A click on "Find" in the bar chooses it, as Enter on it does.
    EXPECT_EQ(TextAfter("", "Enter Esc click:20,342", dir)[24], TextAfter("", "Enter Esc Enter", dir)[24]);
    // Off the globe, a wheel in a prompt and on an empty part of the bar
    // the mouse does nothing, neither there nor afterwards.
    const struct {
        const char* mouse;
        const char* keys;
    } cases[] = {
        {"Enter click:5,5 dclick:5,5 drag:5,5:300,200", "Enter"},
        {"Enter Z wheel:2 Esc", "Enter Z Esc"},
        // A click off a prompt's field is Esc; on the field it is nothing.
        {"Enter Z click:320,175", "Enter Z Esc"},
        {"Enter Esc Enter Right Right Enter Enter click:600,343", "Enter Esc Enter Right Right Enter Enter Esc"},
        {"Enter Z click:212,343 '2' Enter", "Enter Z '2' Enter"},
        {"Enter Esc click:630,342 dclick:320,175", "Enter Esc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureAfter("", c.mouse, dir).rgb, PictureAfter("", c.keys, dir).rgb) << c.mouse;
}

TEST_F(MouseAndHelp, F1ShowsTheHelpAndAnyKeyRestoresThePictureExactly)
{
    const fs::path dir = fs::current_path();
    // The start-up prompt, the globe, the menu bar, the list of map files.
    for (const std::string setup : {"", "Enter", "Enter Right", "Enter Esc", "Enter Esc Right Enter"}) {
        const auto help = TextAfter("", setup + " F1", dir);
        ASSERT_EQ(help.size(), 25u);
        EXPECT_NE(help[0].find("KESTRAN: keys and mouse"), std::string::npos) << setup;
        const auto run = shot::Shot(
            "--keys " + shot::Quote(setup + " snap:before.png F1 snap:help.png x") + " --out after.png", dir);
        ASSERT_EQ(run.status, 0) << setup << ": " << run.out;
        shot::RgbImage before, during, after;
        ASSERT_TRUE(shot::ReadPng(dir / "before.png", before));
        ASSERT_TRUE(shot::ReadPng(dir / "help.png", during));
        ASSERT_TRUE(shot::ReadPng(dir / "after.png", after));
        EXPECT_NE(during.rgb, before.rgb) << setup;
        EXPECT_EQ(after.rgb, before.rgb) << setup;
    }
    // The key that ends the help is not carried out.
    EXPECT_EQ(TextAfter("", "Enter Esc F1 Esc", dir)[24], TextAfter("", "Enter Esc", dir)[24]);
}

TEST_F(MouseAndHelp, LiveDetailDrawsTheMapAtEveryTurnAndZoom)
{
    const fs::path dir = fs::current_path();
    EXPECT_EQ(TextAfter("", "Enter D", dir)[24], "Detail while turning ON");
    EXPECT_EQ(TextAfter("", "Enter d D", dir)[24], "Detail while turning OFF");
    const struct {
        const char* live;
        const char* keys;
        // clang-format off
    } cases[] = {
        {"Enter D Right", "Enter Right Enter"},
        {"Enter D Tab Up", "Enter Tab Up Enter"},
        {"Enter D +", "Enter + Enter"},
        {"Enter D drag:320,175:360,150", "Enter drag:320,175:360,150"},
        {"Enter D D Right", "Enter Right"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(PictureAfter("", c.live, dir).rgb, PictureAfter("", c.keys, dir).rgb) << c.live;
}

TEST_F(MouseAndHelp, CoordinatesUpdateCentresTheTypedPoint)
{
    const fs::path dir = fs::current_path();
    // The first view is twisted by 10 degrees; the typed point still comes
    // to the middle.
    const std::string keys =
        "Enter Esc Enter Right Right Enter Enter CtrlY '32.5' Enter Right Enter CtrlY '-87.25' Enter "
        "Right Right Enter Up Down";
    const Centre shown = ShownCentre(TextAfter("", keys, dir));
    EXPECT_NEAR(shown.lat, 32.5, 0.05);
    EXPECT_NEAR(shown.lon, -87.25, 0.05);
}

TEST_F(MouseAndHelp, MissingDataFilesAreNamed)
{
    const fs::path dir = fs::current_path();
    for (const char* keys : {"Enter Esc Enter Enter", "Enter Esc Enter Right Enter"})
        EXPECT_EQ(TextAfter("", keys, dir)[24],
                  "The place index index.1ks is not in this folder.  Hit any key to continue.")
            << keys;

    // A map whose water file is missing: after the warning the start-up
    // prompt stands alone on its row.
    MapFileContents map;
    map.waterSet = 5;
    map.title = "wet";
    map.records = {{1000, {LatLonToGlobePoint(0, 0), LatLonToGlobePoint(1, 1)}}};
    ASSERT_TRUE(WriteBytesToFile("wet.ks1", WriteMapFile(map)));
    const auto rows = shot::Lines(shot::Shot("--text --keys x wet.ks1", dir).out);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[24], "                         Hit <RETURN> TO CONTINUE");
}

// The start options with the committed data, where Paris is.
class StartOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = shot::ScratchDir("start-options");
        for (const auto& entry : fs::directory_iterator(fs::path(KESTRAN_SOURCE_DIR) / "data"))
            if (entry.path().filename() != "KESTRAN.CFG") fs::copy(entry.path(), dir_ / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(StartOptions, AtAndFindCentreTheFirstView)
{
    for (const char* options : {"--at 48.85,2.35,12", "--find paris", "--find Paris --at 48.85,2.35,12"}) {
        const auto rows = TextAfter(options, "Enter Up Down", dir_);
        ASSERT_EQ(rows.size(), 25u) << options;
        const Centre shown = ShownCentre(rows);
        EXPECT_NEAR(shown.lat, 48.85, 0.1) << options;
        EXPECT_NEAR(shown.lon, 2.35, 0.1) << options;
        EXPECT_EQ(rows[3].substr(rows[3].find("MAG")), "MAG =  12.0x") << options;
    }
    // Without a magnification the saved one stays; beyond the map's limit it is clamped.
    EXPECT_NE(TextAfter("--at -33.9,18.4", "Enter Up Down", dir_)[3].find("MAG =   0.8x"), std::string::npos);
    EXPECT_NE(TextAfter("--at 0,0,99", "Enter Up Down", dir_)[3].find("MAG =  12.0x"), std::string::npos);

    const auto unknown = TextAfter("--find xqzzy", "", dir_);
    EXPECT_EQ(unknown[23], "               No place named 'xqzzy' in index.1ks");
}

TEST_F(StartOptions, AMapChosenWhileTheViewLooksElsewhereIsShownWhole)
{
    // From the first view, on America: EUROPE.KS1 (row 4 of the list) turns
    // the view to Europe; NAMERICA.KS1 holds the centre and leaves it.
    const auto europe = TextAfter("", "Enter Esc Right Enter dclick:100,49 Up Down", dir_);
    ASSERT_EQ(europe.size(), 25u);
    const Centre there = ShownCentre(europe);
    EXPECT_NEAR(there.lat, 53, 3);
    EXPECT_NEAR(there.lon, 10, 3);
    const double magnification = std::stod(europe[3].substr(europe[3].find('=') + 1));
    EXPECT_GT(magnification, 1.5);
    EXPECT_LT(magnification, 3);

    const Centre first = ShownCentre(TextAfter("", "Enter Up Down", dir_));
    const Centre kept = ShownCentre(TextAfter("", "Enter Esc Right Enter Up Up Up Enter Up Down", dir_));
    EXPECT_NEAR(kept.lat, first.lat, 0.05);
    EXPECT_NEAR(kept.lon, first.lon, 0.05);
}

TEST_F(StartOptions, BadValuesAreRefusedWithTheUsage)
{
    for (const char* options : {"--at 91,0", "--at 0,181", "--at 1", "--at 1,2,0", "--at 1,2,3,4", "--at a,b",
                                "--at 1,,2", "--at", "--find"}) {
        const auto run = shot::Shot(std::string(options) + " 2>&1", dir_);
        EXPECT_EQ(run.status, 2) << options;
        EXPECT_NE(run.out.find("usage:"), std::string::npos) << options;
#ifdef KESTRAN_PATH
        const auto viewer = shot::Run(shot::Quote(KESTRAN_PATH) + " " + options + " 2>&1", dir_);
        EXPECT_EQ(viewer.status, 2) << options;
        EXPECT_NE(viewer.out.find("usage:"), std::string::npos) << options;
#endif
    }
}

}  // namespace
