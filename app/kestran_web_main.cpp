// kestran in a web page: the viewer on the page's canvas, in the folder of
// map files the page brings along (/data), typing first the keys the page
// address gives in keys= (utc= fixes the night side's moment, as --utc
// does). The settings file Save! writes there is kept in the browser's
// storage and put back at the next start, except in a run the address
// types keys for: that one starts from the defaults and keeps nothing, so
// no link can change what a later visit sees. When the program ends, the
// page shows its closing text.

#include <emscripten.h>
#include <sys/stat.h>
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
#include "screen/web/web_backend.h"
#include "settings/settings_file.h"
#include "shell/program_state.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWorkingFolder[] = "/data";
constexpr char kStoredFolder[] = "/stored";  // kept in the browser's storage

// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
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

// The page's "reset settings" control forgets the stored settings and
// starts the page again without keys.
EM_JS(void, OfferSettingsReset, (const char* stored), {
    const path = UTF8ToString(stored);
    Module.resetSettings = () => {
        try {
            FS.unlink(path);
        } catch (error) {
            // nothing was stored
        }
        FS.syncfs(false, () => window.location.assign(window.location.pathname));
    };
});

EM_JS(void, ShowPageMessage, (const char* text), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text));
});

EM_JS(void, ShowClosingText, (const char* text), {
    if (Module.showEnd) Module.showEnd(UTF8ToString(text));
});
// clang-format on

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
    // A sandboxed run neither takes the stored file nor keeps its own.
    explicit StoredSettings(bool sandboxed) : sandboxed_(sandboxed) {}

    void Restore()
    {
        LoadStoredFolder(kStoredFolder);
        OfferSettingsReset(Stored().c_str());
        std::error_code ec;
        if (!sandboxed_ && fs::exists(Stored(), ec)) fs::copy_file(Stored(), kConfigFileName, ec);
        kept_ = FileText(kConfigFileName);
    }

    void KeepIfChanged()
    {
        if (sandboxed_) return;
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
    bool sandboxed_;
    std::string kept_;
};

std::string PageParameter(const char* name)
{
    char* text = PageParameterText(name);
    std::string value = text;
    free(text);
    return value;
}

// The keys of the address, or none when they would not parse (the page
// then says why).
std::vector<ScriptStep> PageScript(const std::string& keys)
{
    std::string error;
    auto script = ParseKeyScript(keys, error);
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
    // The browser's file system starts with a mask of 0777, which would make
    // a newly saved settings file unreadable, even to us; a desktop's usual
    // mask gives the file the permissions it gets there.
    umask(022);
    if (chdir(kWorkingFolder) != 0) {
        ShowPageMessage("the map files did not load");
        return 1;
    }
    const std::string keys = PageParameter("keys");
    StoredSettings settings(!keys.empty());
    settings.Restore();
    if (!keys.empty())
        ShowPageMessage("Keys from the address: this run starts from the default settings, and Save! keeps nothing");
    WebBackend backend(PageScript(keys), [&settings] { settings.KeepIfChanged(); });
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
