// Damaged, huge and unreadable data files met by the real program, driven
// headless: each is refused by name, in words, and none costs more memory
// than its format can hold.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "places/name_code_file.h"
#include "tests/app/shot_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr char kMap[] = "tiny.ks1";

// A map that asks for the first water set and every group of marks, with
// the files that go with it, all valid.
fs::path DataDir(const std::string& name)
{
    const fs::path dir = shot::ScratchDir(name);
    MapFileContents map;
    map.waterSet = 0;
    map.featureLevels = 0xFF;
    map.title = "Tiny";
    map.records = {{2000, {{6378, 0, 0}, {6000, 2000, 0}, {6000, 2000, 1000}, {6378, 0, 0}}}};
    WriteBytesToFile((dir / kMap).string(), WriteMapFile(map));
    WriteBytesToFile((dir / "water1D.1ks").string(), WriteWaterFile({.spacing = 0.5f, .rows = {{{-600, 600}}}}));
    MountainFileContents mountains;
    mountains.groups[0] = {{1, {6378, 0, 0}}};
    WriteBytesToFile((dir / "mountain.1ks").string(), WriteMountainFile(mountains));
    CitiesFileContents cities;
    cities.groups = {{{1}, {{8, {6378, 0, 0}}}}};
    WriteBytesToFile((dir / "cities.1ks").string(), WriteCitiesFile(cities));
    WriteTextToFile((dir / "namecode.1ks").string(), WriteNameCodes({{"Atlantis"}}));
    return dir;
}

// A file of `bytes` bytes that takes no room on the disk.
void Sparse(const fs::path& path, uintmax_t bytes)
{
    fs::remove(path);
    std::ofstream(path, std::ios::binary).flush();
    fs::resize_file(path, bytes);
}

// A file that is there but whose reading fails, whoever runs the test
// (root reads files of any permissions).
void Unreadable(const fs::path& path)
{
    fs::remove(path);
    fs::create_symlink("/proc/self/mem", path);
}

std::string Text(const std::string& keys, const fs::path& dir, int& status)
{
    const shot::Result r = shot::Shot("--text --keys " + shot::Quote(keys) + " " + kMap, dir);
    status = r.status;
    return r.out;
}

TEST(HostileFiles, EachDamagedFileIsNamedWithWhatIsWrong)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* message;
        int status;
    };
    const Case cases[] = {
        {"water file one byte too long", [](const fs::path& d) { Sparse(d / "water1D.1ks", kMaxWaterFileBytes + 1); },
         "WARNING: File water1D.1ks IS DAMAGED!", 0},
        {"water file of 4 GiB", [](const fs::path& d) { Sparse(d / "water1D.1ks", uintmax_t{4} << 30); },
         "WARNING: File water1D.1ks IS DAMAGED!", 0},
        {"water rows closer than any water set",
         [](const fs::path& d) {
             WriteBytesToFile((d / "water1D.1ks").string(), WriteWaterFile({.spacing = 1e-30f, .rows = {{{1, 2}}}}));
         },
         "WARNING: File water1D.1ks IS DAMAGED!", 0},
        {"water file unreadable", [](const fs::path& d) { Unreadable(d / "water1D.1ks"); },
         "WARNING: File water1D.1ks CANNOT BE READ!", 0},
        {"mountain file of 1 GiB", [](const fs::path& d) { Sparse(d / "mountain.1ks", uintmax_t{1} << 30); },
         "WARNING: File mountain.1ks IS DAMAGED!", 0},
        {"mountain file unreadable", [](const fs::path& d) { Unreadable(d / "mountain.1ks"); },
         "WARNING: File mountain.1ks CANNOT BE READ!", 0},
        {"cities file one byte too long", [](const fs::path& d) { Sparse(d / "cities.1ks", kMaxCitiesFileBytes + 1); },
         "WARNING: File cities.1ks IS DAMAGED!", 0},
        {"name codes of line ends only",
         [](const fs::path& d) {
             WriteTextToFile((d / "namecode.1ks").string(), std::string(kMaxNameCodeFileBytes + 1, '\n'));
         },
         "Name code file 'namecode.1ks' is too large to be a name-code table...aborting", 1},
        {"name codes unreadable", [](const fs::path& d) { Unreadable(d / "namecode.1ks"); },
         "Name code file 'namecode.1ks' cannot be read...aborting", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = DataDir("hostile");
        c.spoil(dir);
        int status = 0;
        const std::string out = Text("", dir, status);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(status, c.status);
        fs::remove_all(dir);
    }
}

TEST(HostileFiles, ASettingsFileNamingAFileThatIsNotAMapSaysWhichFiles)
{
    const fs::path dir = DataDir("not-a-map");
    WriteTextToFile((dir / "KESTRAN.CFG").string(), "namecode.1ks\r\n");
    const shot::Result r = shot::Shot("--text", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(" Error Loading Map Data File"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" File 'namecode.1ks' named in KESTRAN.CFG is not a map file"), std::string::npos) << r.out;
    fs::remove_all(dir);
}

TEST(HostileFiles, ASaveBeyondTheFileSizeLimitSaysWhyAndKeepsTheOldFile)
{
    const fs::path dir = DataDir("file-size-limit");
    const std::string old = std::string(kMap) + "\r\n";
    WriteTextToFile((dir / "KESTRAN.CFG").string(), old);
    // Esc opens the menu bar on Find; Left twice reaches Save!.
    const shot::Result r = shot::Run(
        "ulimit -f 0; " + shot::Quote(KESTRAN_SHOT_PATH) + " --text --tones --keys 'Enter Esc Left Left Enter'", dir);
    EXPECT_EQ(r.status, 0) << "the size limit must not end the program";
    EXPECT_NE(r.out.find(" Settings not saved to KESTRAN.CFG: the file size limit is reached"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("tone 2000 Hz 1 ticks"), std::string::npos);
    std::ifstream in(dir / "KESTRAN.CFG", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with("KESTRAN.CFG.")) << entry.path();
    fs::remove_all(dir);
}

// Peak resident memory of a kestran-shot run, in KiB, from the child's
// own resource usage.
long PeakRssKiB(const fs::path& dir, const std::string& keys)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(KESTRAN_SHOT_PATH, KESTRAN_SHOT_PATH, "--keys", keys.c_str(), kMap, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// A map near the largest the memory rule lets in (8 MiB less what the
// program holds besides): every class full, the rest records of no class.
std::vector<uint8_t> LargestMap()
{
    MapFileContents map;
    map.waterSet = 0;
    map.featureLevels = 0xFF;
    std::vector<GlobePoint> points(kMaxClassEntries, GlobePoint{6378, 0, 0});
    for (int16_t code : {1000, 2000, 4000, 5000, 6000, 7000}) map.records.push_back({code, points});
    std::vector<uint8_t> bytes = WriteMapFile(map);
    bytes.resize(7 * 1024 * 1024, 0);
    return bytes;
}

TEST(HostileFiles, TheLargestFilesTheReadersAcceptStayWithin64MB)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory is not the program's";
#endif
    const fs::path dir = DataDir("largest");
    WriteBytesToFile((dir / kMap).string(), LargestMap());
    // Each mark group points at the most records the file can hold.
    std::vector<uint8_t> mountains(kMaxMountainFileBytes, 1);
    for (int g = 0; g < kMountainGroups; ++g) {
        mountains[2 + 4 * g] = 23;
        mountains[3 + 4 * g] = 0;
        mountains[4 + 4 * g] = 0xFF;
        mountains[5 + 4 * g] = 0x7F;
    }
    WriteBytesToFile((dir / "mountain.1ks").string(), mountains);
    Sparse(dir / "cities.1ks", kMaxCitiesFileBytes);
    WaterFileContents water{.spacing = 0.5f, .rows = {}};
    water.rows.assign(kWaterRowCount, std::vector<WaterRun>(kMaxWaterRuns, WaterRun{-600, 600}));
    const auto waterBytes = WriteWaterFile(water);
    ASSERT_EQ(waterBytes.size(), kMaxWaterFileBytes);
    WriteBytesToFile((dir / "water1D.1ks").string(), waterBytes);
    WriteTextToFile((dir / "namecode.1ks").string(),
                    WriteNameCodes({std::vector<std::string>(kMaxNameCodes, std::string(kMaxNameLength, 'N'))}));
    Sparse(dir / "index.1ks", uintmax_t{1} << 30);
    Sparse(dir / "KESTRAN.CFG", uintmax_t{1} << 30);
    // Start, draw the map, browse the index and leave it.
    const long peak = PeakRssKiB(dir, "Enter Enter Esc Enter Enter PgDn Esc Esc Esc");
    ASSERT_GT(peak, 0);
    fs::remove_all(dir);
    RecordProperty("peak_rss_kib", std::to_string(peak));
    EXPECT_LE(peak, 64 * 1024) << "peak resident memory " << peak << " KiB";
}

}  // namespace
