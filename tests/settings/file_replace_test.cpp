// Replacing a file through a chain of links, each relative to its own
// folder, and on a disk that fails to keep the new text.

#include "settings/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scratch_work_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileReplace, ARelativeLinkIsFollowedFromItsOwnFolder)
{
    const ScratchWorkDir dir("file-replace");
    fs::create_directories("kept/inner");
    std::ofstream("kept/inner/settings.cfg") << "old";
    fs::create_symlink("inner/settings.cfg", "kept/link");  // relative to kept/, not to the working folder
    fs::create_symlink("kept/link", "KESTRAN.CFG");

    ASSERT_EQ(ReplaceFile("KESTRAN.CFG", "new"), 0);
    EXPECT_EQ(ReadFile("kept/inner/settings.cfg"), "new");
    EXPECT_TRUE(fs::is_symlink("KESTRAN.CFG"));
    EXPECT_TRUE(fs::is_symlink("kept/link"));
    EXPECT_FALSE(fs::exists("inner")) << "the second link was followed from the working folder";
}

TEST(FileReplace, ASyncThatFailsKeepsTheOldFileAndSaysWhy)
{
    const ScratchWorkDir dir("file-replace");
    std::ofstream("KESTRAN.CFG") << "old";

    const int error = ReplaceFile("KESTRAN.CFG", "new", nullptr, [](int) {
        errno = EIO;
        return -1;
    });
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(ReplaceFailureText(error), "the disk reported an error");
    EXPECT_EQ(ReadFile("KESTRAN.CFG"), "old");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(".")) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"KESTRAN.CFG"}) << "a temporary file was left";
}

}  // namespace
