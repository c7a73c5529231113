// Stars are fixed on the screen, not on the sky: the table holds world
// coordinates multiplied by the magnification of its build, and drawing
// divides by the current one, so zooming leaves every dot where it was.

#include "view/star_field.h"

#include <cstdint>

#include "geometry/fixed_math.h"
#include "screen/attributes.h"
#include "screen/display.h"
#include "view/globe_scene.h"

namespace {

inline constexpr int kStarCount = 501;  // entries 0..500; entry 0 is never drawn
inline constexpr int kHalfTable = 250;

// A 32-bit linear congruential generator with the constants of Knuth and
// Lewis. It is spelled out here rather than taken from the standard library
// so that the pattern of dots is the same on every machine and every build.
class StarRandom {
public:
    explicit StarRandom(uint32_t seed) : state_(seed) {}

    // The top 24 bits as a single-precision fraction in [0, 1).
    float Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t state_;
};

// Every build starts from the same seed so the field never changes.
inline constexpr uint32_t kStarSeed = 0;

}  // namespace

void GenerateStars(GlobeScene& s, int form, float halfWidth, float halfHeight)
{
    StarRandom random(kStarSeed);
    if (form != 0) s.stars.assign(kStarCount, StarEntry{});
    for (int i = 0; i < kStarCount; ++i) {
        const float r1 = random.Next();
        const float r2 = random.Next();
        const float x = halfWidth - r1 * halfWidth * 2.0f;
        const float y = halfHeight - r2 * halfHeight * 2.0f;
        if (form == 0) {
            s.screen.SetPixel(x, y, kWhiteAttr);
        } else {
            const float magnification = s.view.magnification;
            s.stars[i].x = static_cast<int16_t>(Nint(x * magnification));
            s.stars[i].y = static_cast<int16_t>(Nint(y * magnification));
        }
    }
}

void DrawStars(GlobeScene& s)
{
    // The table exists only after its first build.
    if (s.stars.size() < kStarCount) return;
    const float inv = s.view.invMagnification;
    for (int i = 1; i <= kHalfTable; ++i) {
        const StarEntry white = s.stars[i];
        const StarEntry grey = s.stars[i + kHalfTable];
        s.screen.SetPixel(white.x * inv, white.y * inv, kWhiteAttr);
        s.screen.SetPixel(grey.x * inv, grey.y * inv, kLightGreyAttr);
    }
}
