#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/display.h"
#include "screen/headless_backend.h"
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
    state_.scaleOn = 0;
    LoadSettings(state_);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG")) << "probing must not create the file";
    EXPECT_FLOAT_EQ(state_.view.centreLat, 30);
    EXPECT_FLOAT_EQ(state_.view.centreLon, -90);
    ASSERT_TRUE(SaveSettings(state_));
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), kDefaultText);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG.new"));
}

TEST_F(SettingsFileTest, AnEmptyFileIsRemovedAndGivesTheDefaults)
{
    WriteFile("KESTRAN.CFG", "");
    state_.starsOn = 1;  // stars and scale keep their start values
    state_.gridOn = 0;
    LoadSettings(state_);
    EXPECT_FALSE(fs::exists("KESTRAN.CFG"));
    EXPECT_EQ(state_.gridOn, 1);
    EXPECT_EQ(state_.starsOn, 1);
}

TEST_F(SettingsFileTest, SavedSettingsComeBackAtTheNextStart)
{
    LoadSettings(state_);
    state_.scaleOn = 1;
    state_.mapFileName = "europe.ks1";
    state_.view.spinAngle = 4.712389f;
    state_.classColour[8] = 7;
    ASSERT_TRUE(SaveSettings(state_));
    const std::string text = ReadFile("KESTRAN.CFG");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "europe.ks1");
    EXPECT_NE(text.find("\r\n 1  1  1  0  40  40 \r\n"), std::string::npos) << text;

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

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFile)
{
    if (::geteuid() == 0) {
        // Root writes into read-only directories: block the new file's
        // place with a directory instead.
        WriteFile("KESTRAN.CFG", "old\r\n");
        fs::create_directory("KESTRAN.CFG.new");
        fs::create_directory("KESTRAN.CFG.new/x");
        EXPECT_FALSE(SaveSettings(state_));
        EXPECT_EQ(ReadFile("KESTRAN.CFG"), "old\r\n");
        return;
    }
    WriteFile("KESTRAN.CFG", "old\r\n");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(SaveSettings(state_));
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), "old\r\n");
}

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
