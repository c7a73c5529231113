#pragma once
// How both programs read their command line: the start options --at and
// --find, then one text taken whole as a map file name, except for the two
// requests every command answers.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "shell/program.h"

enum class CommandLineRequest {
    Run,      // start the viewer; the text (possibly empty) names the map
    Help,     // print the usage text and end
    Version,  // print the version and end
};

// `argumentText` is the whole command line after the program name. Only the
// exact texts "--help" (or "-h") and "--version" (or "-v") are requests, so
// any other text, "--help me" included, still names a map file.
inline CommandLineRequest ReadCommandLine(std::string_view argumentText)
{
    if (argumentText == "--help" || argumentText == "-h") return CommandLineRequest::Help;
    if (argumentText == "--version" || argumentText == "-v") return CommandLineRequest::Version;
    return CommandLineRequest::Run;
}

// The value of --at, "LAT,LON[,MAG]" in degrees (latitude -90..90, longitude
// -180..180) and a magnification above 0; false when it is not one.
inline bool ReadAtValue(std::string_view text, StartView& start)
{
    float values[3] = {0, 0, 0};
    int count = 0;
    for (size_t from = 0; count < 3; ++count) {
        const size_t comma = text.find(',', from);
        const std::string_view part = text.substr(from, comma == std::string_view::npos ? comma : comma - from);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), values[count]);
        if (part.empty() || ec != std::errc{} || end != part.data() + part.size() || !std::isfinite(values[count]))
            return false;
        if (comma == std::string_view::npos) {
            ++count;
            break;
        }
        from = comma + 1;
        if (count == 2) return false;  // a fourth value
    }
    if (count < 2 || std::abs(values[0]) > 90 || std::abs(values[1]) > 180) return false;
    if (count == 3 && !(values[2] > 0)) return false;
    start.lat = values[0];
    start.lon = values[1];
    if (count == 3) start.magnification = values[2];
    return true;
}
