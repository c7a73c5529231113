// The display model. Everything is plain memory; the only calls that leave
// it go to the Backend for keys, tones, time and page flips. This file
// holds the pages, the palette, the world window, pixels, blocks, text and
// input; lines, ellipses and the flood fill have files of their own
// (display_lines.cpp, display_ellipses.cpp, display_fill.cpp).
//
// Coordinates reach the surface through one rule: under a world window a
// value is mapped linearly and then rounded half to even, without a window
// it is a pixel coordinate rounded the same way. Rounded coordinates are kept
// as 64-bit integers clamped far outside the surface, so lines and ellipses
// with end points or radii beyond it are clipped exactly instead of
// overflowing.

#include "screen/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "screen/attributes.h"
#include "screen/clock_ticks.h"
#include "screen/display_colours.h"
#include "screen/display_surface.h"
#include "screen/font8x14.h"
#include "screen/keys.h"
#include "screen/number_text.h"
#include "screen/pixel_recolour.h"

using namespace display_surface;

namespace {

// Each attribute shows the colour of its name.
constexpr Screen::Palette kResetPalette = {
    kBlackColour,    kBlueColour,         kGreenColour,      kCyanColour,       // attributes 0..3
    kRedColour,      kMagentaColour,      kBrownColour,      kLightGreyColour,  // 4..7
    kDarkGreyColour, kLightBlueColour,    kLightGreenColour, kLightCyanColour,  // 8..11
    kLightRedColour, kLightMagentaColour, kYellowColour,     kWhiteColour,      // 12..15
};

constexpr double kSecondsPerDay = 86400.0;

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
        foreground_ = kLightGreyAttr;
        textBackground_ = kBlackAttr;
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
    return static_cast<float>((static_cast<double>(wy2_) - value) / (static_cast<double>(wy2_) - wy1_) * (kHeight - 1));
}

float Screen::PixelToWorld(float value, Axis axis) const
{
    if (!windowSet_) return value;
    if (axis == Axis::X)
        return static_cast<float>(wx1_ +
                                  static_cast<double>(value) / (kWidth - 1) * (static_cast<double>(wx2_) - wx1_));
    return static_cast<float>(wy2_ - static_cast<double>(value) / (kHeight - 1) * (static_cast<double>(wy2_) - wy1_));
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
    // The last run of the page has no 15 bytes after it.
    const bool room = Index(x2, y) + 16 <= static_cast<size_t>(kWidth) * kHeight;
    const int changed = room ? RecolourRowBytes(p, x2 - x1 + 1, from, to) : RecolourBytes(p, x2 - x1 + 1, from, to);
    if (changed > 0) Changed();
    return changed;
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
            text_[active_][screenRow][screenColumn] =
                block.cells[static_cast<size_t>(row) * block.cellColumns + column];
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

void Screen::PrintNumber(float value, bool lineEnd) { PrintText(NumberText(value) + " ", lineEnd); }

// ---------------------------------------------------------------------------
// Input, sound and time

namespace {

// The right button's press is Esc wherever the program reads it.
InputEvent AsInput(const MouseEvent& mouse)
{
    InputEvent event;
    if (mouse.kind == MouseEvent::Kind::Press && mouse.right)
        event.key = KeyEsc;
    else
        event.mouse = mouse;
    return event;
}

}  // namespace

InputEvent Screen::PollInput()
{
    InputEvent event;
    event.key = backend_.PollKey(*this);
    if (!event.key.empty()) return event;
    const std::optional<MouseEvent> mouse = backend_.PollMouse();
    return mouse ? AsInput(*mouse) : event;
}

std::string Screen::ReadKey()
{
    InputEvent event = PollInput();
    if (Drawing()) {
        if (event.mouse && (keptMouse_.empty() || !MergeMouse(keptMouse_.back(), *event.mouse)))
            keptMouse_.push_back(*event.mouse);
    } else {
        // Kept events would act on a screen the user never clicked on.
        keptMouse_.clear();
    }
    return event.key;
}

InputEvent Screen::ReadInput()
{
    InputEvent event;
    if (keptMouse_.empty()) {
        event = PollInput();
    } else {
        event = AsInput(keptMouse_.front());
        keptMouse_.pop_front();
    }
    // What the backend already holds behind a move or a notch joins it.
    while (event.mouse) {
        if (keptMouse_.empty()) {
            const std::optional<MouseEvent> next = backend_.PollMouse();
            if (!next) break;
            keptMouse_.push_back(*next);
        }
        if (!MergeMouse(*event.mouse, keptMouse_.front())) break;
        keptMouse_.pop_front();
    }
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
