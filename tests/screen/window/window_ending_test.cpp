// Every way of ending the viewer from outside ends it as Quit does: the
// signals a terminal sends and a window taken away by another client give
// the goodbye line and exit status 0, never the screen the program was
// showing, an X error or the status of a killed process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

// One virtual X server for all the ways; each way starts the viewer, waits
// for its window, optionally passes the start-up prompt, and ends it.
constexpr char kScript[] = R"(
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>display.txt >/dev/null 2>&1 & server=$!
for i in $(seq 150); do [ -s display.txt ] && break; sleep 0.1; done
[ -s display.txt ] || { echo "no display"; exit 0; }
export DISPLAY=:$(cat display.txt) SDL_AUDIODRIVER=dummy
for way in INT TERM HUP close INT:globe close:globe; do
  "$VIEWER" > "$way.out" 2>&1 & viewer=$!
  window=$(timeout 20 xdotool search --sync --name '^KESTRAN' | head -1)
  sleep 0.2
  case $way in *:globe) timeout 5 xdotool windowfocus --sync "$window" key Return; sleep 1;; esac
  case $way in close*) xdotool windowclose "$window";; *) kill -"${way%%:*}" $viewer;; esac
  ( sleep 10; kill -KILL $viewer ) >/dev/null 2>&1 & guard=$!
  wait $viewer; echo "$way $?"
  kill $guard 2>/dev/null
done
kill $server
)";

using WindowEnding = shell_test::ShellTest;

TEST_F(WindowEnding, SignalsAndAClosedWindowEndAsQuitDoes)
{
    const fs::path dir = fs::current_path();
    const shot::Result r = shot::Run("VIEWER=" + shot::Quote(KESTRAN_PATH) + " bash -c " + shot::Quote(kScript), dir);
    if (r.out.starts_with("no display")) GTEST_SKIP() << "Xvfb cannot start on this machine";
    EXPECT_EQ(r.out, "INT 0\nTERM 0\nHUP 0\nclose 0\nINT:globe 0\nclose:globe 0\n");
    for (const char* way : {"INT", "TERM", "HUP", "close", "INT:globe", "close:globe"}) {
        std::ifstream in(dir / (std::string(way) + ".out"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), " Thank You for using KESTRAN\n") << way;
    }
}

}  // namespace
