#include "shell/program_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/display.h"
#include "screen/headless/headless_backend.h"
#include "settings/file_replace.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "shell/program_state.h"
#include "tests/app/shot_runner.h"
#include "tests/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDefaultText[] =
    "world50a.ks1\r\n"
    " 0  1 \r\n"
    " 0  1  1  0  40  40 \r\n"
    " 0 \r\n"
    " .83333 \r\n"
    " 1.570796  .1745329 -.5235988 \r\n"
    " 1  20  25  3  5  10  8  0 \r\n";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> FilesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs each test in its own directory: the settings file lives in the
// current directory.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = fs::current_path();
        dir_ = shot::ScratchDir("settings");
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        fs::current_path(old_);
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    HeadlessBackend backend_;
    Screen screen_{backend_};
    ProgramState state_{screen_};
    fs::path old_, dir_;
};

TEST_F(SettingsFileTest, StartingWithoutAFileAndSavingWritesTheDefaults)
{
    state_.scene.scaleOn = false;
    LoadSettings(state_);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG")) << "probing must not create the file";
    EXPECT_FLOAT_EQ(state_.scene.view.centreLat, 30);
    EXPECT_FLOAT_EQ(state_.scene.view.centreLon, -90);
    ASSERT_EQ(SaveSettings(state_), 0);
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), kDefaultText);
    EXPECT_EQ(FilesIn("."), std::vector<std::string>{"KESTRAN.CFG"});
}

TEST_F(SettingsFileTest, AnEmptyFileIsRemovedAndGivesTheDefaults)
{
    WriteFile("KESTRAN.CFG", "");
    state_.scene.starsOn = true;  // stars and scale keep their start values
    state_.scene.gridOn = false;
    LoadSettings(state_);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG"));
    EXPECT_EQ(state_.scene.gridOn, 1);
    EXPECT_EQ(state_.scene.starsOn, 1);
}

TEST_F(SettingsFileTest, SavedSettingsComeBackAtTheNextStart)
{
    LoadSettings(state_);
    state_.scene.scaleOn = true;
    state_.mapFileName = "europe.ks1";
    state_.scene.view.spinAngle = 4.712389f;
    state_.classColour[8] = 7;
    ASSERT_EQ(SaveSettings(state_), 0);
    const std::string text = ReadFile("KESTRAN.CFG");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "europe.ks1");
    EXPECT_NE(text.find("\r\n 1  1  1  0  40  40 \r\n"), std::string::npos) << text;

    HeadlessBackend backend;
    Screen screen(backend);
    ProgramState next(screen);
    LoadSettings(next);
    EXPECT_EQ(next.scene.scaleOn, 1);
    EXPECT_EQ(next.mapFileName, "europe.ks1");
    EXPECT_FLOAT_EQ(next.scene.view.centreLon, 90);
    EXPECT_EQ(next.classColour[8], 7);
    EXPECT_EQ(next.classColour[1], 1);
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    WriteFile("KESTRAN.CFG", "old\r\n");
    {
        FileSizeLimit limit(20);
        EXPECT_EQ(SaveSettings(state_), EFBIG);
    }
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), "old\r\n");
    EXPECT_EQ(FilesIn("."), std::vector<std::string>{"KESTRAN.CFG"});

    // A link into a folder that does not exist fails before anything is made.
    fs::remove("KESTRAN.CFG");
    fs::create_symlink("gone/KESTRAN.CFG", "KESTRAN.CFG");
    EXPECT_EQ(SaveSettings(state_), ENOENT);
    EXPECT_EQ(FilesIn("."), std::vector<std::string>{"KESTRAN.CFG"});
}

TEST_F(SettingsFileTest, SaveFollowsNoPlantedLinkButReplacesTheFileALinkedSettingsFileNames)
{
    // A link where a temporary file of a fixed name would go must not lead
    // the save into another file.
    fs::create_directory("real");
    WriteFile("real/settings.cfg", "old\r\n");
    fs::permissions("real/settings.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/settings.cfg", "KESTRAN.CFG");
    fs::create_symlink("victim", "KESTRAN.CFG.new");
    fs::create_symlink("../victim", "real/settings.cfg.new");

    ApplyDefaultSettings(state_);
    ASSERT_EQ(SaveSettings(state_), 0);
    EXPECT_TRUE(fs::is_symlink("KESTRAN.CFG")) << "the link itself must stay";
    EXPECT_EQ(ReadFile("real/settings.cfg"), kDefaultText);
    EXPECT_EQ(fs::status("real/settings.cfg").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists("victim"));
    EXPECT_EQ(FilesIn("real"), (std::vector<std::string>{"settings.cfg", "settings.cfg.new"}));

    // A plain file keeps its permissions too; a new one gets the usual ones.
    fs::remove("KESTRAN.CFG");
    ASSERT_EQ(SaveSettings(state_), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status("KESTRAN.CFG").permissions()), 0666 & ~mask);
    fs::permissions("KESTRAN.CFG", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(SaveSettings(state_), 0);
    EXPECT_EQ(fs::status("KESTRAN.CFG").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsFileTest, AnotherUsersLinkInASharedFolderIsNeitherReadNorWrittenThrough)
{
    // /tmp's kind of folder: anyone may write, only owners may remove.
    fs::create_directory("shared");
    fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
    WriteFile("victim", "mars.ks1\r\n");
    fs::create_symlink(dir_ / "victim", "shared/KESTRAN.CFG");
    ASSERT_EQ(::lchown("shared/KESTRAN.CFG", 4321, 4321), 0) << "needs root, as the other user's link does";
    fs::current_path("shared");
    LoadSettings(state_);
    EXPECT_EQ(state_.mapFileName, "world50a.ks1");
    EXPECT_EQ(state_.settingsNote, "KESTRAN.CFG is another user's link in a shared folder: not used");
    EXPECT_EQ(SaveSettings(state_), kLinkNotFollowed);
    EXPECT_EQ(ReadFile(dir_ / "victim"), "mars.ks1\r\n");
    EXPECT_TRUE(fs::is_symlink("KESTRAN.CFG"));

    // The user's own link there, and any link in a folder of the user's, lead on.
    ASSERT_EQ(::lchown("KESTRAN.CFG", ::geteuid(), ::getegid()), 0);
    LoadSettings(state_);
    EXPECT_EQ(state_.mapFileName, "mars.ks1");
    fs::current_path(dir_);
    fs::rename("shared/KESTRAN.CFG", "KESTRAN.CFG");
    ASSERT_EQ(::lchown("KESTRAN.CFG", 4321, 4321), 0);
    ASSERT_EQ(SaveSettings(state_), 0);
    EXPECT_EQ(ReadFile("victim").substr(0, 10), "mars.ks1\r\n");
    EXPECT_TRUE(fs::is_symlink("KESTRAN.CFG"));
}

TEST_F(SettingsFileTest, SaveRefusesWhatIsNotAWritablePlainFileAndKeepsIt)
{
    WriteFile("old.cfg", "old\r\n");
    fs::permissions("old.cfg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    struct Case {
        const char* name;
        fs::path target;
        int refusal;
    };
    const Case cases[] = {
        {"a read-only file", "old.cfg", kReadOnlyFile},
        {"a FIFO", "fifo", kNotAPlainFile},
        {"a device", "/dev/null", kNotAPlainFile},
        {"a folder", ".", kNotAPlainFile},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.target, "KESTRAN.CFG");
        LoadSettings(state_);  // neither blocks on the FIFO nor reads the device
        EXPECT_EQ(SaveSettings(state_), c.refusal) << c.name;
        fs::remove("KESTRAN.CFG");
    }
    EXPECT_EQ(ReadFile("old.cfg"), "old\r\n");
    EXPECT_EQ(fs::status("old.cfg").permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status("fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"fifo", "old.cfg"}));

    // The same without a link; the status line says why in words.
    ASSERT_EQ(::mkfifo("KESTRAN.CFG", 0600), 0);
    LoadSettings(state_);
    EXPECT_EQ(state_.settingsNote, "KESTRAN.CFG is not a plain file: not used");
    EXPECT_EQ(SaveSettings(state_), kNotAPlainFile);
    EXPECT_EQ(ReplaceFailureText(kNotAPlainFile), "it is not a plain file");
    EXPECT_EQ(ReplaceFailureText(kReadOnlyFile), "it is read-only");
}

TEST_F(SettingsFileTest, SaveKeepsTheOwnerAndGroupOfTheFileItReplaces)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    WriteFile("KESTRAN.CFG", "old\r\n");
    ASSERT_EQ(::chown("KESTRAN.CFG", 4321, 4322), 0);
    ApplyDefaultSettings(state_);
    bool ownerKept = false;
    ASSERT_EQ(SaveSettings(state_, &ownerKept), 0);
    EXPECT_TRUE(ownerKept);
    struct stat st;
    ASSERT_EQ(::stat("KESTRAN.CFG", &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), kDefaultText);
}

TEST_F(SettingsFileTest, WhatAKilledSaveLeftIsRemovedAtTheNextStart)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    fs::create_directory("real");
    WriteFile("real/settings.cfg", kDefaultText);
    fs::create_symlink("real/settings.cfg", "KESTRAN.CFG");
    const std::string leftover = "settings.cfg.kestran-" + std::to_string(child) + "-Ab3dEf";
    WriteFile("real/" + leftover, "half");
    WriteFile("real/settings.cfg.old", "the user's");
    LoadSettings(state_);
    EXPECT_EQ(FilesIn("real"), (std::vector<std::string>{"settings.cfg", "settings.cfg.old"}));
}

TEST_F(SettingsFileTest, ADamagedFileNeitherFailsNorLeavesDefaultsBehind)
{
    WriteFile("KESTRAN.CFG", "mars.ks1\r\n 1  x");
    LoadSettings(state_);
    EXPECT_EQ(state_.mapFileName, "mars.ks1");
    EXPECT_EQ(state_.rotateSetting, 1);
    EXPECT_FLOAT_EQ(state_.rotateIncrement, 1);
    EXPECT_FLOAT_EQ(state_.scene.view.magnification, 0.83333f);
    EXPECT_FLOAT_EQ(state_.scene.view.centreLon, -90);
    EXPECT_EQ(state_.classColour[2], 20);
}

}  // namespace
