/*
 * Checks how LoadSettings and SaveSettings move a ProgramState to and from KESTRAN.CFG on a real
 * disk. The fixture gives each test an empty folder as its current directory and a state on a
 * headless screen; the tests then plant files or links, load or save, and look at the state, the
 * file's bytes and the folder's listing. SaveSettings returns 0 or an errno value, and a save that
 * fails must leave the folder as it was. FileSizeLimit provokes such a failure.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/display.h"
#include "screen/headless_backend.h"
#include "settings/settings_text.h"
#include "shell/program_settings.h"
#include "shell/program_state.h"
#include "tests/app/shot_runner.h"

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

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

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
    // Going back to the old folder comes first, so that the process never stands in a folder that
    // is gone. Owner rights are then set again, because removing entries needs write access to the
    // folder.
    void TearDown() override
    {
        fs::current_path(old_);
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }

    // The order of these three matters: the screen is built on the backend and the state on the
    // screen, so each must be declared after the one it uses and is destroyed before it.
    HeadlessBackend backend_;
    Screen screen_{backend_};
    ProgramState state_{screen_};
    fs::path old_, dir_;
};

TEST_F(SettingsFileTest, StartingWithoutAFileAndSavingWritesTheDefaults)
{
    state_.scaleOn = false;
    LoadSettings(state_);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG")) << "probing must not create the file";
    EXPECT_FLOAT_EQ(state_.view.centreLat, 30);
    EXPECT_FLOAT_EQ(state_.view.centreLon, -90);
    ASSERT_EQ(SaveSettings(state_), 0);
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), kDefaultText);
    EXPECT_EQ(FilesIn("."), std::vector<std::string>{"KESTRAN.CFG"});
}

TEST_F(SettingsFileTest, AnEmptyFileIsRemovedAndGivesTheDefaults)
{
    WriteFile("KESTRAN.CFG", "");
    state_.starsOn = true;  // stars and scale keep their start values
    state_.gridOn = false;
    LoadSettings(state_);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG"));
    EXPECT_EQ(state_.gridOn, 1);
    EXPECT_EQ(state_.starsOn, 1);
}

TEST_F(SettingsFileTest, SavedSettingsComeBackAtTheNextStart)
{
    LoadSettings(state_);
    state_.scaleOn = true;
    state_.mapFileName = "europe.ks1";
    // The spin is 270 degrees in radians. The centre longitude is its negative, -270, which wraps
    // to the 90 expected after the reload.
    state_.view.spinAngle = 4.712389f;
    state_.classColour[8] = 7;
    ASSERT_EQ(SaveSettings(state_), 0);
    const std::string text = ReadFile("KESTRAN.CFG");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "europe.ks1");
    EXPECT_NE(text.find("\r\n 1  1  1  0  40  40 \r\n"), std::string::npos) << text;

    // A second state on its own screen stands for the next start, so nothing can come back except
    // through the file.
    HeadlessBackend backend;
    Screen screen(backend);
    ProgramState next(screen);
    LoadSettings(next);
    EXPECT_EQ(next.scaleOn, 1);
    EXPECT_EQ(next.mapFileName, "europe.ks1");
    EXPECT_FLOAT_EQ(next.view.centreLon, 90);
    EXPECT_EQ(next.classColour[8], 7);
    EXPECT_EQ(next.classColour[1], 1);
}

// A file size limit for the length of a test, with SIGXFSZ ignored as the
// programs ignore it, so that a write beyond it fails with EFBIG whoever
// runs the test (root writes into read-only folders).
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, as its default action would end the process.
    // Only the soft limit changes; the hard one stays, so an unprivileged process can raise the
    // soft limit again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit goes up before the old handler can act on a write.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    WriteFile("KESTRAN.CFG", "old\r\n");
    {
        // Twenty bytes are fewer than any settings text the save would write here, so it must
        // fail. The old file was written before the limit, and the checks run after the block has
        // lifted it.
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
    // Owner-only rights differ from what a new file gets under a common umask such as 022, so a
    // replacement that forgot to copy them would show.
    fs::permissions("real/settings.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/settings.cfg", "KESTRAN.CFG");
    fs::create_symlink("victim", "KESTRAN.CFG.new");
    // Both planted links lead to the same missing file, so a save that wrote through either would
    // create "victim".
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
    // The umask can only be read by setting it, hence the exchange with 0 and the immediate return
    // of the old value. With 022 a new file must have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status("KESTRAN.CFG").permissions()), 0666 & ~mask);
    fs::permissions("KESTRAN.CFG", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(SaveSettings(state_), 0);
    EXPECT_EQ(fs::status("KESTRAN.CFG").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The text ends at an "x" where the rotation step belongs: the name and the switch before it are
// taken, and the step and all checked items after it have their defaults.
TEST_F(SettingsFileTest, ADamagedFileNeitherFailsNorLeavesDefaultsBehind)
{
    WriteFile("KESTRAN.CFG", "mars.ks1\r\n 1  x");
    LoadSettings(state_);
    EXPECT_EQ(state_.mapFileName, "mars.ks1");
    EXPECT_EQ(state_.rotateSetting, 1);
    EXPECT_FLOAT_EQ(state_.rotateIncrement, 1);
    EXPECT_FLOAT_EQ(state_.view.magnification, 0.83333f);
    EXPECT_FLOAT_EQ(state_.view.centreLon, -90);
    EXPECT_EQ(state_.classColour[2], 20);
}

}  // namespace
