/*
 * Fits the 4:3 picture into a window and maps window points back to picture pixels. LetterboxRect
 * does the fitting for the other two functions, which both handle the empty rectangle it gives for
 * an output without area.
 */
#include "screen/window_geometry.h"

#include <algorithm>
#include <cmath>

PixelRect LetterboxRect(int outputWidth, int outputHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    // Compare in integers: width * 3 against height * 4.
    int width = outputWidth;
    int height = outputHeight;
    // For 1920 x 1080, 5760 > 4320: the height stays, the width becomes 1440 and each side bar
    // 240.
    if (static_cast<long long>(outputWidth) * 3 > static_cast<long long>(outputHeight) * 4)
        width = static_cast<int>(static_cast<long long>(outputHeight) * 4 / 3);
    else
        height = static_cast<int>(static_cast<long long>(outputWidth) * 3 / 4);
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PixelRect InitialWindowSize(int usableWidth, int usableHeight)
{
    // Leave a tenth of the area for the frame, the panel and the like.
    const int roomWidth = usableWidth * 9 / 10;
    const int roomHeight = usableHeight * 9 / 10;
    // 1920 x 1080 leaves 1728 x 972 and gives 2; the division gives 0 when 640 x 480 does not fit.
    const int scale = std::min(roomWidth / 640, roomHeight / 480);
    if (scale >= 1) return {0, 0, 640 * scale, 480 * scale};
    PixelRect fit = LetterboxRect(roomWidth, roomHeight);
    if (fit.width < 160) return {0, 0, 160, 120};
    return {0, 0, fit.width, fit.height};
}

PicturePoint WindowToPicture(int x, int y, int windowWidth, int windowHeight, int outputWidth, int outputHeight)
{
    const PixelRect box = LetterboxRect(outputWidth, outputHeight);
    if (box.width <= 0 || box.height <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    // The output pixel under the point, then its place in the box.
    const double ox = (x + 0.5) * outputWidth / windowWidth - box.x;
    const double oy = (y + 0.5) * outputHeight / windowHeight - box.y;
    // Floor, because a plain cast would turn -0.3 into 0 and count a point just left of the
    // picture as inside.
    const int px = static_cast<int>(std::floor(ox * 640 / box.width));
    const int py = static_cast<int>(std::floor(oy * 350 / box.height));
    const bool inside = px >= 0 && px < 640 && py >= 0 && py < 350;
    return {std::clamp(px, 0, 639), std::clamp(py, 0, 349), inside};
}
