#pragma once
// The 64 display colours of the adapter as 24-bit RGB: bits 0..2 are the
// primary blue, green and red, bits 3..5 the secondary ones; each channel
// is 0x55 x secondary + 0xAA x primary.

#include <array>
#include <cstdint>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb DisplayColourRgb(int colour)
{
    const auto channel = [colour](int primaryBit, int secondaryBit) {
        return static_cast<uint8_t>(((colour >> primaryBit) & 1) * 0xAA + ((colour >> secondaryBit) & 1) * 0x55);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

// The sixteen colours of the reset palette, a palette entry's value (the
// attribute of the same colour is another number: attributes.h).
inline constexpr int kBlackColour = 0;
inline constexpr int kBlueColour = 1;
inline constexpr int kGreenColour = 2;
inline constexpr int kCyanColour = 3;
inline constexpr int kRedColour = 4;
inline constexpr int kMagentaColour = 5;
inline constexpr int kBrownColour = 20;
inline constexpr int kLightGreyColour = 7;
inline constexpr int kDarkGreyColour = 56;
inline constexpr int kLightBlueColour = 57;
inline constexpr int kLightGreenColour = 58;
inline constexpr int kLightCyanColour = 59;
inline constexpr int kLightRedColour = 60;
inline constexpr int kLightMagentaColour = 61;
inline constexpr int kYellowColour = 62;
inline constexpr int kWhiteColour = 63;

static_assert(DisplayColourRgb(kBrownColour) == Rgb{0xAA, 0x55, 0x00}, "brown");
static_assert(DisplayColourRgb(kWhiteColour) == Rgb{0xFF, 0xFF, 0xFF}, "bright white");
static_assert(DisplayColourRgb(kDarkGreyColour) == Rgb{0x55, 0x55, 0x55}, "dark grey");
static_assert(DisplayColourRgb(kYellowColour) == Rgb{0xFF, 0xFF, 0x55}, "yellow");
