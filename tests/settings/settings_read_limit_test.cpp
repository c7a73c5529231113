// How much of KESTRAN.CFG is read: all of any file the program writes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "tests/scratch_work_dir.h"

namespace {

TEST(SettingsReadLimit, AFileWithTheLongestMapNameIsReadWhole)
{
    const ScratchWorkDir dir("settings-limit");
    Settings written;
    written.mapFileName = std::string(251, 'm') + ".ks1";  // the longest name a folder holds
    written.magnification = 7.5f;
    written.classColour = {9, 2, 14, 11, 12, 13, 7, 1};
    const std::string text = SettingsText(written);
    ASSERT_GT(text.size(), 360u);
    std::ofstream(kConfigFileName, std::ios::binary) << text;
    const SettingsFileReading read = ReadSettingsFile();
    ASSERT_TRUE(read.settings.has_value());
    EXPECT_EQ(*read.settings, written);
    EXPECT_EQ(read.note, "");
}

}  // namespace
