#include "screen/click_counter.h"

#include <gtest/gtest.h>

namespace {

// Each row a press after the one before it, from a fresh counter.
TEST(ClickCounter, CountsPressesSoonAndNearTheLastOne)
{
    const struct {
        double seconds;
        int x, y;
        bool right;
        int clicks;
        // clang-format off
    } presses[] = {
        {10.0, 100, 100, false, 1},
        {10.3, 104, 96, false, 2},   // near enough each way
        {10.7, 104, 96, false, 3},   // the time counts from the last press
        {11.3, 104, 96, false, 1},   // too late
        {11.4, 109, 96, false, 1},   // too far across
        {11.5, 109, 101, false, 1},  // too far down
        {11.6, 109, 101, true, 1},   // the other button starts again
        {11.7, 109, 101, true, 2},
    };
    // clang-format on
    ClickCounter counter;
    for (const auto& p : presses)
        EXPECT_EQ(counter.Press(p.seconds, p.x, p.y, p.right), p.clicks) << "press at " << p.seconds;
}

}  // namespace
