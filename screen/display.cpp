// The display model. Everything is plain memory; the only calls that leave
// this file go to the Backend for keys, tones, time and page flips.
//
// Coordinates reach the surface through one rule: under a world window a
// value is mapped linearly and then rounded half to even, without a window
// it is a pixel coordinate rounded the same way. Rounded coordinates are kept
// as 64-bit integers clamped far outside the surface, so lines and ellipses
// with end points or radii beyond it are clipped exactly instead of
// overflowing.

#include "screen/display.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "screen/clock_ticks.h"
#include "screen/font8x14.h"
#include "screen/number_text.h"

namespace {

constexpr Screen::Palette kResetPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Far enough outside the surface for any sensible drawing, small enough
// that the line clipping products below stay within 64 bits.
constexpr int64_t kCoordinateLimit = int64_t{1} << 28;

// Vertical radius of a circle as a share of the horizontal one, so that it
// looks round on a 4:3 display of 640 x 350 pixels.
constexpr double kCircleAspect = 4.0 * 350.0 / (3.0 * 640.0);

// Ellipses larger than this are drawn column by column and row by row over
// the surface only, so that a huge globe outline costs no more than a small
// one.
constexpr int64_t kLargeEllipse = 4096;

constexpr double kSecondsPerDay = 86400.0;

int64_t RoundCoordinate(double value)
{
    if (std::isnan(value)) return -kCoordinateLimit;
    const double limit = static_cast<double>(kCoordinateLimit);
    value = std::clamp(value, -limit, limit);
    return static_cast<int64_t>(std::nearbyint(value));
}

bool Inside(int64_t x, int64_t y)
{
    return x >= 0 && x < Screen::kWidth && y >= 0 && y < Screen::kHeight;
}

size_t Index(int64_t x, int64_t y) { return static_cast<size_t>(y * Screen::kWidth + x); }

// Ceiling of n / d for d > 0.
int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

}  // namespace

Block SolidBlock(int width, int height, uint8_t value)
{
    Block block;
    block.width = std::max(width, 0);
    block.height = std::max(height, 0);
    block.attrs.assign(static_cast<size_t>(block.width) * block.height, value & 15);
    return block;
}

Screen::Screen(Backend& backend) : backend_(backend)
{
    palette_ = kResetPalette;
    for (auto& rows : text_)
        for (auto& row : rows) row.fill(' ');
}

// ---------------------------------------------------------------------------
// Mode and pages

void Screen::SetScreenMode(ScreenMode mode)
{
    mode_ = mode;
    active_ = 0;
    visible_ = 0;
    palette_ = kResetPalette;
    row_ = 1;
    column_ = 1;
    if (mode == ScreenMode::Graphics) {
        ResetWorldWindow();
    } else {
        foreground_ = 7;
        textBackground_ = 0;
    }
    ClearPage(0, 0);
    ClearPage(1, 0);
    Changed();
}

void Screen::SetPages(int active, int visible)
{
    active_ = active & 1;
    const int newVisible = visible & 1;
    if (newVisible != visible_) {
        visible_ = newVisible;
        Changed();
        backend_.PageFlip(*this);
    }
}

void Screen::CopyPage(int source, int destination)
{
    source &= 1;
    destination &= 1;
    if (source == destination) return;
    pages_[destination] = pages_[source];
    text_[destination] = text_[source];
    Changed();
}

void Screen::ClearScreen()
{
    ClearPage(active_, mode_ == ScreenMode::Text ? static_cast<uint8_t>(textBackground_ & 7) : 0);
    row_ = 1;
    column_ = 1;
    Changed();
}

void Screen::ClearPage(int page, uint8_t attribute)
{
    pages_[page].fill(attribute);
    for (auto& row : text_[page]) row.fill(' ');
}

// ---------------------------------------------------------------------------
// Palette

void Screen::SetPaletteEntry(int attribute, int colour)
{
    if (attribute < 0 || attribute > 15) return;
    palette_[attribute] = static_cast<uint8_t>(colour & 63);
    Changed();
}

void Screen::ResetPalette()
{
    palette_ = kResetPalette;
    Changed();
}

// ---------------------------------------------------------------------------
// World window

void Screen::SetWorldWindow(float x1, float y1, float x2, float y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // An empty window has no mapping; keep the one in force.
    if (!(x1 < x2) || !(y1 < y2)) return;
    wx1_ = x1;
    wy1_ = y1;
    wx2_ = x2;
    wy2_ = y2;
    windowSet_ = true;
}

void Screen::ResetWorldWindow()
{
    windowSet_ = false;
    wx1_ = 0;
    wy1_ = 0;
    wx2_ = 1;
    wy2_ = 1;
}

float Screen::WorldToPixel(float value, Axis axis) const
{
    if (!windowSet_) return value;
    if (axis == Axis::X)
        return static_cast<float>((static_cast<double>(value) - wx1_) / (static_cast<double>(wx2_) - wx1_) *
                                  (kWidth - 1));
    return static_cast<float>((static_cast<double>(wy2_) - value) / (static_cast<double>(wy2_) - wy1_) *
                              (kHeight - 1));
}

float Screen::PixelToWorld(float value, Axis axis) const
{
    if (!windowSet_) return value;
    if (axis == Axis::X)
        return static_cast<float>(wx1_ + static_cast<double>(value) / (kWidth - 1) *
                                             (static_cast<double>(wx2_) - wx1_));
    return static_cast<float>(wy2_ - static_cast<double>(value) / (kHeight - 1) *
                                         (static_cast<double>(wy2_) - wy1_));
}

int64_t Screen::PixelX(float x) const
{
    if (!windowSet_) return RoundCoordinate(x);
    return RoundCoordinate((static_cast<double>(x) - wx1_) / (static_cast<double>(wx2_) - wx1_) * (kWidth - 1));
}

int64_t Screen::PixelY(float y) const
{
    if (!windowSet_) return RoundCoordinate(y);
    return RoundCoordinate((static_cast<double>(wy2_) - y) / (static_cast<double>(wy2_) - wy1_) * (kHeight - 1));
}

// ---------------------------------------------------------------------------
// Pixels and lines

void Screen::SetPixel(float x, float y, int attribute)
{
    const int64_t px = PixelX(x);
    const int64_t py = PixelY(y);
    if (!Inside(px, py)) return;
    pages_[active_][Index(px, py)] = static_cast<uint8_t>(attribute & 15);
    Changed();
}

int Screen::ReadPixel(float x, float y) const
{
    const int64_t px = PixelX(x);
    const int64_t py = PixelY(y);
    if (!Inside(px, py)) return -1;
    return pages_[active_][Index(px, py)];
}

void Screen::SetPixelAt(int32_t x, int32_t y, int attribute)
{
    if (!Inside(x, y)) return;
    pages_[active_][Index(x, y)] = static_cast<uint8_t>(attribute & 15);
    Changed();
}

int Screen::RecolourPixelRun(int32_t y, int32_t x1, int32_t x2, int fromAttribute, int toAttribute)
{
    if (y < 0 || y >= kHeight) return 0;
    x1 = std::max(x1, int32_t{0});
    x2 = std::min(x2, int32_t{kWidth - 1});
    if (x1 > x2) return 0;
    uint8_t* p = pages_[active_].data() + Index(x1, y);
    const auto from = static_cast<uint8_t>(fromAttribute & 15), to = static_cast<uint8_t>(toAttribute & 15);
    int changed = 0;
    int32_t n = x2 - x1 + 1;
    // Eight pixels at a time: the fills recolour most of a page a frame.
    constexpr uint64_t kOnes = 0x0101010101010101u, kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    const uint64_t fromWord = kOnes * from, toWord = kOnes * to;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t x = word ^ fromWord;
        // The top bit of each byte that equals `from`, exactly (no borrow
        // runs from one byte into the next).
        const uint64_t hits = ~(((x & kLow7) + kLow7) | x | kLow7);
        if (hits == 0) continue;
        const uint64_t mask = (hits >> 7) * 0xFF;
        word = (word & ~mask) | (toWord & mask);
        std::memcpy(p, &word, 8);
        changed += static_cast<int>(((hits >> 7) * kOnes) >> 56);  // the byte sum: popcount is a call here
    }
    for (; n > 0; --n, ++p) {
        const bool hit = *p == from;
        changed += hit;
        *p = hit ? to : *p;
    }
    if (changed > 0) Changed();
    return changed;
}

void Screen::DrawLine(float x1, float y1, float x2, float y2, int attribute, uint16_t pattern)
{
    // A line with an undefined end has no pixels.
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
    if (PlotLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), static_cast<uint8_t>(attribute & 15), pattern))
        Changed();
}

void Screen::DrawPixelLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int attribute)
{
    auto limit = [](int32_t v) { return std::clamp<int64_t>(v, -kCoordinateLimit, kCoordinateLimit); };
    if (PlotLine(limit(x1), limit(y1), limit(x2), limit(y2), static_cast<uint8_t>(attribute & 15), kSolidLine))
        Changed();
}

void Screen::DrawPixelPolyline(std::span<const PixelPoint> points, int attribute)
{
    if (points.empty()) return;
    const uint8_t value = static_cast<uint8_t>(attribute & 15);
    uint8_t* const surface = pages_[active_].data();
    auto onSurface = [](PixelPoint p) {
        return static_cast<uint32_t>(p.x) < uint32_t{kWidth} && static_cast<uint32_t>(p.y) < uint32_t{kHeight};
    };
    SetPixelAt(points[0].x, points[0].y, attribute);
    // Counted here and added once: the stores to the surface would make
    // the compiler reload the counter after each of them.
    uint64_t steps = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const PixelPoint a = points[i - 1], b = points[i];
        if (a == b) continue;
        // Most map lines step to a neighbouring pixel: the line is its two
        // ends, and the start was set as the end of the line before.
        if (onSurface(a) && onSurface(b) && static_cast<uint32_t>(b.x - a.x + 1) <= 2 &&
            static_cast<uint32_t>(b.y - a.y + 1) <= 2) {
            surface[Index(b.x, b.y)] = value;
            ++steps;
            continue;
        }
        // A line wholly to one side of the surface sets no pixel.
        if ((a.x < 0 && b.x < 0) || (a.x >= kWidth && b.x >= kWidth) || (a.y < 0 && b.y < 0) ||
            (a.y >= kHeight && b.y >= kHeight))
            continue;
        DrawPixelLine(a.x, a.y, b.x, b.y, attribute);
    }
    drawSerial_ += steps;
}

// A midpoint line walked along its major axis: pixel i of the line sits at
// major offset i and minor offset round(i * minor / major), ties away from
// the start. Because the pixel of every step is known in closed form, the
// steps outside the surface are skipped without walking them and the
// pattern keeps its phase from the line's first pixel. A line with both
// ends on the surface needs none of that arithmetic: most map lines are a
// few pixels long and would spend more on the divisions than on the pixels.
bool Screen::PlotLine(int64_t ax, int64_t ay, int64_t bx, int64_t by, uint8_t value, uint16_t pattern)
{
    const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
    const int64_t major0 = xMajor ? ax : ay, minor0 = xMajor ? ay : ax;
    const int64_t majorDelta = xMajor ? bx - ax : by - ay;
    const int64_t minorDelta = xMajor ? by - ay : bx - ax;
    const int64_t majorStep = majorDelta < 0 ? -1 : 1;
    const int64_t minorStep = minorDelta < 0 ? -1 : 1;
    const int64_t amaj = std::llabs(majorDelta), amin = std::llabs(minorDelta);
    const int64_t majorStride = xMajor ? 1 : kWidth;
    const int64_t minorStride = xMajor ? kWidth : 1;
    const int64_t twoMaj = 2 * std::max<int64_t>(amaj, 1);
    const int64_t twoMin = 2 * amin;
    Surface& surface = pages_[active_];

    if (Inside(ax, ay) && Inside(bx, by)) {
        int64_t index = ay * kWidth + ax;
        int64_t remainder = amaj;
        const int64_t majorMove = majorStep * majorStride, minorMove = minorStep * minorStride;
        for (int64_t i = 0; i <= amaj; ++i) {
            if (pattern == kSolidLine || ((pattern >> (15 - (i & 15))) & 1))
                surface[static_cast<size_t>(index)] = value;
            index += majorMove;
            remainder += twoMin;
            if (remainder >= twoMaj) {
                remainder -= twoMaj;
                index += minorMove;
            }
        }
        return true;
    }

    const int64_t majorLimit = (xMajor ? kWidth : kHeight) - 1;
    const int64_t minorLimit = (xMajor ? kHeight : kWidth) - 1;
    // Steps whose major coordinate lies on the surface.
    int64_t first = 0, last = amaj;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - major0);
    } else {
        first = std::max(first, major0 - majorLimit);
        last = std::min(last, major0);
    }
    // Steps whose minor coordinate lies on the surface: the minor offset k(i)
    // = floor((2 i amin + amaj) / (2 amaj)) grows with i.
    const int64_t kLow = minorStep > 0 ? -minor0 : minor0 - minorLimit;
    const int64_t kHigh = minorStep > 0 ? minorLimit - minor0 : minor0;
    if (amin == 0) {
        if (kLow > 0 || kHigh < 0) return false;
    } else {
        first = std::max(first, CeilDiv(2 * amaj * kLow - amaj, twoMin));
        last = std::min(last, CeilDiv(2 * amaj * (kHigh + 1) - amaj, twoMin) - 1);
    }
    if (first > last) return false;

    const int64_t start = 2 * first * amin + amaj;
    int64_t k = start / twoMaj;
    int64_t remainder = start % twoMaj;
    const int64_t major = major0 + majorStep * first;
    const int64_t minor = minor0 + minorStep * k;
    int64_t index = xMajor ? minor * kWidth + major : major * kWidth + minor;
    for (int64_t i = first; i <= last; ++i) {
        if (pattern == kSolidLine || ((pattern >> (15 - (i & 15))) & 1))
            surface[static_cast<size_t>(index)] = value;
        index += majorStep * majorStride;
        remainder += twoMin;
        if (remainder >= twoMaj) {
            remainder -= twoMaj;
            index += minorStep * minorStride;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Ellipses

void Screen::DrawCircle(float cx, float cy, float r, int attribute)
{
    const int64_t px = PixelX(cx), py = PixelY(cy);
    double radius = std::fabs(static_cast<double>(r));
    if (std::isnan(radius)) return;
    if (windowSet_) radius = radius / (static_cast<double>(wx2_) - wx1_) * (kWidth - 1);
    const int64_t rx = RoundCoordinate(radius);
    const int64_t ry = RoundCoordinate(radius * kCircleAspect);
    PlotEllipse(px, py, rx, ry, static_cast<uint8_t>(attribute & 15));
    Changed();
}

void Screen::PlotEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, uint8_t value)
{
    Surface& surface = pages_[active_];
    auto plot = [&](int64_t x, int64_t y) {
        if (Inside(x, y)) surface[Index(x, y)] = value;
    };
    auto plot4 = [&](int64_t x, int64_t y) {
        plot(cx + x, cy + y);
        plot(cx - x, cy + y);
        plot(cx + x, cy - y);
        plot(cx - x, cy - y);
    };

    if (rx == 0 || ry == 0) {
        for (int64_t x = std::max(cx - rx, int64_t{-1}); x <= std::min(cx + rx, int64_t{kWidth}); ++x)
            for (int64_t y = std::max(cy - ry, int64_t{-1}); y <= std::min(cy + ry, int64_t{kHeight}); ++y)
                plot(x, y);
        return;
    }

    if (rx > kLargeEllipse || ry > kLargeEllipse) {
        // One pixel per surface column and per surface row on each half:
        // together they give a closed outline at any size.
        const double a = static_cast<double>(rx), b = static_cast<double>(ry);
        for (int64_t x = std::max(cx - rx, int64_t{0}); x <= std::min(cx + rx, int64_t{kWidth - 1}); ++x) {
            const double u = static_cast<double>(x - cx) / a;
            const int64_t dy = static_cast<int64_t>(std::nearbyint(b * std::sqrt(std::max(0.0, 1 - u * u))));
            plot(x, cy + dy);
            plot(x, cy - dy);
        }
        for (int64_t y = std::max(cy - ry, int64_t{0}); y <= std::min(cy + ry, int64_t{kHeight - 1}); ++y) {
            const double v = static_cast<double>(y - cy) / b;
            const int64_t dx = static_cast<int64_t>(std::nearbyint(a * std::sqrt(std::max(0.0, 1 - v * v))));
            plot(cx + dx, y);
            plot(cx - dx, y);
        }
        return;
    }

    // Midpoint ellipse in two regions, split where the slope passes -1.
    const double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
    int64_t x = 0, y = ry;
    double d = b2 - a2 * ry + 0.25 * a2;
    while (b2 * x < a2 * y) {
        plot4(x, y);
        ++x;
        if (d < 0) {
            d += 2 * b2 * x + b2;
        } else {
            --y;
            d += 2 * b2 * x - 2 * a2 * y + b2;
        }
    }
    d = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
    while (y >= 0) {
        plot4(x, y);
        --y;
        if (d > 0) {
            d += a2 - 2 * a2 * y;
        } else {
            ++x;
            d += 2 * b2 * x - 2 * a2 * y + a2;
        }
    }
}

// ---------------------------------------------------------------------------
// Flood fill

void Screen::FloodFill(float x, float y, int fillAttribute, int borderAttribute)
{
    Fill(PixelX(x), PixelY(y), borderAttribute, fillAttribute, {});
}

void Screen::FloodFillTile(float x, float y, std::span<const uint8_t> tile, int borderAttribute)
{
    // A tile shorter than one row is completed with zero bytes.
    std::array<uint8_t, 4> padded{};
    if (tile.size() < 4) {
        std::copy(tile.begin(), tile.end(), padded.begin());
        tile = padded;
    }
    Fill(PixelX(x), PixelY(y), borderAttribute, -1, tile);
}

// Span fill with an explicit stack. A pixel is entered at most once (the
// visited mask), so the fill ends whatever attributes lie inside the region,
// including the fill attribute itself, and paints exactly the pixels joined
// to the starting pixel by pixels that are not the border. Rows are read eight pixels
// at a time: a region of open sea costs a few word operations per eight
// pixels rather than a test per pixel.
namespace {

constexpr uint64_t kLowBits = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t LoadWord(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte set where the pixel is open: not the border
// (borderBytes holds the border in every byte) and not yet visited.
uint64_t OpenBytes(const uint8_t* pixels, const uint8_t* visited, uint64_t borderBytes)
{
    const uint64_t x = LoadWord(pixels) ^ borderBytes;
    const uint64_t nonZero = (((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
    return nonZero & ~(LoadWord(visited) << 7);
}

// High bits of the bytes from..to (0..7) of a word.
uint64_t ByteRange(int from, int to)
{
    const uint64_t upTo = to >= 7 ? ~uint64_t{0} : (uint64_t{1} << (8 * (to + 1))) - 1;
    return upTo & (~uint64_t{0} << (8 * from)) & kHighBits;
}

}  // namespace

void Screen::Fill(int64_t x, int64_t y, int borderAttribute, int fillAttribute,
                  std::span<const uint8_t> tile)
{
    static_assert(kWidth % 8 == 0, "rows are read in whole words");
    if (!Inside(x, y)) return;
    Surface& surface = pages_[active_];
    const uint8_t border = static_cast<uint8_t>(borderAttribute & 15);
    if (surface[Index(x, y)] == border) return;

    // Attribute of each tile row for the 8 pixel columns of a cell.
    const bool tiled = fillAttribute < 0;
    int tileRows = 1;
    if (tiled) {
        tileRows = static_cast<int>(tile.size() / 4);
        tileAttrs_.assign(static_cast<size_t>(tileRows) * 8, 0);
        for (int row = 0; row < tileRows; ++row)
            for (int column = 0; column < 8; ++column) {
                uint8_t value = 0;
                for (int plane = 0; plane < 4; ++plane)
                    if ((tile[static_cast<size_t>(row) * 4 + plane] >> (7 - column)) & 1) value |= 1 << plane;
                tileAttrs_[static_cast<size_t>(row) * 8 + column] = value;
            }
    }
    const uint8_t solid = static_cast<uint8_t>(fillAttribute & 15);

    // The mask is all clear between fills; this fill clears what it set.
    if (fillVisited_.size() != surface.size()) fillVisited_.assign(surface.size(), 0);
    uint8_t* const pixels = surface.data();
    uint8_t* const visited = fillVisited_.data();
    const uint64_t borderBytes = kLowBits * border;
    auto open = [&](size_t index) { return visited[index] == 0 && pixels[index] != border; };
    int minRow = static_cast<int>(y), maxRow = minRow, minColumn = static_cast<int>(x), maxColumn = minColumn;

    // Every seed remembers the span it was found from: that span's row is
    // all visited across the span, so it is only read beyond its ends.
    fillStack_.clear();
    fillStack_.push_back({static_cast<uint32_t>(Index(x, y)), 0, -1, 0});
    while (!fillStack_.empty()) {
        const FillSeed entry = fillStack_.back();
        fillStack_.pop_back();
        const uint32_t seed = entry.index;
        if (!open(seed)) continue;
        const int row = static_cast<int>(seed / kWidth);
        const size_t rowStart = static_cast<size_t>(row) * kWidth;
        const uint8_t* rowPixels = pixels + rowStart;
        const uint8_t* rowVisited = visited + rowStart;
        const int seedColumn = static_cast<int>(seed % kWidth);

        // Open pixels to the right of the starting pixel, then to its left.
        int right = seedColumn;
        for (int word = seedColumn / 8;; ++word) {
            const uint64_t blocked =
                ~OpenBytes(rowPixels + 8 * word, rowVisited + 8 * word, borderBytes) & kHighBits &
                ByteRange(word == seedColumn / 8 ? seedColumn % 8 : 0, 7);
            if (blocked != 0) {
                right = 8 * word + std::countr_zero(blocked) / 8 - 1;
                break;
            }
            if (word == kWidth / 8 - 1) {
                right = kWidth - 1;
                break;
            }
        }
        int left = seedColumn;
        for (int word = seedColumn / 8;; --word) {
            const uint64_t blocked =
                ~OpenBytes(rowPixels + 8 * word, rowVisited + 8 * word, borderBytes) & kHighBits &
                ByteRange(0, word == seedColumn / 8 ? seedColumn % 8 : 7);
            if (blocked != 0) {
                left = 8 * word + (63 - std::countl_zero(blocked)) / 8 + 1;
                break;
            }
            if (word == 0) {
                left = 0;
                break;
            }
        }

        const size_t count = static_cast<size_t>(right - left + 1);
        std::memset(visited + rowStart + left, 1, count);
        if (tiled) {
            const uint8_t* rowAttrs = &tileAttrs_[static_cast<size_t>(row % tileRows) * 8];
            for (int column = left; column <= right; ++column) pixels[rowStart + column] = rowAttrs[column & 7];
        } else {
            std::memset(pixels + rowStart + left, solid, count);
        }
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
        minColumn = std::min(minColumn, left);
        maxColumn = std::max(maxColumn, right);

        // A seed for every run of open pixels above and below the span.
        // Inlined: called up to four times per span, and a large fill has
        // hundreds of spans.
        auto seedRuns = [&](int next, int from, int to) __attribute__((always_inline)) {
            const size_t nextStart = static_cast<size_t>(next) * kWidth;
            uint64_t before = 0;  // the last byte of the previous word was open
            for (int word = from / 8; word <= to / 8; ++word) {
                const int base = 8 * word;
                const uint64_t openBytes =
                    OpenBytes(pixels + nextStart + base, visited + nextStart + base, borderBytes) &
                    ByteRange(word == from / 8 ? from % 8 : 0, word == to / 8 ? to % 8 : 7);
                for (uint64_t starts = openBytes & ~((openBytes << 8) | before); starts != 0;
                     starts &= starts - 1) {
                    fillStack_.push_back({static_cast<uint32_t>(nextStart + base + std::countr_zero(starts) / 8),
                                          static_cast<int16_t>(left), static_cast<int16_t>(right),
                                          static_cast<int8_t>(next - row)});
                }
                before = openBytes >> 56;
            }
        };
        for (const int direction : {-1, 1}) {
            const int next = row + direction;
            if (next < 0 || next >= kHeight) continue;
            if (direction != -entry.direction || entry.left > entry.right) {
                seedRuns(next, left, right);
                continue;
            }
            // The row of the parent span: only what lies beyond it.
            if (left < entry.left) seedRuns(next, left, std::min(right, entry.left - 1));
            if (right > entry.right) seedRuns(next, std::max(left, entry.right + 1), right);
        }
    }
    for (int row = minRow; row <= maxRow; ++row)
        std::memset(visited + static_cast<size_t>(row) * kWidth + minColumn, 0,
                    static_cast<size_t>(maxColumn - minColumn + 1));
    Changed();
}

// ---------------------------------------------------------------------------
// Blocks

Block Screen::SaveBlock(int x1, int y1, int x2, int y2) const
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::clamp(x1, 0, kWidth - 1);
    x2 = std::clamp(x2, 0, kWidth - 1);
    y1 = std::clamp(y1, 0, kHeight - 1);
    y2 = std::clamp(y2, 0, kHeight - 1);
    Block block;
    block.width = x2 - x1 + 1;
    block.height = y2 - y1 + 1;
    block.attrs.resize(static_cast<size_t>(block.width) * block.height);
    const Surface& surface = pages_[active_];
    for (int row = 0; row < block.height; ++row)
        std::copy_n(&surface[Index(x1, y1 + row)], block.width, &block.attrs[static_cast<size_t>(row) * block.width]);

    const int firstColumn = (x1 + kCellWidth - 1) / kCellWidth, endColumn = (x2 + 1) / kCellWidth;
    const int firstRow = (y1 + kCellHeight - 1) / kCellHeight, endRow = (y2 + 1) / kCellHeight;
    if (firstColumn < endColumn && firstRow < endRow) {
        block.cellLeft = firstColumn * kCellWidth - x1;
        block.cellTop = firstRow * kCellHeight - y1;
        block.cellColumns = endColumn - firstColumn;
        block.cellRows = endRow - firstRow;
        for (int row = firstRow; row < endRow; ++row)
            for (int column = firstColumn; column < endColumn; ++column)
                block.cells.push_back(text_[active_][row][column]);
    }
    return block;
}

void Screen::RestoreBlock(int x, int y, const Block& block, BlitMode mode)
{
    if (block.width <= 0 || block.height <= 0) return;
    if (block.attrs.size() < static_cast<size_t>(block.width) * block.height) return;
    Surface& surface = pages_[active_];
    const int columnFrom = std::max(0, -x), columnTo = std::min(block.width, kWidth - x);
    const int rowFrom = std::max(0, -y), rowTo = std::min(block.height, kHeight - y);
    if (columnFrom >= columnTo || rowFrom >= rowTo) return;
    for (int row = rowFrom; row < rowTo; ++row) {
        const uint8_t* source = &block.attrs[static_cast<size_t>(row) * block.width + columnFrom];
        uint8_t* target = &surface[Index(x + columnFrom, y + row)];
        for (int i = 0; i < columnTo - columnFrom; ++i) {
            const uint8_t value = source[i] & 15;
            target[i] = mode == BlitMode::Xor ? static_cast<uint8_t>(target[i] ^ value) : value;
        }
    }
    if (mode == BlitMode::Replace) RestoreCells(x, y, block);
    Changed();
}

// The characters of a saved block go back when its cells land on the grid.
void Screen::RestoreCells(int x, int y, const Block& block)
{
    const int left = x + block.cellLeft, top = y + block.cellTop;
    if (left % kCellWidth != 0 || top % kCellHeight != 0) return;
    if (block.cells.size() != static_cast<size_t>(block.cellColumns) * block.cellRows) return;
    for (int row = 0; row < block.cellRows; ++row) {
        const int screenRow = top / kCellHeight + row;
        if (screenRow < 0 || screenRow >= kRows) continue;
        for (int column = 0; column < block.cellColumns; ++column) {
            const int screenColumn = left / kCellWidth + column;
            if (screenColumn < 0 || screenColumn >= kColumns) continue;
            text_[active_][screenRow][screenColumn] = block.cells[static_cast<size_t>(row) * block.cellColumns + column];
        }
    }
}

// ---------------------------------------------------------------------------
// Text

void Screen::Locate(std::optional<int> row, std::optional<int> column, bool hideCursor)
{
    // The system cursor is never shown in graphics mode, and the text mode
    // screens do not use it either, so the request to hide it needs no state.
    (void)hideCursor;
    if (row) row_ = std::clamp(*row, 1, kRows);
    if (column) column_ = std::clamp(*column, 1, kColumns);
}

void Screen::SetTextColor(int foreground, std::optional<int> background)
{
    foreground_ = foreground & 15;
    if (!background) return;
    if (mode_ == ScreenMode::Graphics)
        SetPaletteEntry(0, *background);
    else
        textBackground_ = *background & 7;
}

void Screen::DrawCell(int row, int column, uint8_t code)
{
    const uint8_t fg = static_cast<uint8_t>(foreground_ & 15);
    const uint8_t bg = mode_ == ScreenMode::Text ? static_cast<uint8_t>(textBackground_ & 7) : 0;
    const Glyph8x14& glyph = kFont8x14[code];
    Surface& surface = pages_[active_];
    uint8_t* target = &surface[Index((column - 1) * kCellWidth, (row - 1) * kCellHeight)];
    for (int line = 0; line < kCellHeight; ++line, target += kWidth) {
        const uint8_t bits = glyph[line];
        for (int bit = 0; bit < kCellWidth; ++bit) target[bit] = (bits >> (7 - bit)) & 1 ? fg : bg;
    }
    text_[active_][row - 1][column - 1] = code;
}

void Screen::PrintText(std::string_view text, bool lineEnd)
{
    // Characters past column 80 are dropped; the program's own texts are
    // laid out to fit the row.
    for (const char c : text) {
        if (column_ > kColumns) break;
        DrawCell(row_, column_, static_cast<uint8_t>(c));
        ++column_;
    }
    if (lineEnd) {
        column_ = 1;
        // There is no scrolling: a line ended on the last row stays there.
        row_ = std::min(row_ + 1, kRows);
    }
    Changed();
}

void Screen::PrintNumber(float value, bool lineEnd)
{
    PrintText(NumberText(value) + " ", lineEnd);
}

// ---------------------------------------------------------------------------
// Input, sound and time

InputEvent Screen::PollInput()
{
    InputEvent event;
    event.key = backend_.PollKey(*this);
    if (event.key.empty()) event.mouse = backend_.PollMouse();
    if (event.mouse && event.mouse->kind == MouseEvent::Kind::Press && event.mouse->right) {
        event.mouse.reset();
        event.key = "\x1b";  // Esc
    }
    return event;
}

std::string Screen::ReadKey()
{
    InputEvent event = PollInput();
    if (Drawing()) {
        if (event.mouse) keptMouse_.push_back(*event.mouse);
    } else {
        // Kept events would act on a screen the user never clicked on.
        keptMouse_.clear();
    }
    return event.key;
}

InputEvent Screen::ReadInput()
{
    if (keptMouse_.empty()) return PollInput();
    InputEvent event;
    event.mouse = keptMouse_.front();
    keptMouse_.pop_front();
    return event;
}

void Screen::Beep(float frequencyHz, float ticks) { backend_.Tone(frequencyHz, ticks); }

float Screen::Clock()
{
    const double ticks = std::floor(backend_.Seconds() * kClockTicksPerSecond);
    return static_cast<float>(std::fmod(ticks / kClockTicksPerSecond, kSecondsPerDay));
}

int Screen::DetectAdapter() const { return backend_.AdapterClass(); }

// ---------------------------------------------------------------------------
// Model access

const Screen::Surface& Screen::PagePixels(int page) const { return pages_[page & 1]; }
const Screen::TextRows& Screen::PageText(int page) const { return text_[page & 1]; }
const Screen::Surface& Screen::VisiblePixels() const { return pages_[visible_]; }
const Screen::TextRows& Screen::VisibleText() const { return text_[visible_]; }
