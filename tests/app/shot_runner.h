#pragma once
// Helpers for tests that drive the real programs: running kestran-shot in a
// scratch directory and reading the PNG files they write.

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace shot {

struct Result {
    std::string out;
    int status = -1;
};

// Single quotes for the shell, so key scripts and names pass unchanged.
inline std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline Result Run(const std::string& command, const std::filesystem::path& dir)
{
    Result result;
    const std::string full = "cd " + Quote(dir.string()) + " && { " + command + "; } </dev/null";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// kestran-shot with the given arguments (already quoted where needed).
inline Result Shot(const std::string& arguments, const std::filesystem::path& dir)
{
    return Run(Quote(KESTRAN_SHOT_PATH) + " " + arguments, dir);
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes per pixel, row-major
    std::array<uint8_t, 3> At(int x, int y) const
    {
        const size_t i = 3 * (static_cast<size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline bool ReadPng(const std::filesystem::path& path, RgbImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

// A fresh empty directory under the build tree's temp area.
inline std::filesystem::path ScratchDir(const std::string& name)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("kestran-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace shot
