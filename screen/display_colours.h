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
        return static_cast<uint8_t>(((colour >> primaryBit) & 1) * 0xAA +
                                    ((colour >> secondaryBit) & 1) * 0x55);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

static_assert(DisplayColourRgb(20) == Rgb{0xAA, 0x55, 0x00}, "brown");
static_assert(DisplayColourRgb(63) == Rgb{0xFF, 0xFF, 0xFF}, "bright white");
static_assert(DisplayColourRgb(56) == Rgb{0x55, 0x55, 0x55}, "dark grey");
