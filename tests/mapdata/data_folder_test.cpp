// The choice of the folder a run works in, and how the per-user folder is
// filled from the installed data.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "mapdata/data_folder.h"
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

TEST_F(DataFolderTest, FillingCopiesNewAndChangedFilesAndKeepsTheUsersOwn)
{
    Write(places_.installed / "world50a.ks1", "world");
    Write(places_.installed / "index.1ks", "index");
    const DataFolder folder{places_.perUser, places_.installed};
    ASSERT_EQ(EnterDataFolder(folder), std::nullopt);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), places_.perUser));
    EXPECT_EQ(Read("world50a.ks1"), "world");
    EXPECT_EQ(Read("index.1ks"), "index");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);  // no copies left half-way

    // A newer package's file replaces the copy; the user's settings stay.
    Write("KESTRAN.CFG", "settings");
    Write(places_.installed / "index.1ks", "index, version 2");
    ASSERT_EQ(EnterDataFolder(folder), std::nullopt);
    EXPECT_EQ(Read("index.1ks"), "index, version 2");
    EXPECT_EQ(Read("KESTRAN.CFG"), "settings");

    // The same size but another time counts as changed too.
    Write(places_.installed / "world50a.ks1", "WORLD");
    fs::last_write_time(places_.installed / "world50a.ks1",
                        fs::last_write_time("world50a.ks1") + std::chrono::hours(1));
    ASSERT_EQ(EnterDataFolder(folder), std::nullopt);
    EXPECT_EQ(Read("world50a.ks1"), "WORLD");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReported)
{
    Write(root_ / "home/.local/share", "a file where a folder belongs");
    const auto problem = EnterDataFolder(DataFolder{places_.perUser, {}});
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("cannot make " + places_.perUser.string()), std::string::npos) << *problem;
}
