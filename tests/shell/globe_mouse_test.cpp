// The end of a drag on the globe.

#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

class GlobeMouseTest : public ShellTest {};

// Every step of a drag has drawn the detailed map already: the release
// draws nothing more, with live detail on or off, and the globe stays
// still when rotation is off.
TEST_F(GlobeMouseTest, TheReleaseOfADragDrawsNothing)
{
    for (const std::string start : {"Enter D", "Enter"}) {
        const std::string drag = start + " down:320,175 move:360,150";
        const auto held = RunKeys(drag);
        ASSERT_TRUE(held->s.drag.moved) << start;
        const auto released = RunKeys(drag + " up:360,150");
        EXPECT_EQ(released->screen.VisiblePage(), held->screen.VisiblePage()) << start << ": the pages were exchanged";
        for (int page : {0, 1}) {
            EXPECT_TRUE(released->screen.PagePixels(page) == held->screen.PagePixels(page))
                << start << ", page " << page;
            EXPECT_TRUE(released->screen.PageText(page) == held->screen.PageText(page)) << start << ", page " << page;
        }
        EXPECT_EQ(released->s.motionState, MotionState::Waiting) << start;
        EXPECT_FALSE(released->s.drag.active) << start;
    }
}

}  // namespace
}  // namespace shell_test
