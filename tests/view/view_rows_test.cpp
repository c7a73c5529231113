#include "view/view_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The vector paths against the one-point-at-a-time rule: rotation matrices,
// entries at the edge of the vector path's range and beyond it (where
// products wrap in 32 bits), points over the whole 16-bit range, and runs
// of every short length (the last point is read on its own).
TEST(ViewRows, EveryPathGivesTheScalarRows)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<int> coordinate(INT16_MIN, INT16_MAX), angle(-180, 180);
    std::vector<GlobePoint> points = {{INT16_MIN, INT16_MIN, INT16_MIN},
                                      {INT16_MAX, INT16_MAX, INT16_MAX},
                                      {-1, -1, -1},
                                      {-4097, 0, 0},
                                      {6378, -6378, 1}};
    while (points.size() < 301) {
        const auto c = [&] { return static_cast<int16_t>(coordinate(random)); };
        points.push_back({c(), c(), c()});
    }
    std::vector<ViewMatrix> matrices;
    for (int i = 0; i < 20; ++i) {
        ViewState view;
        view.spinAngle = static_cast<float>(angle(random)) / 57.3f;
        view.tiltAngle = static_cast<float>(angle(random)) / 114.6f;
        view.twistAngle = static_cast<float>(angle(random)) / 57.3f;
        ViewMatrix m;
        BuildViewMatrix(view, m);
        matrices.push_back(m);
    }
    for (const int32_t edge : {1 << 14, -(1 << 14), (1 << 14) + 1, 70000, -(1 << 30)}) {
        ViewMatrix m;
        m.m21 = m.m32 = edge;
        m.m23 = -edge;
        m.m33 = edge / 3;
        matrices.push_back(m);
    }
    // Tables of few values, so that neighbouring points often share a pixel.
    std::uniform_int_distribution<int32_t> pixel(0, 2);
    std::vector<int32_t> columns(1 << 16), rowsTable(1 << 16);
    for (size_t i = 0; i < columns.size(); ++i) columns[i] = pixel(random), rowsTable[i] = pixel(random);
    const int32_t* const columnAt0 = columns.data() + 32768;
    const int32_t* const rowAt0 = rowsTable.data() + 32768;
    std::vector<PixelPoint> expectedPixels(points.size()), gotPixels(points.size());
    std::vector<ViewRows> expected(points.size()), got(points.size());
    for (const ViewMatrix& m : matrices) {
        for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{5}, size_t{6},
                                   size_t{7}, size_t{8}, size_t{9}, points.size()}) {
            // A run of its own, so that a read past its end is one past
            // the allocation for the address sanitizer.
            const std::vector<GlobePoint> own(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count));
            const std::span<const GlobePoint> run(own);
            RotateViewRowsScalar(m, run, expected.data());
            got.assign(points.size(), ViewRows{});
            RotateViewRows(m, run, got.data());
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(got[i], expected[i]) << "entry " << m.m21 << ", point " << i << " of " << count;
            const PixelPoint last{1, 1};
            const size_t kept = ProjectPixelRunScalar(m, run, columnAt0, rowAt0, last, expectedPixels.data());
            ASSERT_EQ(ProjectPixelRun(m, run, columnAt0, rowAt0, last, gotPixels.data()), kept) << count;
            for (size_t i = 0; i < kept; ++i) ASSERT_EQ(gotPixels[i], expectedPixels[i]) << i << " of " << count;
        }
    }
}

}  // namespace
