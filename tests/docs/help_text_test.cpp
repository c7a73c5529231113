// --help, the help screen (F1), the manual pages and README.md name the same
// options and keys: the first three are made from one description, and
// README.md is written by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen/display.h"
#include "shell/key_help.h"
#include "tests/app/shot_runner.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A manual page's text with roff's minus signs plain.
std::string ManualText(const std::string& page)
{
    return std::regex_replace(FileText(fs::path(KESTRAN_MANUAL_DIR) / page), std::regex(R"(\\-)"), "-");
}

// The part of README.md from the heading `from` to the next one of its level.
std::string ReadmeSection(const std::string& from)
{
    const std::string readme = FileText(fs::path(KESTRAN_SOURCE_DIR) / "README.md");
    const size_t start = readme.find("\n" + from + "\n");
    if (start == std::string::npos) return "";
    const std::string level = from.substr(0, from.find(' ') + 1);
    return readme.substr(start, readme.find("\n" + level, start + 1) - start);
}

// The options a --help text lists: the names at the start of its option lines.
std::set<std::string> HelpOptions(const std::string& help)
{
    std::set<std::string> names;
    const std::regex line(R"(^  (-[-a-z, ]*[a-z]))"), option(R"(--?[a-z][a-z-]*)");
    for (const std::string& text : shot::Lines(help)) {
        std::smatch head;
        if (!std::regex_search(text, head, line)) continue;
        const std::string list = head[1];
        for (std::sregex_iterator it(list.begin(), list.end(), option), end; it != end; ++it) names.insert(it->str());
    }
    return names;
}

bool NamesWord(const std::string& text, const std::string& word)
{
    const std::string quoted = std::regex_replace(word, std::regex(R"([.^$|()\[\]{}*+?\\/])"), R"(\$&)");
    return std::regex_search(text, std::regex(R"((^|[\s`"(\[]))" + quoted + R"(($|[\s`"),.;:\]]))"));
}

struct Program {
    std::string name, path;
};

std::vector<Program> Programs()
{
    std::vector<Program> programs = {{"kestran-shot", KESTRAN_SHOT_PATH}};
#ifdef KESTRAN_PATH
    programs.push_back({"kestran", KESTRAN_PATH});
#endif
    return programs;
}

TEST(HelpText, TheHelpScreenFitsTheScreen)
{
    const std::vector<HelpRow> rows = HelpScreenRows();
    EXPECT_LE(rows.size(), static_cast<size_t>(Screen::kRows));
    for (const HelpRow& row : rows) EXPECT_LE(row.text.size(), static_cast<size_t>(Screen::kColumns)) << row.text;
}

TEST(HelpText, ManualPagesAndReadmeNameEveryOptionOfHelp)
{
    const std::string readme = ReadmeSection("## Building and running by hand");
    ASSERT_FALSE(readme.empty());
    std::set<std::string> named;
    for (const auto& [name, path] : Programs()) {
        const auto help = shot::Run("env -u DISPLAY " + shot::Quote(path) + " --help", fs::temp_directory_path());
        ASSERT_EQ(help.status, 0) << name;
        const std::set<std::string> options = HelpOptions(help.out);
        EXPECT_GE(options.size(), 6u) << help.out;
        const std::string manual = ManualText(name + ".6");
        ASSERT_FALSE(manual.empty()) << name;
        for (const std::string& option : options) {
            EXPECT_TRUE(NamesWord(manual, option)) << name << "(6) lacks " << option;
            EXPECT_TRUE(NamesWord(readme, option)) << "README.md lacks " << option << " of " << name;
        }
        named.insert(options.begin(), options.end());
    }
#ifdef KESTRAN_PATH
    // And the other way: every option README.md gives the programs is one
    // (a short one is written alone in back quotes).
    const std::regex option(R"((^|[\s`\[])(--[a-z][a-z-]*)|`(-[a-z])`)");
    for (std::sregex_iterator it(readme.begin(), readme.end(), option), end; it != end; ++it) {
        const std::string name = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        if (name.starts_with("--gtest")) continue;
        EXPECT_TRUE(named.contains(name)) << "README.md names " << name << ", which no --help lists";
    }
#endif
}

// The keys in the first column of the tables of keys and of the mouse in
// README.md's "## Keys", one name each ("Right, Left", "Esc or /");
// descriptions such as "a letter" are left out, and so are the lower-case
// twins of letters ("N or n").
std::set<std::string> ReadmeKeys()
{
    std::set<std::string> keys;
    const std::regex key(R"(^([A-Z][A-Za-z0-9+]*|[-+/]|wheel|left drag|double-click|right button)\b)");
    bool inKeyTable = false;
    for (const std::string& line : shot::Lines(ReadmeSection("## Keys"))) {
        if (line == "| Key | Does |" || line == "| Mouse | Does |") inKeyTable = true;
        if (!line.starts_with("|")) inKeyTable = false;
        if (!inKeyTable || line.starts_with("| Key ") || line.starts_with("| Mouse ") || line.starts_with("|---"))
            continue;
        std::stringstream names(std::regex_replace(line.substr(2, line.find(" | ") - 2), std::regex(" or |, "), "|"));
        for (std::string name; std::getline(names, name, '|');) {
            std::smatch m;
            if (std::regex_search(name, m, key)) keys.insert(m[1]);
        }
    }
    return keys;
}

TEST(HelpText, HelpScreenAndManualPageNameEveryKeyOfReadme)
{
    const std::set<std::string> keys = ReadmeKeys();
    ASSERT_GE(keys.size(), 20u);
    const fs::path dir = shot::ScratchDir("help-keys");
    for (const auto& entry : fs::directory_iterator(fs::path(KESTRAN_SOURCE_DIR) / "data"))
        if (entry.path().filename() != "KESTRAN.CFG") fs::copy(entry.path(), dir / entry.path().filename());
    const auto screen = shot::Shot("--keys 'Enter F1' --text", dir);
    ASSERT_EQ(screen.status, 0) << screen.out;
    ASSERT_NE(screen.out.find("KESTRAN: keys and mouse"), std::string::npos) << screen.out;
    const std::string manual = ManualText("kestran.6");
    for (const std::string& key : keys) {
        EXPECT_TRUE(NamesWord(screen.out, key)) << "F1 lacks " << key;
        EXPECT_TRUE(NamesWord(manual, key)) << "kestran(6) lacks " << key;
    }
    fs::remove_all(dir);
}

}  // namespace
