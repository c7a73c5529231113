#include "screen/window/sdl_window_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <span>
#include <thread>
#include <vector>

#include "screen/click_counter.h"
#include "screen/clock_ticks.h"
#include "screen/display.h"
#include "screen/display_colours.h"
#include "screen/window/sdl_key_translation.h"
#include "screen/window/tone_queue.h"
#include "screen/window/window_icon.h"
#include "screen/window_geometry.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal)
{
    // A second signal while the program is busy away from the keyboard
    // ends it without waiting for the next poll.
    if (gStopSignal != 0) _exit(128 + signal);
    gStopSignal = signal;
}

void InstallStopHandlers()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Set when the window was taken away from under the program: a client
// destroyed it, as `xdotool windowclose` does, and every later request on
// it is an X error.
bool gWindowLost = false;

// Xlib's own handler would end the process with a dump of the failed
// request. The program instead ends at its next poll as Quit does, and
// later errors of the lost window are let pass. The handler is set in the
// Xlib that SDL has loaded, so that the backend needs no X headers.
int OnXError(void*, void*)
{
    gWindowLost = true;
    return 0;
}

void InstallXErrorHandler()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"))) set(OnXError);
    dlclose(xlib);
}

using SteadyClock = std::chrono::steady_clock;

constexpr int kSampleRate = 44100;
// Page exchanges are paced to this, whatever the display's refresh, so
// the globe turns at the same speed on every monitor.
constexpr double kFrameSeconds = 1.0 / 60;
// Mouse events kept while the program is busy; beyond this they are lost.
constexpr size_t kMouseQueueLength = 64;
// How long one sleep lasts while the window is hidden, or the program only
// waits for a key, before the stop signals are looked at again.
constexpr int kHiddenWaitMs = 250;
// Polls in a row outside a drawing, with nothing drawn and no key, before
// the backend sleeps: a program waiting for input polls on and on, one
// that only glances at the keyboard between steps of its own does not.
constexpr int kIdlePollsBeforeSleep = 8;
// Clock reads in a row without a poll before each read sleeps a little.
constexpr int kClockReadsBeforeSleep = 200;

// Smaller than this the picture's text can no longer be read.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;

// The program's globe as the window's icon; a window without one shows
// the desktop's default.
void ShowIcon(SDL_Window* window)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::span<const uint8_t> file = WindowIconPng();
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) return;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), static_cast<int>(png.width), static_cast<int>(png.height), 32,
                                           static_cast<int>(PNG_IMAGE_ROW_STRIDE(png)), SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// What the window shows. Drawing on the hidden page changes the serial
// but not the picture, so a changed serial is confirmed against the pixels
// before the window is painted again.
struct PictureState {
    uint64_t drawSerial = ~uint64_t{0};
    Screen::Palette palette{};
    Screen::Surface pixels{};
};

// Runs `work` with the process's standard error going nowhere, for the
// libraries under the window library that write their troubles there when
// the program reports them itself.
template <typename Work>
void WithoutStandardError(Work work)
{
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    work();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
}

}  // namespace

struct SdlWindowBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_AudioDeviceID audio = 0;
    SteadyClock::time_point start = SteadyClock::now();
    double refreshSeconds = 1.0 / 60;
    double nextRefresh = 0;
    double nextFlip = 0;
    bool hidden = false;  // minimised or unmapped: nothing is drawn
    std::deque<MouseEvent> mouse;
    ClickCounter clicks;
    std::unique_ptr<PictureState> shown = std::make_unique<PictureState>();
    bool exposed = true;  // the window needs painting whatever changed
    bool fullScreen = false;
    KeyTranslator translator;
    KeyBuffer keys;
    bool lastPollEmpty = false;
    uint64_t lastSerial = 0;
    int idlePolls = 0;
    int clockReads = 0;
    // The screen of the last poll, so a program that animates the palette
    // while it watches the clock is seen doing so.
    const Screen* screenSeen = nullptr;
    double lastClockCheck = 0;
    std::array<uint32_t, Screen::kWidth * Screen::kHeight> argb{};

    ToneQueue tones{kSampleRate};  // shared with the audio callback

    ~Impl()
    {
        if (audio) SDL_CloseAudioDevice(audio);
        // Taking down a window that is gone only raises more X errors, the
        // last ones after SDL has put Xlib's fatal handler back; the process
        // ends right after this and the connection with it.
        if (gWindowLost) return;
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    double Now() const { return std::chrono::duration<double>(SteadyClock::now() - start).count(); }

    void CheckStop() const
    {
        if (gStopSignal != 0 || gWindowLost) throw StopRequest{};
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            throw StopRequest{};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw StopRequest{};
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
                hidden = true;
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                     event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                hidden = false;
            exposed = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) {
                MouseEvent move{MouseEvent::Kind::Move};
                if (Place(event.motion.x, event.motion.y, move)) PushMouse(move);
            }
            break;
        case SDL_MOUSEWHEEL: {
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches != 0) {
                MouseEvent wheel{MouseEvent::Kind::Wheel};
                wheel.notches = notches;
                // Off the picture the wheel zooms about its middle.
                if (!Place(event.wheel.mouseX, event.wheel.mouseY, wheel)) wheel.x = wheel.y = MouseEvent::kNoPlace;
                PushMouse(wheel);
            }
            break;
        }
        case SDL_KEYDOWN: {
            const KeyDownAction action = translator.OnKeyDown(event.key.keysym);
            if (action.toggleFullScreen) {
                fullScreen = !fullScreen;
                SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                exposed = true;
            }
            keys.Push(action.key);
            break;
        }
        case SDL_TEXTINPUT:
            for (auto& key : translator.OnTextInput(event.text.text)) keys.Push(std::move(key));
            break;
        default:
            break;
        }
    }

    void PushMouse(const MouseEvent& event)
    {
        if (!mouse.empty() && MergeMouse(mouse.back(), event)) return;
        if (mouse.size() < kMouseQueueLength) mouse.push_back(event);
    }

    // The picture pixel under a window point; false off the picture.
    bool Place(int x, int y, MouseEvent& event) const
    {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        const PicturePoint point = WindowToPicture(x, y, windowWidth, windowHeight, outputWidth, outputHeight);
        event.x = point.x;
        event.y = point.y;
        return point.inside || (event.kind != MouseEvent::Kind::Press && event.kind != MouseEvent::Kind::Wheel);
    }

    void OnButton(const SDL_MouseButtonEvent& button)
    {
        const bool press = button.type == SDL_MOUSEBUTTONDOWN;
        if (button.button == SDL_BUTTON_RIGHT && !press) return;
        if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return;
        MouseEvent event{press ? MouseEvent::Kind::Press : MouseEvent::Kind::Release};
        event.right = button.button == SDL_BUTTON_RIGHT;
        if (!Place(button.x, button.y, event)) return;
        if (press) event.clicks = clicks.Press(Now(), event.x, event.y, event.right);
        PushMouse(event);
    }

    // While the window cannot be seen the program waits here, drawing
    // nothing, until it is shown again or told to stop.
    void SleepWhileHidden()
    {
        SDL_Event event;
        while (hidden) {
            if (SDL_WaitEventTimeout(&event, kHiddenWaitMs)) Handle(event);
            CheckStop();
        }
    }

    void PumpEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }

    void Present(const Screen& screen)
    {
        std::array<uint32_t, 16> colours{};
        for (size_t i = 0; i < colours.size(); ++i) {
            const Rgb rgb = DisplayColourRgb(screen.CurrentPalette()[i] & 63);
            colours[i] = 0xFF000000u | (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) | rgb.b;
        }
        const auto& pixels = screen.VisiblePixels();
        // A blinking cursor changes a few rows: only those are converted
        // and sent, which keeps a waiting prompt cheap.
        const bool whole = exposed || screen.CurrentPalette() != shown->palette;
        int top = 0, bottom = Screen::kHeight - 1;
        if (!whole) {
            while (top < bottom && SameRow(pixels, top)) ++top;
            while (bottom > top && SameRow(pixels, bottom)) --bottom;
        }
        const size_t first = static_cast<size_t>(top) * Screen::kWidth;
        const size_t end = static_cast<size_t>(bottom + 1) * Screen::kWidth;
        for (size_t i = first; i < end; ++i) argb[i] = colours[pixels[i] & 15];
        const SDL_Rect rows{0, top, Screen::kWidth, bottom - top + 1};
        SDL_UpdateTexture(texture, &rows, argb.data() + first, Screen::kWidth * 4);

        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        const PixelRect box = LetterboxRect(outputWidth, outputHeight);
        const SDL_Rect target{box.x, box.y, box.width, box.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        SDL_RenderPresent(renderer);

        shown->drawSerial = screen.DrawSerial();
        shown->palette = screen.CurrentPalette();
        shown->pixels = pixels;
        exposed = false;
        nextRefresh = std::max(nextRefresh + refreshSeconds, Now());
    }

    bool SameRow(const Screen::Surface& pixels, int row) const
    {
        const auto from = pixels.begin() + static_cast<ptrdiff_t>(row) * Screen::kWidth;
        return std::equal(from, from + Screen::kWidth, shown->pixels.begin() + (from - pixels.begin()));
    }

    bool NeedsPresent(const Screen& screen)
    {
        if (exposed || screen.CurrentPalette() != shown->palette) return true;
        if (screen.DrawSerial() == shown->drawSerial) return false;
        if (screen.VisiblePixels() != shown->pixels) return true;
        shown->drawSerial = screen.DrawSerial();
        return false;
    }

    // Paints the window when the picture changed and a refresh is due.
    void PresentIfDue(const Screen& screen)
    {
        if (Now() >= nextRefresh && NeedsPresent(screen)) Present(screen);
    }

    void SleepUntil(double when)
    {
        const double wait = when - Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }

    // Sleeps until an event arrives or the next refresh is due. With
    // nothing due, until the clock's next tick when the program reads the
    // clock between its polls (it may be timing something, a blinking
    // cursor, and cannot see the clock change sooner), else until an event,
    // looking at the stop signals now and then.
    void WaitForEventOrRefresh(bool clockWatched)
    {
        const double now = Now();
        const double nextTick = (std::floor(now * kClockTicksPerSecond) + 1) / kClockTicksPerSecond;
        double wait = nextRefresh - now;
        if (wait <= 0) wait = clockWatched ? nextTick - now : kHiddenWaitMs / 1000.0;
        const int longest = clockWatched ? static_cast<int>(1000 / kClockTicksPerSecond) + 1 : kHiddenWaitMs;
        const int ms = std::clamp(static_cast<int>(wait * 1000) + 1, 1, longest);
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms)) Handle(event);
    }

    // Without a sound device the sound library explains at length why it
    // cannot open one; the program runs silent, so nobody needs that.
    void OpenAudioQuietly()
    {
        WithoutStandardError([this] { OpenAudio(); });
    }

    static void AudioCallback(void* self, Uint8* stream, int bytes)
    {
        static_cast<Impl*>(self)->tones.Fill(
            {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
    }

    void OpenAudio()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // silent without a device
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = AudioCallback;
        want.userdata = this;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio) SDL_PauseAudioDevice(audio, 0);
    }
};

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(std::string& error)
{
    // The backend handles SIGINT, SIGTERM and SIGHUP itself, ending like Quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Where OpenGL is drawn by the processor (a virtual display, a machine
    // without a graphics driver), one small picture is drawn faster in one
    // thread than shared out among all the cores; a graphics card's driver
    // does not read this.
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a display the display libraries SDL tries say so on standard
    // error (Wayland's "XDG_RUNTIME_DIR is invalid or not set"); the
    // program's own line below is the one that matters.
    int initialised = -1;
    WithoutStandardError([&] { initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS); });
    if (initialised != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Without a display SDL falls back to drivers that draw nowhere; a
    // viewer nobody can see is an error unless one was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        error = "cannot open a window: no display found (is DISPLAY set?)";
        return nullptr;
    }

    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const PixelRect size = InitialWindowSize(usable.w, usable.h);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        impl->refreshSeconds = 1.0 / mode.refresh_rate;

    impl->window = SDL_CreateWindow("KESTRAN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                    SDL_WINDOW_RESIZABLE);
    if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    if (impl->renderer)
        impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          Screen::kWidth, Screen::kHeight);
    if (!impl->texture) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // After the renderer, which may make the window anew and forget them.
    SDL_SetWindowMinimumSize(impl->window, kMinimumWidth, kMinimumHeight);
    ShowIcon(impl->window);
    SDL_StartTextInput();
    impl->OpenAudioQuietly();
    InstallStopHandlers();
    InstallXErrorHandler();
    return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(std::move(impl)));
}

SdlWindowBackend::SdlWindowBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindowBackend::~SdlWindowBackend() = default;

std::string SdlWindowBackend::PollKey(const Screen& screen)
{
    Impl& w = *impl_;
    const bool clockWatched = w.clockReads > 0;
    w.clockReads = 0;
    w.screenSeen = &screen;
    w.CheckStop();
    w.PumpEvents();
    w.SleepWhileHidden();
    w.PresentIfDue(screen);

    const uint64_t serial = screen.DrawSerial();
    const bool nothingDrawn = serial == w.lastSerial;
    w.lastSerial = serial;
    // A poll from inside a view being composed only looks for keys typed
    // ahead: a stretch of the drawing that sets no pixel (grid circles
    // behind the globe or off the page) is busy, not waiting, and must not
    // be put to sleep as an idle program is.
    const bool counts = !screen.Drawing();
    if (counts && w.keys.Empty() && w.mouse.empty() && w.lastPollEmpty && nothingDrawn)
        ++w.idlePolls;
    else
        w.idlePolls = 0;
    if (w.keys.Empty() && w.mouse.empty() && w.idlePolls >= kIdlePollsBeforeSleep) {
        w.WaitForEventOrRefresh(clockWatched);
        w.PumpEvents();
        w.CheckStop();
        w.PresentIfDue(screen);
    }
    std::string key = w.keys.Pop();
    w.lastPollEmpty = key.empty() && counts;
    return key;
}

std::optional<MouseEvent> SdlWindowBackend::PollMouse() { return TakeOldest(impl_->mouse); }

void SdlWindowBackend::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void SdlWindowBackend::PageFlip(const Screen& screen)
{
    Impl& w = *impl_;
    w.screenSeen = &screen;
    w.CheckStop();
    w.PumpEvents();
    // With input waiting the page is about to be drawn again: the next poll
    // shows it if a refresh falls due first, and the exchange takes no
    // frame's turn, so a burst of wheel notches or typed keys does not
    // queue a frame time for each.
    if (!w.keys.Empty() || !w.mouse.empty() || screen.InputKept()) return;
    w.SleepUntil(std::max(w.nextRefresh, w.nextFlip));
    w.PumpEvents();
    w.SleepWhileHidden();
    w.Present(screen);
    w.nextFlip = std::max(w.nextFlip + kFrameSeconds, w.Now());
}

void SdlWindowBackend::Tone(float frequencyHz, float ticks)
{
    // Without a sound device the program runs silent.
    if (impl_->audio) impl_->tones.Add(frequencyHz, ticks);
}

double SdlWindowBackend::Seconds()
{
    Impl& w = *impl_;
    w.CheckStop();
    if (const double now = w.Now();
        w.screenSeen && now >= w.nextRefresh && now - w.lastClockCheck >= w.refreshSeconds) {
        w.lastClockCheck = now;
        w.PumpEvents();
        w.PresentIfDue(*w.screenSeen);
    }
    // A program that waits by watching the clock gets, after a while, a
    // short sleep per read instead of a spinning core.
    if (++w.clockReads >= kClockReadsBeforeSleep) {
        w.PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return w.Now();
}
