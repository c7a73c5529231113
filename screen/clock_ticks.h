#pragma once
// The program's clock advances in ticks of the old timer chip, 18.2 a
// second: durations of tones are counted in them, and a program watching
// the clock sees it change only from one tick to the next.

inline constexpr double kClockTicksPerSecond = 18.2;
