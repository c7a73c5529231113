/*
 * Counts runs of quick presses by comparing each press only with the one before it, so a long run
 * may drift across the picture.
 */
#include "screen/click_counter.h"

#include <cstdlib>

int ClickCounter::Press(double seconds, int x, int y, bool right)
{
    const bool again = count_ > 0 && right == lastRight_ && seconds - lastSeconds_ <= kDoubleClickSeconds &&
                       std::abs(x - lastX_) <= kDoubleClickPixels && std::abs(y - lastY_) <= kDoubleClickPixels;
    count_ = again ? count_ + 1 : 1;
    lastSeconds_ = seconds;
    lastX_ = x;
    lastY_ = y;
    lastRight_ = right;
    return count_;
}
