// The real viewer in a real window: kestran runs under a virtual X server,
// xdotool types the keys, and a capture of the window must show the same
// picture as kestran-shot gives for the same keys.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "screen/clock_ticks.h"
#include "screen/window_geometry.h"
#include "shell/startup.h"
#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A child process that is ended (SIGTERM, then SIGKILL) when the test ends.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // Starts `argv` with `env` added; `keepFd` stays open in the child.
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, const fs::path& dir,
               const fs::path& output, int keepFd = -1)
    {
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            setpgid(0, 0);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != keepFd) close(fd);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        return true;
    }

    pid_t Pid() const { return pid_; }

    bool Running()
    {
        if (pid_ <= 0) return false;
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return false;
        }
        return true;
    }

    // Waits up to `limit` for the child to end by itself; its status or -1.
    int Wait(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
        return Running() ? -1 : status_;
    }

    void Stop()
    {
        if (!Running()) return;
        kill(pid_, SIGTERM);
        if (Wait(3000ms) == -1 && pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// A virtual X server on a free display number.
class VirtualDisplay {
public:
    bool Start(const fs::path& dir)
    {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const bool started = server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                            "-nolisten", "tcp", "-noreset"},
                                           {}, dir, dir / "xvfb.log", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto until = std::chrono::steady_clock::now() + 15s;
        while (started && std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 100) > 0) {
                char c;
                if (read(fds[0], &c, 1) != 1) break;
                number += c;
            }
        }
        close(fds[0]);
        if (number.empty() || number.back() != '\n') return false;
        number.pop_back();
        name_ = ":" + number;
        return true;
    }
    const std::string& Name() const { return name_; }

private:
    Child server_;
    std::string name_;
};

// The xdotool key names of the key-script tokens used below.
const std::map<std::string, std::string> kXdotoolKeys = {
    {"Enter", "Return"}, {"Esc", "Escape"}, {"Right", "Right"}, {"Left", "Left"},
    {"Up", "Up"},        {"Down", "Down"},  {"Tab", "Tab"},     {"plus", "plus"},
};

std::string Shell(const std::string& command) { return shot::Run(command + " 2>/dev/null", fs::current_path()).out; }

// CPU seconds the process has used so far.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The window's 640 x 350 picture: the letterboxed 4:3 area, each picture
// pixel read at the centre of the window pixels it covers.
bool CaptureWindow(const std::string& display, const std::string& window, const fs::path& file, shot::RgbImage& picture)
{
    shot::Run("DISPLAY=" + display + " import -window " + window + " " + shot::Quote(file.string()) + " 2>/dev/null",
              file.parent_path());
    shot::RgbImage capture;
    if (!shot::ReadPng(file, capture)) return false;
    const PixelRect box = LetterboxRect(capture.width, capture.height);
    if (box.width < 640 || box.height < 350) return false;
    picture.width = 640;
    picture.height = 350;
    picture.rgb.resize(640 * 350 * 3);
    for (int y = 0; y < 350; ++y) {
        const int cy = box.y + static_cast<int>((y + 0.5) * box.height / 350);
        for (int x = 0; x < 640; ++x) {
            const int cx = box.x + static_cast<int>((x + 0.5) * box.width / 640);
            const auto rgb = capture.At(cx, cy);
            std::copy(rgb.begin(), rgb.end(), picture.rgb.begin() + 3 * (y * 640 + x));
        }
    }
    return true;
}

int Differences(const shot::RgbImage& a, const shot::RgbImage& b)
{
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) count += a.At(x, y) != b.At(x, y);
    return count;
}

// The viewer in a window of its own virtual display, with xdotool at hand.
class ViewerWindow {
public:
    explicit ViewerWindow(bool manageWindows = false) : manageWindows_(manageWindows) {}

    // Starts the viewer in `dir`; false (with the reason in `problem`) when it
    // cannot, `skip` when the machine has no virtual display to offer.
    bool Start(const fs::path& dir, const std::vector<std::string>& arguments, std::string& problem, bool& skip)
    {
        dir_ = dir;
        skip = !display_.Start(dir);
        if (skip) return false;
        if (manageWindows_ && !StartWindowManager()) {
            problem = "matchbox-window-manager cannot start (tools/install-deps installs it)";
            return false;
        }
        std::vector<std::string> argv = {KESTRAN_PATH};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        if (!viewer_.Start(argv, {{"DISPLAY", display_.Name()}, {"SDL_AUDIODRIVER", "dummy"}}, dir,
                           dir / "kestran.out")) {
            problem = "the viewer did not start";
            return false;
        }
        for (int i = 0; i < 100 && window_.empty() && viewer_.Running(); ++i) {
            window_ = Xdotool("search --name '^KESTRAN' | head -1");
            while (!window_.empty() && (window_.back() == '\n' || window_.back() == ' ')) window_.pop_back();
            if (window_.empty()) std::this_thread::sleep_for(100ms);
        }
        if (window_.empty()) {
            problem = "no window appeared on " + display_.Name() + (viewer_.Running() ? "" : " (the viewer ended)");
            return false;
        }
        Xdotool("mousemove --window " + window_ + " 20 20 windowfocus --sync " + window_);
        return true;
    }

    // A window manager, without which the virtual display cannot show a
    // window full screen; it maximises the window. False when there is none.
    bool StartWindowManager()
    {
        if (!windowManager_.Start({"matchbox-window-manager", "-use_titlebar", "no"}, {{"DISPLAY", display_.Name()}},
                                  dir_, dir_ / "wm.out"))
            return false;
        std::this_thread::sleep_for(300ms);
        return windowManager_.Running();
    }

    // The xdotool words that put the pointer on picture pixel (x, y).
    std::string At(int x, int y)
    {
        int width = 0, height = 0;
        std::istringstream geometry(Xdotool("getwindowgeometry --shell " + window_));
        for (std::string line; std::getline(geometry, line);) {
            if (line.starts_with("WIDTH=")) width = std::stoi(line.substr(6));
            if (line.starts_with("HEIGHT=")) height = std::stoi(line.substr(7));
        }
        const PixelRect box = LetterboxRect(width, height);
        const int wx = box.x + static_cast<int>((x + 0.5) * box.width / 640);
        const int wy = box.y + static_cast<int>((y + 0.5) * box.height / 350);
        return "mousemove --window " + window_ + " " + std::to_string(wx) + " " + std::to_string(wy) + " ";
    }

    // One property of the window as xprop prints it.
    std::string Xprop(const std::string& property)
    {
        return Shell("DISPLAY=" + display_.Name() + " xprop -id " + window_ + " " + property);
    }

    std::string Xdotool(const std::string& arguments)
    {
        return Shell("DISPLAY=" + display_.Name() + " xdotool " + arguments);
    }
    const std::string& Window() const { return window_; }
    Child& Viewer() { return viewer_; }
    const shot::RgbImage& Picture() const { return picture_; }

    // Waits until the viewer has settled: the same picture twice and hardly
    // any CPU used in between, as kestran-shot types at idle; with a goal,
    // until that picture is shown.
    bool Settle(const shot::RgbImage* goal = nullptr)
    {
        const auto until = std::chrono::steady_clock::now() + 60s;
        bool have = false;
        shot::RgbImage previous;
        while (std::chrono::steady_clock::now() < until && viewer_.Running()) {
            const double cpu = CpuSeconds(viewer_.Pid());
            const auto start = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(400ms);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const bool quiet = CpuSeconds(viewer_.Pid()) - cpu < 0.25 * seconds;
            if (!CaptureWindow(display_.Name(), window_, dir_ / "capture.png", picture_)) continue;
            const bool same = have && Differences(picture_, previous) == 0;
            previous = picture_;
            have = true;
            if (same && quiet && (!goal || Differences(picture_, *goal) == 0)) return true;
        }
        return false;
    }

    // Seconds from `act` until the window shows `goal`, or -1 when it has
    // not within `limit`. Each capture counts at its end, so the figure
    // is an upper bound.
    double SecondsUntilShown(const std::function<void()>& act, const shot::RgbImage& goal,
                             std::chrono::milliseconds limit)
    {
        const auto start = std::chrono::steady_clock::now();
        act();
        while (std::chrono::steady_clock::now() - start < limit && viewer_.Running()) {
            if (!CaptureWindow(display_.Name(), window_, dir_ / "capture.png", picture_)) continue;
            if (Differences(picture_, goal) == 0)
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        return -1;
    }

    // The window's picture against `expected`; on a mismatch both are kept
    // for a person, as the test directory goes away.
    std::string Mismatch(const shot::RgbImage& expected, const fs::path& expectedFile)
    {
        if (Settle(&expected)) return {};
        const fs::path keep = fs::temp_directory_path() / ("kestran-window-failure-" + std::to_string(getpid()));
        fs::create_directories(keep);
        fs::copy_file(dir_ / "capture.png", keep / "window.png", fs::copy_options::overwrite_existing);
        fs::copy_file(expectedFile, keep / "expected.png", fs::copy_options::overwrite_existing);
        return std::to_string(Differences(picture_, expected)) + " of 224000 pixels differ; see " +
               (keep / "window.png").string() + " against " + (keep / "expected.png").string();
    }

private:
    fs::path dir_;
    VirtualDisplay display_;
    Child windowManager_;
    Child viewer_;
    std::string window_;
    shot::RgbImage picture_;
    bool manageWindows_;
};

// What kestran-shot shows after `script`, written to `file`; `start` are
// the start options and the map, as the viewer was given them (the map
// name ends the command line).
shot::RgbImage Expected(const std::string& script, const fs::path& file, const std::string& start = "")
{
    const auto run = shot::Shot("--keys " + shot::Quote(script) + " --out " + shot::Quote(file.string()) + " " + start,
                                file.parent_path());
    EXPECT_EQ(run.status, 0) << script << ": " << run.out;
    shot::RgbImage image;
    EXPECT_TRUE(shot::ReadPng(file, image)) << script;
    return image;
}

// Starts the viewer in `dir`: the test is skipped where the machine has no
// virtual display and fails where the viewer does not start.
void StartViewer(ViewerWindow& w, const fs::path& dir)
{
    std::string problem;
    bool skip = false;
    if (w.Start(dir, {}, problem, skip)) return;
    if (skip) GTEST_SKIP() << "Xvfb cannot start on this machine";
    FAIL() << problem;
}

// Runs in a fresh directory holding a small map and name-code table.
using WindowEndToEnd = shell_test::ShellTest;

TEST_F(WindowEndToEnd, WindowShowsWhatTheHeadlessRunnerShows)
{
    const fs::path dir = fs::current_path();
    // Past the start-up prompt to the globe, then one turn to the east.
    const std::vector<std::string> keys = {"Enter", "Right"};
    std::string script;
    for (const auto& key : keys) script += (script.empty() ? "" : " ") + key;
    const shot::RgbImage expected = Expected(script, dir / "expected.png");

    ViewerWindow w;
    StartViewer(w, dir);
    if (IsSkipped() || HasFailure()) return;
    for (const auto& key : keys) {
        ASSERT_TRUE(w.Settle()) << "the viewer did not settle before " << key;
        w.Xdotool("key " + kXdotoolKeys.at(key));
    }
    const std::string mismatch = w.Mismatch(expected, dir / "expected.png");
    EXPECT_TRUE(mismatch.empty()) << mismatch;
    w.Viewer().Stop();
}

TEST_F(WindowEndToEnd, MouseHelpLiveDetailAndFullScreenActAsInTheHeadlessRunner)
{
    const fs::path dir = fs::current_path();
    ViewerWindow w(true);
    StartViewer(w, dir);
    if (IsSkipped() || HasFailure()) return;
    const auto at = [&](int x, int y) { return w.At(x, y); };
    // Each step: what the hand does in the window, and the same for kestran-shot.
    const struct {
        std::string xdotool;
        std::string script;
        bool compare;
    } steps[] = {
        {"key Return", "Enter", false},
        {at(320, 175) + "click 4", "wheel:1@320,175", true},
        {at(400, 120) + "click 4", "wheel:1@400,120", true},
        // The detailed map in the middle of a drag, and north straight up.
        {at(320, 175) + "mousedown 1 " + at(360, 190), "down:320,175 move:360,190", true},
        {at(400, 200) + "mouseup 1", "move:400,200 up:400,200", true},
        {"key u", "u", true},
        {at(250, 150) + "click --repeat 2 --delay 80 1", "dclick:250,150", true},
        {"key d", "d", false},
        {"key Right", "Right", true},
        {"key F1", "F1", true},
        {"key space", "Space", true},
        {"key Escape", "Esc", true},
        // Full screen on and off is the window's: the menu bar stays, Find is
        // not chosen.
        {"key alt+Return", "", true},
        {"key alt+Return", "", true},
        // Save! by a click says so; the map list takes a double-click.
        {at(412, 342) + "click 1", "click:412,342", true},
        {"key x", "x", true},
        {at(72, 342) + "click 1", "click:72,342", true},
        {at(100, 21) + "click --repeat 2 --delay 80 1", "dclick:100,21", true},
    };
    std::string script;
    int n = 0;
    for (const auto& step : steps) {
        if (!step.script.empty()) script += (script.empty() ? "" : " ") + step.script;
        ASSERT_TRUE(w.Settle()) << "the viewer did not settle before " << step.xdotool;
        w.Xdotool(step.xdotool);
        if (!step.compare) continue;
        const fs::path file = dir / ("expected" + std::to_string(++n) + ".png");
        // Each run for the picture starts as the window's did, before Save!.
        fs::remove(dir / "KESTRAN.CFG");
        const shot::RgbImage expected = Expected(script, file);
        const std::string mismatch = w.Mismatch(expected, file);
        ASSERT_TRUE(mismatch.empty()) << "after " << step.xdotool << ": " << mismatch;
    }
    w.Viewer().Stop();
}

TEST_F(WindowEndToEnd, TheWindowShowsTheGlobeAsItsIconKeepsItsSizeAndNamesTheMap)
{
    const fs::path dir = fs::current_path();
    ViewerWindow w;
    StartViewer(w, dir);
    if (IsSkipped() || HasFailure()) return;
    EXPECT_EQ(w.Xdotool("getwindowname " + w.Window()), "KESTRAN - WORLD50A.KS1 - Esc: menu  F1: help\n")
        << "spelt as the map list spells it";
    EXPECT_NE(w.Xprop("WM_NORMAL_HINTS").find("program specified minimum size: 640 by 480"), std::string::npos)
        << w.Xprop("WM_NORMAL_HINTS");

    // The icon is the 64 x 64 desktop icon, pixel for pixel where it is
    // opaque (ARGB words after the width and the height).
    std::istringstream words(w.Xprop("-f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON"));
    std::string word;
    std::getline(words, word, '=');
    std::vector<uint32_t> icon;
    while (std::getline(words, word, ',')) icon.push_back(static_cast<uint32_t>(std::stoul(word)));
    ASSERT_EQ(icon.size(), 2u + 64 * 64);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    shot::RgbImage png;
    ASSERT_TRUE(shot::ReadPng(
        fs::path(KESTRAN_SOURCE_DIR) / "packaging/icons/hicolor/64x64/apps/org.kestran.Kestran.png", png));
    int opaque = 0, same = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t argb = icon[2 + static_cast<size_t>(y * 64 + x)];
            if ((argb >> 24) != 255) continue;
            ++opaque;
            const auto rgb = png.At(x, y);
            same += ((argb >> 16) & 255) == rgb[0] && ((argb >> 8) & 255) == rgb[1] && (argb & 255) == rgb[2];
        }
    EXPECT_GT(opaque, 1000) << "the globe fills most of the icon";
    EXPECT_EQ(same, opaque);
    w.Viewer().Stop();
}

// Every key is answered with its finished picture within half a second,
// on the maps a user starts with and at magnifications where most of the
// grid and the coasts lie off the page.
TEST_F(WindowEndToEnd, EveryKeyShowsItsPictureWithinHalfASecond)
{
    const fs::path dir = fs::current_path();
    for (const auto& file : fs::directory_iterator(fs::path(KESTRAN_SOURCE_DIR) / "data")) {
        fs::remove(dir / file.path().filename());
        fs::create_symlink(file.path(), dir / file.path().filename());
    }
    constexpr auto kLimit = 500ms;
    // The start-up Return also plays the opening animation, each of whose
    // steps waits for the clock's next tick.
    const auto opening = std::chrono::milliseconds(static_cast<int>(1000 * kDiscCount / kClockTicksPerSecond));
    constexpr int kBurst = 30;
    // A key, or (empty) a burst of wheel notches over the globe's centre.
    struct Step {
        std::string xdotool;
        std::string script;
    };
    const Step wheelBurst{"", [] {
                              std::string script;
                              for (int n = 0; n < kBurst; ++n)
                                  script += (n ? " " : "") + std::string("wheel:1@320,175");
                              return script;
                          }()};
    const struct {
        std::vector<std::string> start;
        std::vector<Step> steps;
    } cases[] = {
        {{"--at", "48.85,2.35,12"},
         {{"key Return", "Enter"}, {"key Return", "Enter"}, {"key Right", "Right"}, {"key n", "n"}, {"key plus", "+"}}},
        {{"--find", "paris", "europe.ks1"}, {{"key Return", "Enter"}, {"key Right", "Right"}}},
        {{"--at", "46,8,1", "europe.ks1"}, {{"key Return", "Enter"}, {"key Return", "Enter"}, {"key Right", "Right"}}},
        {{"--at", "46,8,60", "europe.ks1"},
         {{"key Return", "Enter"}, {"key Return", "Enter"}, {"key Right", "Right"}, {"key n", "n"}}},
        {{}, {{"key Return", "Enter"}, {"key d", "d"}, {"key Right", "Right"}, {"key Right", "Right"}}},
        // However the window takes the notches (one by one or together),
        // the last one's picture must be there; the time counts from the
        // first.
        {{}, {{"key Return", "Enter"}, wheelBurst}},
    };
    for (const auto& c : cases) {
        std::string start;
        for (const auto& word : c.start) start += shot::Quote(word) + " ";
        ViewerWindow w;
        std::string problem;
        bool skip = false;
        if (!w.Start(dir, c.start, problem, skip)) {
            if (skip) GTEST_SKIP() << "Xvfb cannot start on this machine";
            FAIL() << problem;
        }
        std::string script;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            script += (script.empty() ? "" : " ") + step.script;
            const fs::path file = dir / ("expected" + std::to_string(i) + ".png");
            const shot::RgbImage expected = Expected(script, file, start);
            ASSERT_TRUE(w.Settle()) << start << "before " << step.script;
            const std::string words = step.xdotool.empty()
                                          ? w.At(320, 175) + "click --repeat " + std::to_string(kBurst) + " --delay 1 4"
                                          : step.xdotool;
            const double seconds = w.SecondsUntilShown([&] { w.Xdotool(words); }, expected, 10s);
            ASSERT_GE(seconds, 0) << start << script << ": " << w.Mismatch(expected, file);
            const auto limit = i == 0 ? opening + kLimit : kLimit;
            EXPECT_LE(seconds, std::chrono::duration<double>(limit).count()) << start << script;
        }
        w.Viewer().Stop();
    }
}

}  // namespace

namespace {

// The Features menu and the names in the window, on the committed data:
// the menu's fields, a click on a switch, the redraw on leaving, and a
// place found by name, ringed and named, as kestran-shot shows them.
TEST_F(WindowEndToEnd, FeaturesAndNamesActAsInTheHeadlessRunner)
{
    const fs::path dir = fs::current_path();
    for (const auto& entry : fs::directory_iterator(fs::path(KESTRAN_SOURCE_DIR) / "data"))
        if (entry.path().filename() != "KESTRAN.CFG")
            fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    ViewerWindow w;
    std::string problem;
    bool skip = false;
    if (!w.Start(dir, {}, problem, skip)) {
        if (skip) GTEST_SKIP() << "Xvfb cannot start on this machine";
        FAIL() << problem;
    }
    const struct {
        std::string xdotool;
        std::string script;
        bool compare;
    } steps[] = {
        {"key Return", "Enter", true},
        {"key Escape Right Right Right Right Return", "Esc Right Right Right Right Enter", true},
        {w.At(560, 342) + "click 1", "click:560,342", true},  // Names
        {"key Escape Escape", "Esc Esc", true},
        {"key Escape Return Right Return t o k y o Return Return", "Esc Enter Right Enter 'tokyo' Enter Enter", true},
    };
    std::string script;
    int n = 0;
    for (const auto& step : steps) {
        script += (script.empty() ? "" : " ") + step.script;
        ASSERT_TRUE(w.Settle()) << "the viewer did not settle before " << step.xdotool;
        w.Xdotool(step.xdotool);
        if (!step.compare) continue;
        const fs::path file = dir / ("expected" + std::to_string(++n) + ".png");
        const shot::RgbImage expected = Expected(script, file);
        const std::string mismatch = w.Mismatch(expected, file);
        ASSERT_TRUE(mismatch.empty()) << "after " << step.xdotool << ": " << mismatch;
    }
    w.Viewer().Stop();
}

}  // namespace
