/*
 * Turns a page of 4-bit attributes into an indexed PNG through libpng's simplified API, with the
 * palette resolved to RGB first so that the pixels can stay indices.
 */
#include "screen/headless/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>

#include "screen/display_colours.h"

bool WritePng(const std::string& path, const Screen::Surface& pixels, const Screen::Palette& palette)
{
    // Three bytes per entry in R, G, B order: entry 5 fills bytes 15 to 17.
    std::array<uint8_t, 16 * 3> colourMap{};
    for (size_t i = 0; i < palette.size(); ++i) {
        const Rgb rgb = DisplayColourRgb(palette[i] & 63);
        colourMap[3 * i] = rgb.r;
        colourMap[3 * i + 1] = rgb.g;
        colourMap[3 * i + 2] = rgb.b;
    }
    png_image image;
    // libpng expects the structure cleared, with the version set, before it is used.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = Screen::kWidth;
    image.height = Screen::kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    // Attributes are 4 bits; masking keeps a stray value inside the map.
    Screen::Surface indices;
    for (size_t i = 0; i < pixels.size(); ++i) indices[i] = pixels[i] & 15;
    // The indices are packed without padding, so the row stride equals the width.
    const bool ok =
        png_image_write_to_file(&image, path.c_str(), 0, indices.data(), Screen::kWidth, colourMap.data()) != 0;
    png_image_free(&image);
    return ok;
}

bool WriteScreenPng(const std::string& path, const Screen& screen)
{
    return WritePng(path, screen.VisiblePixels(), screen.CurrentPalette());
}
