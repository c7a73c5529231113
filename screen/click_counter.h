#pragma once
// The double-click rule of the interactive backends, in pixels of the
// 640 x 350 picture so that it is the same at any window size: a press of
// the same button soon after the last one and near it counts one more
// click (2 for a double-click, 3 for a triple one ...).

class ClickCounter {
public:
    static constexpr double kDoubleClickSeconds = 0.5;
    static constexpr int kDoubleClickPixels = 4;  // each way, from the last press

    // The click count of a press at picture pixel (x, y), `seconds` on the
    // backend's clock.
    int Press(double seconds, int x, int y, bool right);

private:
    int count_ = 0;
    double lastSeconds_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool lastRight_ = false;
};
