#pragma once
// Recolouring a run of pixels, the step the fills repeat over most of a
// page each frame.

#include <cstdint>

// Sets every one of the n bytes at p that holds `from` to `to`; returns
// how many it set. Vector instructions where the machine has them.
int RecolourBytes(uint8_t* p, int32_t n, uint8_t from, uint8_t to);

// The same, eight bytes at a time in plain integers: the browser's path,
// and the measure of the other.
int RecolourBytesScalar(uint8_t* p, int32_t n, uint8_t from, uint8_t to);

// RecolourBytes for a run of 1 to kRowRunLimit bytes followed by 15 more
// that may be read and written back unchanged, as a run of a pixel row is
// inside its page: the whole steps and one masked to the rest, where the
// fills' many short runs would spend a mispredicted loop exit on each of a
// vector and a byte loop.
inline constexpr int32_t kRowRunLimit = 16 * 255;
int RecolourRowBytes(uint8_t* p, int32_t n, uint8_t from, uint8_t to);
