#include "geometry/fixed_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FixedMath, RoundingAndTruncation)
{
    struct Case {
        double v;
        int32_t nearest;
    };
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{-0.49, 0},
                         Case{4095.6, 4096}}) {
        EXPECT_EQ(Nint(c.v), c.nearest) << c.v;
    }
    // Division truncates toward zero, never floors.
    EXPECT_EQ(Div4096(4095), 0);
    EXPECT_EQ(Div4096(-4095), 0);
    EXPECT_EQ(Div4096(-4097), -1);
    EXPECT_EQ(Div4096(8192), 2);
    // 16-bit results keep the low bits.
    EXPECT_EQ(Low16(70000), 4464);
    EXPECT_EQ(Low16(-1), -1);
    EXPECT_EQ(Low16(32768), -32768);
    // Products of 16-bit points and 32-bit entries are formed in 32 bits.
    EXPECT_EQ(Mul32(-6378, 4096), -26124288);
    EXPECT_EQ(RotateRow(4096, 4096, 4096, 6378, 6378, 6378), 19134);
    EXPECT_EQ(Sgn(-0.0f), 0);
    EXPECT_EQ(Sgn(-3), -1);
    EXPECT_EQ(Scaled4096(std::cos(1.0f)), 2213);
}

}  // namespace
