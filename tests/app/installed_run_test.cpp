// The runner laid out as an installation (bin/ beside share/kestran) and
// started where there are no map files: it works in the per-user folder,
// filled from the installed data, and its pictures still land where it was
// started.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

class InstalledRun : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        top_ = fs::current_path();
        start_ = top_ / "start";
        home_ = top_ / "home";
        userFolder_ = home_ / ".local/share/kestran";
    }
    fs::path top_, start_, home_, userFolder_;

    // The fixture's map and name codes become the installed data.
    void Install(const fs::path& prefix)
    {
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share/kestran");
        fs::copy_file(KESTRAN_SHOT_PATH, prefix / "bin/kestran-shot");
        fs::rename(top_ / "world50a.ks1", prefix / "share/kestran/world50a.ks1");
        fs::rename(top_ / kNameCodeFile, prefix / "share/kestran" / kNameCodeFile);
    }
    // `shell` runs first, in the same shell (a ulimit).
    shot::Result Run(const fs::path& program, const std::string& arguments, const std::string& shell = "true")
    {
        fs::create_directories(start_);
        return shot::Run(shell + " && env -u XDG_DATA_HOME HOME=" + shot::Quote(home_.string()) + " " +
                             shot::Quote(program.string()) + " " + arguments + " 2>&1",
                         start_);
    }
};

std::string FirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

TEST_F(InstalledRun, SavesInThePerUserFolderFilledFromTheInstalledData)
{
    Install(top_ / "root/usr");
    const fs::path program = top_ / "root/usr/bin/kestran-shot";

    const auto help = Run(program, "--help");
    EXPECT_NE(help.out.find("per-user folder, " + userFolder_.string() + ","), std::string::npos) << help.out;

    // Past the start-up prompt, then Save! (two menus left of Find).
    const auto run = Run(program, "--keys 'Enter wait:2000 Esc Left Left Enter' --out end.png");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(FirstLine(userFolder_ / "KESTRAN.CFG"), "world50a.ks1");
    EXPECT_TRUE(fs::exists(userFolder_ / "world50a.ks1"));
    EXPECT_TRUE(fs::exists(userFolder_ / kNameCodeFile));
    // The picture lands where the runner was started, and nothing else does.
    EXPECT_TRUE(fs::exists(start_ / "end.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(start_), fs::directory_iterator()), 1);
}

TEST_F(InstalledRun, WithoutMapFilesAnywhereItSaysWhereTheyBelong)
{
    fs::create_directories(top_ / "bare/bin");
    fs::copy_file(KESTRAN_SHOT_PATH, top_ / "bare/bin/kestran-shot");
    const auto run = Run(top_ / "bare/bin/kestran-shot", "--keys Enter");
    EXPECT_NE(run.status, 0);
    // The program's own message comes first, then where the files belong.
    const size_t own = run.out.find("was not found...aborting");
    const size_t hint = run.out.find("copy them into " + userFolder_.string());
    EXPECT_NE(own, std::string::npos) << run.out;
    EXPECT_NE(hint, std::string::npos) << run.out;
    EXPECT_LT(own, hint) << run.out;
    EXPECT_NE(run.out.find((top_ / "bare/share/kestran").string()), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(userFolder_));
}

TEST_F(InstalledRun, AFileSizeLimitDuringTheFillEndsWithWordsOrGoesOnWithTheCopyThere)
{
    Install(top_ / "root/usr");
    const fs::path program = top_ / "root/usr/bin/kestran-shot";
    const fs::path installedMap = top_ / "root/usr/share/kestran/world50a.ks1";

    const auto first = Run(program, "--keys Enter", "ulimit -f 0");
    EXPECT_EQ(first.status, 1) << first.out;
    EXPECT_NE(first.out.find("kestran-shot: cannot copy " + installedMap.parent_path().string()), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("the file size limit is reached"), std::string::npos) << first.out;
    EXPECT_FALSE(fs::exists(userFolder_ / "world50a.ks1"));

    ASSERT_EQ(Run(program, "--keys Enter").status, 0);
    // A newer package, and the limit (or a full disk) while it is copied in.
    fs::last_write_time(installedMap, fs::last_write_time(installedMap) + std::chrono::hours(1));
    const auto upgrade = Run(program, "--keys 'Enter wait:2000' --text", "ulimit -f 0");
    EXPECT_EQ(upgrade.status, 0) << upgrade.out;
    EXPECT_NE(upgrade.out.find("; going on with the files " + userFolder_.string() + " holds"), std::string::npos)
        << upgrade.out;
    EXPECT_EQ(fs::file_size(userFolder_ / "world50a.ks1"), fs::file_size(installedMap));
}

TEST_F(InstalledRun, AFullDiskAtAnUpgradeLeavesAWorkingProgram)
{
    Install(top_ / "root/usr");
    const fs::path program = top_ / "root/usr/bin/kestran-shot";
    // The per-user folder on a disk of its own, with room for the first fill only.
    fs::create_directories(userFolder_);
    if (::mount("kestran-test", userFolder_.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        ~Unmount() { ::umount(folder.c_str()); }
        fs::path folder;
    } unmount{userFolder_};
    ASSERT_EQ(Run(program, "--keys Enter").status, 0);
    const auto before = fs::file_size(userFolder_ / "world50a.ks1");
    fs::resize_file(top_ / "root/usr/share/kestran/world50a.ks1", 256 * 1024);  // a new version, too big

    const auto upgrade = Run(program, "--keys Enter");
    EXPECT_EQ(upgrade.status, 0) << upgrade.out;
    EXPECT_NE(upgrade.out.find("the disk is full; going on with the files " + userFolder_.string() + " holds"),
              std::string::npos)
        << upgrade.out;
    EXPECT_EQ(fs::file_size(userFolder_ / "world50a.ks1"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(userFolder_), fs::directory_iterator()), 3) << "no half copy";
}
