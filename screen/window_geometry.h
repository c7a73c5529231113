#pragma once
// Where the 640 x 350 picture goes in a window: it is shown at 4:3, as on
// the monitors it was made for (each pixel 1.37 times taller than wide),
// centred with black bars on the sides that do not fit.

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in an output of the given size.
PixelRect LetterboxRect(int outputWidth, int outputHeight);

// A first window size that fits a usable screen area with room for the
// window frame: a whole multiple of 640 x 480 when one fits, else the
// largest 4:3 size that does (never below 160 x 120).
PixelRect InitialWindowSize(int usableWidth, int usableHeight);

// The picture pixel (x 0..639, y 0..349) under a point of the window, the
// window measured in `window` units and drawn into an output of `output`
// pixels (they differ on high-density displays). Points beyond the picture
// give the nearest pixel of its edge and inside = false.
struct PicturePoint {
    int x = 0, y = 0;
    bool inside = false;
    bool operator==(const PicturePoint&) const = default;
};
PicturePoint WindowToPicture(int x, int y, int windowWidth, int windowHeight, int outputWidth, int outputHeight);
