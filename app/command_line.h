#pragma once
// How both programs read their command line: it is one text taken whole as
// a map file name, except for the two requests every command answers.

#include <string_view>

enum class CommandLineRequest {
    Run,      // start the viewer; the text (possibly empty) names the map
    Help,     // print the usage text and end
    Version,  // print the version and end
};

// `argumentText` is the whole command line after the program name. Only the
// exact texts "--help" and "--version" are requests, so any other text,
// "--help me" included, still names a map file.
inline CommandLineRequest ReadCommandLine(std::string_view argumentText)
{
    if (argumentText == "--help") return CommandLineRequest::Help;
    if (argumentText == "--version") return CommandLineRequest::Version;
    return CommandLineRequest::Run;
}
