#pragma once
// The emulated display adapter as plain memory: a 640 x 350 surface of 4-bit
// attributes on two pages, a 16-entry palette of 6-bit display colours, an
// 80 x 25 grid of text cells drawn opaquely over the graphics, a world
// window, and the plain 80 x 25 colour text mode. Keys, tones and the clock
// are passed through to the Backend.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/attributes.h"
#include "screen/backend.h"

enum class ScreenMode { Text, Graphics };
enum class BlitMode { Replace, Xor };
enum class Axis { X, Y };

// A rectangle of attributes, row-major, as SaveBlock copies it. It also
// keeps the characters of the text cells wholly inside it, so that putting
// it back with Replace on the same cell grid restores the text record too.
struct Block {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> attrs;
    int cellLeft = 0;  // pixel offset of the first whole cell in the block
    int cellTop = 0;
    int cellColumns = 0;
    int cellRows = 0;
    std::vector<uint8_t> cells;  // row-major characters of the whole cells
};
Block SolidBlock(int width, int height, uint8_t value);

inline constexpr uint16_t kSolidLine = 0xFFFF;

// One text row of the help screen (F1); headings stand out.
struct HelpRow {
    bool heading = false;
    std::string text;
};

// A whole pixel column and row.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

class Screen {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 350;
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 14;

    using Surface = std::array<uint8_t, kWidth * kHeight>;
    using Palette = std::array<uint8_t, 16>;
    // Characters last printed into each cell (code page 437 bytes).
    using TextRows = std::array<std::array<uint8_t, kColumns>, kRows>;

    explicit Screen(Backend& backend);

    // Mode and pages. Entering either mode makes page 0 active and visible,
    // clears both pages and resets the palette and the text cursor; graphics
    // also resets the world window, text the colours to 7 on 0. SetPages
    // tells the backend (PageFlip) when the visible page changes.
    void SetScreenMode(ScreenMode mode);
    ScreenMode Mode() const { return mode_; }
    void SetPages(int active, int visible);
    int ActivePage() const { return active_; }
    int VisiblePage() const { return visible_; }
    void CopyPage(int source, int destination);
    void ClearScreen();

    // Palette.
    void SetPaletteEntry(int attribute, int colour);
    void ResetPalette();
    const Palette& CurrentPalette() const { return palette_; }

    // World window: (x1, y1)-(x2, y2) covers the whole surface, y upwards.
    void SetWorldWindow(float x1, float y1, float x2, float y2);
    void ResetWorldWindow();
    bool WorldWindowSet() const { return windowSet_; }
    // World coordinate to pixel column/row (toPixel) or back.
    float WorldToPixel(float value, Axis axis) const;
    float PixelToWorld(float value, Axis axis) const;

    // Drawing on the active page, in world or pixel coordinates.
    void SetPixel(float x, float y, int attribute);
    int ReadPixel(float x, float y) const;  // -1 outside the surface
    void DrawLine(float x1, float y1, float x2, float y2, int attribute, uint16_t pattern = kSolidLine);
    void DrawCircle(float cx, float cy, float r, int attribute);
    // Whole pixel coordinates, whatever the world window: the pixels
    // SetPixel and a solid DrawLine set at these coordinates without a
    // window. For callers that map their points themselves.
    void SetPixelAt(int32_t x, int32_t y, int attribute);
    void DrawPixelLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int attribute);
    // The first point, then a solid line to every point that differs from
    // the one before it: the pixels and changes of SetPixelAt and
    // DrawPixelLine called point by point.
    void DrawPixelPolyline(std::span<const PixelPoint> points, int attribute);
    // The pixels of `fromAttribute` in columns x1..x2 of pixel row y take
    // `toAttribute`; the run is clipped to the surface. For fills that know
    // their spans row by row.
    // Returns how many pixels changed.
    int RecolourPixelRun(int32_t y, int32_t x1, int32_t x2, int fromAttribute, int toAttribute);
    // Hands every pixel row of the active page, top to bottom, to
    // `rewrite(y, row)` to change in place (attributes 0..15): for passes
    // over the whole surface, where a call per pixel would cost too much.
    template <typename Rewrite>
    void RewriteRows(Rewrite rewrite)
    {
        for (int y = 0; y < kHeight; ++y)
            rewrite(y, std::span<uint8_t, kWidth>(pages_[active_].data() + static_cast<size_t>(y) * kWidth, kWidth));
        Changed();
    }
    void FloodFill(float x, float y, int fillAttribute, int borderAttribute);
    // Fills end and stay inside the border whatever the region holds; a seed
    // outside the surface or on the border fills nothing.
    // Tile: 4 bytes per row (planes 0..3, most significant bit leftmost),
    // rows repeating down from pixel row 0, columns every 8 pixels.
    void FloodFillTile(float x, float y, std::span<const uint8_t> tile, int borderAttribute);

    // Blocks, always in pixel coordinates.
    Block SaveBlock(int x1, int y1, int x2, int y2) const;
    void RestoreBlock(int x, int y, const Block& block, BlitMode mode);

    // Text. Rows and columns count from 1; Locate clamps to the grid.
    // Characters past column 80 are dropped, and a line ended on row 25
    // leaves the cursor on row 25 (there is no scrolling).
    void Locate(std::optional<int> row, std::optional<int> column = {}, bool hideCursor = false);
    void SetTextColor(int foreground, std::optional<int> background = {});
    void PrintText(std::string_view text, bool lineEnd = false);
    void PrintNumber(float value, bool lineEnd = false);
    std::pair<int, int> TextCursor() const { return {row_, column_}; }
    int TextForeground() const { return foreground_; }
    int TextBackground() const { return textBackground_; }

    // Input, sound and time. ReadKey gives keys only: the right button's
    // press reads as Esc; other mouse events are kept for ReadInput while a
    // view is being composed (so a drawing that looks for keys loses none)
    // and dropped otherwise, for the mouse does nothing where the program
    // waits for a key alone. ReadInput gives the kept events first. Moves
    // and wheel notches that piled up one behind the other come out as one
    // event (MergeMouse).
    std::string ReadKey();
    InputEvent ReadInput();
    void SetTitle(const std::string& title) { backend_.SetTitle(title); }
    void Beep(float frequencyHz, float ticks);
    float Clock();  // seconds, in steps of 1/18.2 s
    int DetectAdapter() const;

    // Model access for backends, the headless runner and tests.
    const Surface& PagePixels(int page) const;
    const TextRows& PageText(int page) const;
    const Surface& VisiblePixels() const;
    const TextRows& VisibleText() const;
    // Grows with every change to a surface, so a backend can tell whether
    // anything was drawn between two polls.
    uint64_t DrawSerial() const { return drawSerial_; }
    // Mouse events a drawing kept for ReadInput: the program has input to
    // act on even when the backend's own queue is empty.
    bool InputKept() const { return !keptMouse_.empty(); }

    // Marks a view being composed. Its key polls only look for keys typed
    // ahead; they never mean the program waits for input, however little a
    // stretch of the drawing puts on the page.
    class DrawingScope {
    public:
        explicit DrawingScope(Screen& screen) : screen_(screen) { ++screen_.drawingDepth_; }
        ~DrawingScope() { --screen_.drawingDepth_; }
        DrawingScope(const DrawingScope&) = delete;
        DrawingScope& operator=(const DrawingScope&) = delete;

    private:
        Screen& screen_;
    };
    bool Drawing() const { return drawingDepth_ > 0; }

    // The rows F1 shows (screen/help_screen.h), at most kRows; the program
    // running on the screen describes its own keys.
    void SetHelpRows(std::vector<HelpRow> rows) { helpRows_ = std::move(rows); }
    const std::vector<HelpRow>& HelpRows() const { return helpRows_; }

private:
    int64_t PixelX(float x) const;
    int64_t PixelY(float y) const;
    void ClearPage(int page, uint8_t attribute);
    void DrawCell(int row, int column, uint8_t code);
    void RestoreCells(int x, int y, const Block& block);
    // False when no step of the line lies on the surface.
    bool PlotLine(int64_t ax, int64_t ay, int64_t bx, int64_t by, uint8_t value, uint16_t pattern);
    void PlotEllipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, uint8_t attribute);
    void Fill(int64_t x, int64_t y, int borderAttribute, int fillAttribute, std::span<const uint8_t> tile);
    void Changed() { ++drawSerial_; }
    InputEvent PollInput();

    Backend& backend_;
    ScreenMode mode_ = ScreenMode::Text;
    std::array<Surface, 2> pages_{};
    std::array<TextRows, 2> text_{};
    Palette palette_{};
    int active_ = 0;
    int visible_ = 0;
    bool windowSet_ = false;
    float wx1_ = 0, wy1_ = 0, wx2_ = 1, wy2_ = 1;
    int row_ = 1;
    int column_ = 1;
    int foreground_ = kLightGreyAttr;
    int textBackground_ = kBlackAttr;
    uint64_t drawSerial_ = 0;
    int drawingDepth_ = 0;
    std::vector<HelpRow> helpRows_;
    std::deque<MouseEvent> keptMouse_;

    // Flood fill working storage, kept between fills so that a frame of
    // thousands of fills allocates nothing. The visited mask is all zero
    // between fills.
    std::vector<uint8_t> fillVisited_;
    struct FillSeed {
        uint32_t index;       // the pixel to start from
        int16_t left, right;  // the span it was found from (none: left > right)
        int8_t direction;     // from that span's row to the starting row: -1 or 1
    };
    std::vector<FillSeed> fillStack_;
    std::vector<uint8_t> tileAttrs_;
};
