// The command line of both programs: "--help" and "--version" are answered
// and end the program; any other text is the map file name, taken whole.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandLine, OnlyTheExactRequestsAreAnswered)
{
    const struct {
        const char* text;
        CommandLineRequest request;
        // clang-format off
    } cases[] = {
        {"--help", CommandLineRequest::Help},
        {"--version", CommandLineRequest::Version},
        {"", CommandLineRequest::Run},
        {"europe.ks1", CommandLineRequest::Run},
        {"--help me", CommandLineRequest::Run},  // several words are one file name
        {"--help ", CommandLineRequest::Run},
        {" --version", CommandLineRequest::Run},
        {"-h", CommandLineRequest::Help},
        {"-v", CommandLineRequest::Version},
        {"-h ", CommandLineRequest::Run},
        {"--HELP", CommandLineRequest::Run},
        {"--versions", CommandLineRequest::Run},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(ReadCommandLine(c.text), c.request) << '"' << c.text << '"';
}

using ProgramCommandLine = shell_test::ShellTest;

// The version the welcome screen shows, e.g. "1.2" from "   ver 1.2".
std::string WelcomeVersion(const fs::path& dir)
{
    const auto rows = shot::Lines(shot::Shot("--text", dir).out);
    if (rows.size() < 2) return "";
    const size_t at = rows[1].find("ver ");
    return at == std::string::npos ? "" : rows[1].substr(at + 4);
}

// Without a display: answering must not need a window, and an ordinary
// name fails only when the window cannot open.
std::string Headless(const std::string& program)
{
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 20 " + shot::Quote(program);
}

TEST_F(ProgramCommandLine, BothProgramsAnswerHelpAndVersion)
{
    const fs::path dir = fs::current_path();
    const std::string version = WelcomeVersion(dir);
    ASSERT_FALSE(version.empty());

    std::vector<std::pair<std::string, std::string>> programs = {{"kestran-shot", KESTRAN_SHOT_PATH}};
#ifdef KESTRAN_PATH
    programs.emplace_back("kestran", KESTRAN_PATH);
#endif
    for (const auto& [name, path] : programs) {
        const auto help = shot::Run(Headless(path) + " --help 2>&1", dir);
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_TRUE(help.out.starts_with("usage: " + name + " [")) << help.out;

        const auto shown = shot::Run(Headless(path) + " --version 2>&1", dir);
        EXPECT_EQ(shown.status, 0) << name;
        EXPECT_TRUE(shown.out.starts_with(name + " " + version + "\n")) << shown.out;
        // The screen font is built into the binary; its licence asks for credit.
        EXPECT_NE(shown.out.find("VileR"), std::string::npos) << shown.out;
        EXPECT_NE(shown.out.find("CC BY-SA 4.0"), std::string::npos) << shown.out;
    }
    // Neither request starts the program, so nothing is written.
    EXPECT_FALSE(fs::exists(dir / "KESTRAN.CFG"));
}

TEST_F(ProgramCommandLine, ShotTakesAnythingAfterTheOptionsAsTheMapName)
{
    const fs::path dir = fs::current_path();
    // A map whose name starts like a request: after "--" it is loaded, so
    // the start-up prompt appears instead of the list of map files.
    WriteIslandMap("--version.ks1");
    const auto named = shot::Lines(shot::Shot("--text -- --version.ks1", dir).out);
    ASSERT_EQ(named.size(), 25u);
    EXPECT_NE(named[24].find("Hit <RETURN> TO CONTINUE"), std::string::npos) << named[24];

    // A name that is no file leads to the list of map files, as for any name.
    const auto missing = shot::Lines(shot::Shot("--text -- --help me", dir).out);
    ASSERT_EQ(missing.size(), 25u);
    EXPECT_NE(missing[0].find("KESTRAN MAP DATA FILES"), std::string::npos) << missing[0];
}

#ifdef KESTRAN_PATH
TEST_F(ProgramCommandLine, ViewerTakesEveryOtherCommandLineAsTheMapName)
{
    const fs::path dir = fs::current_path();
    // These reach the window, which cannot open here: the program did not
    // take them as requests.
    for (const std::string args : {"--help me", "-h me", "--Version", "-- --help", "--utc 2025-06-21T12:00:00Z",
                                   "--utc 2025-06-21T12:00:00Z europe.ks1"}) {
        const auto run = shot::Run(Headless(KESTRAN_PATH) + " " + args + " 2>&1", dir);
        EXPECT_EQ(run.status, 1) << args;
        // The program's own line alone, without the window library's complaints.
        EXPECT_TRUE(run.out.starts_with("kestran: cannot open a window")) << args << ": " << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << args << ": " << run.out;
        EXPECT_EQ(run.out.find("usage:"), std::string::npos) << args;
    }
}

TEST_F(ProgramCommandLine, ViewerRefusesABadStartOptionWithUsage)
{
    for (const std::string args : {"--utc", "--utc 2025-06-21", "--utc 2025-06-21T25:00:00Z world50a.ks1", "--at",
                                   "--at 91,0", "--at 10,20,0 world50a.ks1", "--at 1,2,3,4", "--find"}) {
        const auto run = shot::Run(Headless(KESTRAN_PATH) + " " + args + " 2>&1", fs::current_path());
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: kestran [--utc"), std::string::npos) << args << ": " << run.out;
    }
}
#endif

}  // namespace
