// kestran in a web page: the viewer on the page's canvas, in the folder of
// map files the page brings along (/data), typing first the keys the page
// address gives in keys= (utc= fixes the night side's moment, as --utc
// does). The settings file Save! writes there is kept in the browser's
// storage and put back at the next start; when the program ends, the page
// shows its closing text.

#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/utc_option.h"
#include "screen/display.h"
#include "screen/key_script.h"
#include "screen/text_dump.h"
#include "screen/web_backend.h"
#include "shell/program_state.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWorkingFolder[] = "/data";
constexpr char kStoredFolder[] = "/stored";  // kept in the browser's storage

// Mounts the stored folder and fills it from the browser's storage; without
// storage (a private window) it stays empty and nothing survives a reload.
EM_ASYNC_JS(void, LoadStoredFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
        if (error) console.warn('KESTRAN: no browser storage for the settings:', error);
        resolve();
    }));
});

// window.kestranSettingsStored counts the finished saves, for tests.
EM_JS(void, SaveStoredFolder, (), {
    FS.syncfs(false, (error) => {
        if (error) console.warn('KESTRAN: the settings could not be stored:', error);
        else window.kestranSettingsStored = (window.kestranSettingsStored || 0) + 1;
    });
});

// A parameter of the page address, such as keys= ("" when there is none).
EM_JS(char*, PageParameterText, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(void, ShowPageMessage, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});

EM_JS(void, ShowClosingText, (const char* text), {
    if (Module.showEnd) Module.showEnd(UTF8ToString(text));
});

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Copies the settings file into the stored folder when Save! has changed
// it since the last look.
class StoredSettings {
public:
    void Restore()
    {
        LoadStoredFolder(kStoredFolder);
        std::error_code ec;
        if (fs::exists(Stored(), ec)) fs::copy_file(Stored(), kConfigFileName, ec);
        kept_ = FileText(kConfigFileName);
    }

    void KeepIfChanged()
    {
        std::string text = FileText(kConfigFileName);
        if (text == kept_) return;
        std::error_code ec;
        fs::copy_file(kConfigFileName, Stored(), fs::copy_options::overwrite_existing, ec);
        if (ec) return;
        kept_ = std::move(text);
        SaveStoredFolder();
    }

private:
    static fs::path Stored() { return fs::path(kStoredFolder) / kConfigFileName; }
    std::string kept_;
};

std::string PageParameter(const char* name)
{
    char* text = PageParameterText(name);
    std::string value = text;
    free(text);
    return value;
}

std::vector<ScriptStep> PageScript()
{
    std::string error;
    auto script = ParseKeyScript(PageParameter("keys"), error);
    if (script) return std::move(*script);
    ShowPageMessage(("keys= in the address: " + error).c_str());
    return {};
}

// utc= fixes the moment the night side shows, as --utc does.
ProgramHooks PageHooks()
{
    ProgramHooks hooks;
    const std::string text = PageParameter("utc");
    if (text.empty()) return hooks;
    if (const auto utc = ParseUtcText(text))
        hooks.utcNow = [utc = *utc] { return utc; };
    else
        ShowPageMessage(("utc= in the address needs a time like 2025-06-21T12:00:00Z: " + text).c_str());
    return hooks;
}

}  // namespace

int main()
{
    if (chdir(kWorkingFolder) != 0) {
        ShowPageMessage("the map files did not load");
        return 1;
    }
    StoredSettings settings;
    settings.Restore();
    WebBackend backend(PageScript(), [&settings] { settings.KeepIfChanged(); });
    Screen screen(backend);
    int status = 0;
    try {
        status = RunViewer(screen, "", PageHooks());
    } catch (const std::exception& e) {
        ShowPageMessage(e.what());
        status = 1;
    }
    settings.KeepIfChanged();
    ShowClosingText(ClosingText(screen).c_str());
    return status;
}
