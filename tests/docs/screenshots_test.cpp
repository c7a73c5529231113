// The pictures in README.md are what the program shows today: they are made
// again by tools/make-screenshots and compared pixel by pixel with the ones
// committed in docs/images/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/shot_runner.h"

namespace {

namespace fs = std::filesystem;

// Collects bare file names, so that the sets from two directories can be compared and merged.
std::set<std::string> PngNames(const fs::path& dir)
{
    std::set<std::string> names;
    // Iterating over a missing directory would throw; an empty set lets the caller report the
    // problem itself.
    if (!fs::is_directory(dir)) return names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    return names;
}

// Empty when both pictures show the same pixels, else what differs.
std::string Difference(const fs::path& committed, const fs::path& made)
{
    shot::RgbImage a;
    shot::RgbImage b;
    if (!shot::ReadPng(committed, a)) return "cannot read the committed picture";
    if (!shot::ReadPng(made, b)) return "cannot read the new picture";
    // The loop below reads both pictures within the bounds of `a`, so the sizes must agree first.
    if (a.width != b.width || a.height != b.height)
        return "size " + std::to_string(a.width) + "x" + std::to_string(a.height) + " is now " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    int count = 0;
    // The box starts inside out, so the first differing pixel sets all four sides. A single
    // difference at (5, 7) gives (5,7)-(5,7).
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y)) {
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (count == 0) return "";
    std::ostringstream text;
    text << count << " pixels differ within (" << left << "," << top << ")-(" << right << "," << bottom << ")";
    return text.str();
}

TEST(Screenshots, CommittedPicturesMatchTheProgram)
{
    const fs::path source = KESTRAN_SOURCE_DIR;
    const fs::path committed = source / "docs" / "images";
    const fs::path made = shot::ScratchDir("screenshots");
    // Sending stderr into the captured output lets the assertions below print the tool's own error
    // messages.
    const auto run = shot::Run(shot::Quote((source / "tools" / "make-screenshots").string()) + " --shot " +
                                   shot::Quote(KESTRAN_SHOT_PATH) + " " + shot::Quote(made.string()) + " 2>&1",
                               source);
    ASSERT_EQ(run.status, 0) << run.out;

    // Starts with the committed names and adds the new ones below, so a picture present on one
    // side only is still visited and reported.
    std::set<std::string> names = PngNames(committed);
    const std::set<std::string> madeNames = PngNames(made);
    // With no new pictures, each committed one would be listed as no longer made, and with none on
    // either side the test would pass without comparing anything.
    ASSERT_FALSE(madeNames.empty()) << run.out;
    names.insert(madeNames.begin(), madeNames.end());

    // Problems are gathered rather than asserted one by one, so a single run names every picture
    // that needs attention.
    std::string report;
    for (const std::string& name : names) {
        std::string problem;
        if (!madeNames.contains(name))
            problem = "committed but no longer made";
        else if (!fs::exists(committed / name))
            problem = "made but not committed";
        else
            problem = Difference(committed / name, made / name);
        if (!problem.empty()) report += "  docs/images/" + name + ": " + problem + "\n";
    }
    if (report.empty()) {
        // The scratch directory goes only on success; after a mismatch it stays, because the
        // failure message points to it.
        fs::remove_all(made);
        return;
    }
    ADD_FAILURE() << "The README pictures no longer show what the program shows:\n"
                  << report << "The new pictures are in " << made.string()
                  << ". If the change is meant, refresh them with tools/make-screenshots (it writes "
                     "docs/images/), look at them and commit them with README.md.";
}

}  // namespace
