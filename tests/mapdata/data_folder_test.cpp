// The choice of the folder a run works in, and how the per-user folder is
// filled from the installed data.

#include "mapdata/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/file_size_limit.h"
#include "tests/scratch_work_dir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text)
{
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Names = std::vector<std::string>;

// Every name in the folder, hidden ones too, in order.
Names Files(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return {names.begin(), names.end()};
}

// Moves a file's time by whole hours, as an edit or a package would.
void Touch(const fs::path& path, int hours)
{
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(hours));
}

// Gives a file a time long past, to the nanosecond, as an old package's
// file has.
void MakeOld(const fs::path& path)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {978307200, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The pid of a process that has ended.
pid_t DeadPid()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A start folder, an installed tree and a home, all under one scratch folder.
class DataFolderTest : public ::testing::Test {
protected:
    ScratchWorkDir scratch_{"data-folder"};
    const fs::path root_ = fs::current_path();
    const DataFolderPlaces places_{root_ / "start", root_ / "usr/share/kestran", root_ / "home/.local/share/kestran"};

    void SetUp() override { fs::create_directories(places_.working); }
};

}  // namespace

TEST(DataFolderPlaces, PerUserFolderFollowsTheXdgRules)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/kestran"},
        {nullptr, "/home/u", "/home/u/.local/share/kestran"},
        {"relative/data", "/home/u", "/home/u/.local/share/kestran"},  // only absolute paths count
        {"", "/home/u", "/home/u/.local/share/kestran"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerUserDataFolder(c.xdgDataHome, c.home), fs::path(c.folder))
            << (c.xdgDataHome ? c.xdgDataHome : "unset") << " " << (c.home ? c.home : "unset");
}

TEST(DataFolderPlaces, InstalledDataLiesBesideTheProgramsBin)
{
    EXPECT_EQ(InstalledDataFolder("/usr/bin/kestran"), fs::path("/usr/share/kestran"));
    EXPECT_EQ(InstalledDataFolder("/tmp/root/usr/bin/kestran-shot"), fs::path("/tmp/root/usr/share/kestran"));
    EXPECT_EQ(InstalledDataFolder("kestran"), fs::path());
}

TEST_F(DataFolderTest, ChoosesTheStartFolderWithMapsElseThePerUserFolder)
{
    // Nothing anywhere: no choice, and the text names where the files belong.
    EXPECT_FALSE(ChooseDataFolder(places_));
    const std::string missing = MissingDataText(places_);
    EXPECT_NE(missing.find(places_.working.string()), std::string::npos) << missing;
    EXPECT_NE(missing.find(places_.installed.string()), std::string::npos) << missing;
    EXPECT_NE(missing.find(places_.perUser.string()), std::string::npos) << missing;

    // Maps in the per-user folder alone serve, with nothing to fill in.
    Write(places_.perUser / "mine.ks1", "m");
    auto folder = ChooseDataFolder(places_);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, places_.perUser);
    EXPECT_TRUE(folder->fillFrom.empty());

    // Installed maps fill the per-user folder.
    Write(places_.installed / "WORLD50A.KS1", "w");
    folder = ChooseDataFolder(places_);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, places_.perUser);
    EXPECT_EQ(folder->fillFrom, places_.installed);
    EXPECT_NE(DataFolderHelp(places_).find(places_.perUser.string()), std::string::npos);

    // Other files, or a folder named like a map, do not make a map folder.
    Write(places_.working / "index.1ks", "i");
    fs::create_directory(places_.working / "dir.ks1");
    EXPECT_EQ(ChooseDataFolder(places_)->path, places_.perUser);

    Write(places_.working / "europe.Ks1", "e");
    folder = ChooseDataFolder(places_);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, places_.working);
    EXPECT_TRUE(folder->fillFrom.empty());
    EXPECT_NE(DataFolderHelp(places_).find("current folder, " + places_.working.string()), std::string::npos);

    // Installed under ~/.local, the installed data is the per-user folder.
    const DataFolderPlaces userInstall{places_.working / "none", places_.perUser, places_.perUser};
    folder = ChooseDataFolder(userInstall);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path, places_.perUser);
    EXPECT_TRUE(folder->fillFrom.empty());

    // Without a home there is no per-user folder to fall back on.
    const DataFolderPlaces homeless{root_ / "elsewhere", places_.installed, {}};
    EXPECT_FALSE(ChooseDataFolder(homeless));
}

TEST_F(DataFolderTest, FillingCopiesNewAndUpgradedFilesAndKeepsTheUsersSettings)
{
    Write(places_.installed / "world50a.ks1", "world");
    Write(places_.installed / "index.1ks", "index");
    MakeOld(places_.installed / "world50a.ks1");
    const DataFolder folder{places_.perUser, places_.installed};
    const FolderEntry first = EnterDataFolder(folder);
    ASSERT_EQ(first.problem, std::nullopt);
    EXPECT_TRUE(first.notes.empty());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), places_.perUser));
    EXPECT_EQ(Read("world50a.ks1"), "world");
    EXPECT_EQ(Read("index.1ks"), "index");
    EXPECT_EQ(Files("."), (Names{".kestran-fill", "index.1ks", "world50a.ks1"}));  // no copies left half-way
    // A copy keeps its original's time, so that it shows which version it is.
    const auto keptTime = [&](const char* name) {
        return fs::last_write_time(name) == fs::last_write_time(places_.installed / name);
    };
    EXPECT_TRUE(keptTime("world50a.ks1"));
    EXPECT_TRUE(keptTime("index.1ks"));

    // A newer package's file replaces the copy; the user's settings stay.
    Write("KESTRAN.CFG", "settings");
    Write(places_.installed / "index.1ks", "index, version 2");
    ASSERT_EQ(EnterDataFolder(folder).problem, std::nullopt);
    EXPECT_EQ(Read("index.1ks"), "index, version 2");
    EXPECT_EQ(Read("KESTRAN.CFG"), "settings");

    // The same size but another time counts as an upgrade too.
    Write(places_.installed / "world50a.ks1", "WORLD");
    Touch(places_.installed / "world50a.ks1", 1);
    ASSERT_EQ(EnterDataFolder(folder).problem, std::nullopt);
    EXPECT_EQ(Read("world50a.ks1"), "WORLD");
    EXPECT_TRUE(keptTime("world50a.ks1"));
}

TEST_F(DataFolderTest, WhatTheUserChangedSurvivesEveryStartAndAnUpgrade)
{
    Write(places_.installed / "world50a.ks1", "world");
    Write(places_.installed / "index.1ks", "index");
    Write(places_.installed / "europe.ks1", "europe");
    Write(places_.installed / "cities.dat", "cities");
    const DataFolder folder{places_.perUser, places_.installed};
    ASSERT_EQ(EnterDataFolder(folder).problem, std::nullopt);

    // Edited (same size, older time), replaced by a link, and removed.
    Write("world50a.ks1", "mine!");
    Touch("world50a.ks1", -1);
    Write(places_.perUser / "../my-index", "my index");
    fs::remove("index.1ks");
    fs::create_symlink("../my-index", "index.1ks");
    fs::remove("cities.dat");
    for (int start = 0; start < 10; ++start) {
        const FolderEntry entry = EnterDataFolder(folder);
        ASSERT_EQ(entry.problem, std::nullopt);
        EXPECT_TRUE(entry.notes.empty()) << entry.notes.front();
    }
    EXPECT_EQ(Read("world50a.ks1"), "mine!");
    EXPECT_TRUE(fs::is_symlink("index.1ks"));
    EXPECT_EQ(Read("cities.dat"), "cities") << "what the program needs comes back";

    // An upgrade replaces only the copy left as it was, and names the
    // user's own files once.
    for (const char* name : {"world50a.ks1", "index.1ks", "europe.ks1"}) {
        Write(places_.installed / name, std::string(name) + ", version 2");
        Touch(places_.installed / name, 1);
    }
    const FolderEntry upgrade = EnterDataFolder(folder);
    ASSERT_EQ(upgrade.problem, std::nullopt);
    ASSERT_EQ(upgrade.notes.size(), 2u);
    const std::string notes = upgrade.notes[0] + "\n" + upgrade.notes[1];
    EXPECT_NE(notes.find("your world50a.ks1 in " + places_.perUser.string() +
                         " is kept; another version is installed as " + (places_.installed / "world50a.ks1").string()),
              std::string::npos)
        << notes;
    EXPECT_NE(notes.find("your index.1ks"), std::string::npos) << notes;
    EXPECT_EQ(Read("world50a.ks1"), "mine!");
    EXPECT_EQ(Read(places_.perUser / "../my-index"), "my index");
    EXPECT_EQ(Read("europe.ks1"), "europe.ks1, version 2");
    EXPECT_TRUE(EnterDataFolder(folder).notes.empty());
    EXPECT_EQ(Read("world50a.ks1"), "mine!");
}

TEST_F(DataFolderTest, TheFirstFillKeepsTheFilesAFolderHoldsUnlessTheyAreTheInstalledOnes)
{
    Write(places_.installed / "world50a.ks1", "world");
    Write(places_.installed / "index.1ks", "index");
    Write(places_.perUser / "world50a.ks1", "my world");
    Write(places_.perUser / "index.1ks", "index");
    Write(places_.perUser / ".kestran-fill", "not a record of the fill\n");
    const DataFolder folder{places_.perUser, places_.installed};
    const FolderEntry entry = EnterDataFolder(folder);
    ASSERT_EQ(entry.problem, std::nullopt);
    ASSERT_EQ(entry.notes.size(), 1u);
    EXPECT_NE(entry.notes[0].find("your world50a.ks1"), std::string::npos) << entry.notes[0];
    EXPECT_EQ(Read("world50a.ks1"), "my world");

    // The same bytes as the installed file are the fill's own from then on.
    Write(places_.installed / "index.1ks", "index, version 2");
    EXPECT_TRUE(EnterDataFolder(folder).notes.empty());
    EXPECT_EQ(Read("index.1ks"), "index, version 2");
    EXPECT_EQ(Read("world50a.ks1"), "my world");
}

TEST_F(DataFolderTest, LeftoversOfKilledRunsAreRemovedAndNothingElse)
{
    Write(places_.installed / "world50a.ks1", "world");
    const std::string dead = std::to_string(DeadPid());
    const Names leftovers = {"world50a.ks1.kestran-" + dead + "-a1B2c3", "KESTRAN.CFG.kestran-" + dead + "-zzzzzz",
                             "world50a.ks1.new" + dead};
    for (const auto& name : leftovers) Write(places_.perUser / name, "half a copy");
    // The user's files, a running program's, another user's, and a link.
    const Names kept = {"KESTRAN.CFG.backup", "world50a.ks1.new", "notes.kestran-1-abcdef",
                        "other.kestran-" + dead + "-abcdef", "link.kestran-" + dead + "-abcdef"};
    for (const auto& name : kept) Write(places_.perUser / name, "keep");
    ASSERT_EQ(::chown((places_.perUser / kept[3]).c_str(), 4321, 4321), 0);
    fs::remove(places_.perUser / kept[4]);
    fs::create_symlink("KESTRAN.CFG.backup", places_.perUser / kept[4]);

    ASSERT_EQ(EnterDataFolder(DataFolder{places_.perUser, places_.installed}).problem, std::nullopt);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << name;
}

TEST_F(DataFolderTest, LinksPlantedAtTheFillsNamesAreNotWrittenThrough)
{
    Write(places_.installed / "world50a.ks1", "world");
    Write(root_ / "victim", "precious");
    fs::create_directories(places_.perUser);
    const std::string pid = std::to_string(::getpid());
    for (const std::string& name :
         Names{".kestran-fill", "world50a.ks1.new" + pid, "world50a.ks1.kestran-" + pid + "-XXXXXX"})
        fs::create_symlink(root_ / "victim", places_.perUser / name);
    ASSERT_EQ(EnterDataFolder(DataFolder{places_.perUser, places_.installed}).problem, std::nullopt);
    EXPECT_EQ(Read(root_ / "victim"), "precious");
    EXPECT_EQ(Read("world50a.ks1"), "world");
    EXPECT_FALSE(fs::is_symlink(".kestran-fill")) << "the record replaces the link, not what it names";
}

TEST_F(DataFolderTest, AFailedFillGoesOnWithTheCopyTheFolderHolds)
{
    Write(places_.installed / "world50a.ks1", std::string(4096, 'w'));
    const DataFolder folder{places_.perUser, places_.installed};
    {
        // Nothing to go on with: the run cannot start, and no part of a copy stays.
        FileSizeLimit limit(1000);
        const FolderEntry entry = EnterDataFolder(folder);
        ASSERT_TRUE(entry.problem);
        EXPECT_NE(entry.problem->find("cannot copy " + (places_.installed / "world50a.ks1").string()),
                  std::string::npos)
            << *entry.problem;
        EXPECT_NE(entry.problem->find("the file size limit is reached"), std::string::npos) << *entry.problem;
        EXPECT_EQ(Files(places_.perUser), Names{});
    }
    ASSERT_EQ(EnterDataFolder(folder).problem, std::nullopt);
    Write(places_.installed / "world50a.ks1", std::string(8192, 'W'));
    FileSizeLimit limit(6000);
    const FolderEntry entry = EnterDataFolder(folder);
    ASSERT_EQ(entry.problem, std::nullopt);
    ASSERT_EQ(entry.notes.size(), 1u);
    EXPECT_NE(entry.notes[0].find("; going on with the files " + places_.perUser.string() + " holds"),
              std::string::npos)
        << entry.notes[0];
    EXPECT_EQ(Read("world50a.ks1"), std::string(4096, 'w'));
    EXPECT_EQ(Files("."), (Names{".kestran-fill", "world50a.ks1"}));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReported)
{
    Write(root_ / "home/.local/share", "a file where a folder belongs");
    const auto problem = EnterDataFolder(DataFolder{places_.perUser, {}}).problem;
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("cannot make " + places_.perUser.string()), std::string::npos) << *problem;
}
