// kestran-shot: runs the viewer headless, as `kestran [MAPFILE]` would in
// the current directory, with scripted keys and a virtual clock, and
// reports the screen, its text and the tones it sounded.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/licence_notice.h"
#include "app/program_help.h"
#include "app/program_run.h"
#include "app/utc_option.h"
#include "app/work_folder.h"
#include "screen/display.h"
#include "screen/headless/headless_backend.h"
#include "screen/headless/png_writer.h"
#include "screen/key_script.h"
#include "screen/number_text.h"
#include "screen/text_dump.h"

namespace {

// What the command line asks for, complete before the viewer starts. An `utc` left empty keeps the
// clock ProgramHooks begins with, and an empty `out` means no final picture. main rewrites `out`
// to an absolute path before it is used.
struct Options {
    std::string keys;
    std::string out;
    bool text = false;
    bool tones = false;
    int64_t maxMs = HeadlessBackend::kDefaultMaxMs;
    std::optional<int64_t> utc;
    std::string mapArgument;
    StartView start;
};

// Ends the process with status 2, so callers can use a value right after testing it without a
// branch for failure.
[[noreturn]] void Usage(const std::string& problem)
{
    if (!problem.empty()) std::cerr << "kestran-shot: " << problem << "\n";
    std::cerr << ShortUsageText(ShotHelp());
    std::exit(2);
}

// The index `i` is shared with `value`, which moves it onto the option's argument; the loop's own
// step then passes it. With `--keys F1 --text a.ks1`, `i` goes 1, 2 (inside `value`), 3, 4, and
// the map name starts at 4.
Options ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    // Takes the next argument whatever it begins with, so `--at -33.9,151.2` works.
    const auto value = [&](std::string_view option) -> std::string {
        if (i + 1 >= argc) Usage(std::string(option) + " needs a value");
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--keys") {
            options.keys = value(arg);
        } else if (arg == "--out") {
            options.out = value(arg);
        } else if (arg == "--text") {
            options.text = true;
        } else if (arg == "--tones") {
            options.tones = true;
        } else if (arg == "--max-ms") {
            const std::string n = value(arg);
            char* end = nullptr;
            const long long ms = std::strtoll(n.c_str(), &end, 10);
            // strtoll stops at the first character it cannot use, so "12x" leaves `end` at the x.
            // The empty text needs its own test, because there `end` already points at the
            // terminator.
            if (n.empty() || *end != '\0' || ms < 0) Usage("--max-ms needs a number: " + n);
            options.maxMs = ms;
        } else if (arg == "--at") {
            const std::string at = value(arg);
            if (!ReadAtValue(at, options.start)) Usage("--at needs LAT,LON[,MAG]: " + at);
        } else if (arg == "--find") {
            options.start.placeName = value(arg);
        } else if (arg == "--utc") {
            const std::string text = value(arg);
            options.utc = ParseUtcText(text);
            if (!options.utc) Usage("--utc needs a time like 2025-06-21T12:00:00Z: " + text);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << UsageText(ShotHelp()) << DataFolderHelp(CurrentDataFolderPlaces());
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "kestran-shot " KESTRAN_VERSION "\n" << kLicenceNotice;
            std::exit(0);
        } else if (arg == "--") {
            // Steps over the marker itself, which would otherwise become the first word of the map
            // name.
            ++i;
            break;
        } else if (arg.starts_with("--")) {
            Usage("unknown option " + std::string(arg));
        } else {
            // The first word without a leading -- starts the map name, a single-dash word other
            // than -h included. Options after it are part of the name.
            break;
        }
    }
    options.mapArgument = MapArgument(argc, argv, i);
    return options;
}

// Pictures land where the runner was started, also when the program works
// in its per-user folder.
std::string Anchored(const std::string& file)
{
    // Resolves against the current directory of this moment, so it has to be called before
    // EnterWorkFolder. When that fails, the name stays as given.
    std::error_code ec;
    const auto path = std::filesystem::absolute(file, ec);
    return ec ? file : path.string();
}

// Numbers in the tone lines read like the program's own: no trailing zeros.
std::string Plain(float value)
{
    // The space has to go before the tests for a leading point: " .5" becomes ".5" and then "0.5",
    // while "-.5" becomes "-0.5".
    std::string text = NumberText(value);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    if (text.starts_with(".")) text.insert(0, "0");
    if (text.starts_with("-.")) text.insert(1, "0");
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options = ParseOptions(argc, argv);
    std::string error;
    auto script = ParseKeyScript(options.keys, error);
    // A script that does not parse ends here with status 2, before the work folder is entered.
    if (!script) Usage("--keys: " + error);
    if (!options.out.empty()) options.out = Anchored(options.out);
    for (auto& step : *script)
        if (step.kind == ScriptStep::Kind::Snap) step.file = Anchored(step.file);

    HeadlessBackend backend(std::move(*script), options.maxMs);
    Screen screen(backend);
    int status = 0;
    // Set only when RunViewer returns; a run stopped by ScriptFinished leaves it false and prints
    // no closing text.
    bool endedByItself = false;
    const DataFolderPlaces places = CurrentDataFolderPlaces();
    bool hasMapFiles = true;
    try {
        std::vector<std::string> notes;
        hasMapFiles = EnterWorkFolder(places, notes);
        for (const auto& note : notes) std::cerr << "kestran-shot: " << note << "\n";
        ProgramHooks hooks;
        if (options.utc) hooks.utcNow = [utc = *options.utc] { return utc; };
        hooks.startView = options.start;
        status = RunViewer(screen, options.mapArgument, hooks);
        endedByItself = true;
    } catch (const ScriptFinished& finished) {
        // Keys used up is the normal end and leaves status 0. At the time limit the status is 3,
        // but the text, tones and picture below are still produced.
        if (!finished.keysUsedUp) {
            std::cerr << "kestran-shot: the program was not ready for all keys within " << options.maxMs << " ms\n";
            status = 3;
        }
    } catch (const std::exception& e) {
        std::cerr << "kestran-shot: " << e.what() << "\n";
        // Leaves at once, without text, tones or the final picture.
        return 1;
    }

    // The visible rows take the place of the closing text, also when the program ended by itself.
    if (options.text) {
        for (const auto& line : VisibleTextLines(screen)) std::cout << line << "\n";
    } else if (endedByItself) {
        std::cout << ClosingText(screen);
    }
    if (options.tones)
        for (const auto& tone : backend.Tones())
            std::cout << "tone " << Plain(tone.frequencyHz) << " Hz " << Plain(tone.ticks) << " ticks\n";
    std::cout.flush();
    if (!hasMapFiles) std::cerr << MissingDataText(places);

    for (const auto& file : backend.FailedSnaps()) std::cerr << "kestran-shot: cannot write " << file << "\n";
    if (!options.out.empty() && !WriteScreenPng(options.out, screen)) {
        std::cerr << "kestran-shot: cannot write " << options.out << "\n";
        return 1;
    }
    // Tested after the final picture, so that one failed snap does not keep --out from being
    // written. Either failure gives 1 in place of the run's own status.
    if (!backend.FailedSnaps().empty()) return 1;
    return status;
}
