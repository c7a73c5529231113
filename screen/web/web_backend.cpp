#include "screen/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "screen/click_counter.h"
#include "screen/display.h"
#include "screen/key_buffer.h"
#include "screen/script_player.h"
#include "screen/web/canvas_picture.h"
#include "screen/web/dom_key_translation.h"
#include "screen/web/tone_schedule.h"
#include "screen/window_geometry.h"

namespace {

// Polls in a row with nothing drawn and no key before the backend sleeps;
// a drawing that polls between hidden parts is not slowed down.
constexpr int kIdlePollsBeforeSleep = 8;
// How long an idle program sleeps between polls when no key comes: it may
// be timing something (a blinking cursor) while it polls.
constexpr int kIdleSleepMs = 50;
// Clock reads in a row without a poll before the backend yields.
constexpr int kClockReadsBeforeYield = 200;
// The longest stretch of polling work before the page gets a turn.
constexpr double kBusyYieldSeconds = 0.05;
// Page exchanges come at most this often, whatever the display's refresh,
// so a turning globe turns as fast on any display; a frame this much early
// still counts.
constexpr double kFlipSeconds = 1.0 / 60;
constexpr double kFlipSlackSeconds = 0.004;
// Mouse events kept while the program is busy; beyond this they are lost.
constexpr size_t kMouseQueueLength = 64;
// A mouse wheel's notch scrolls a page 50 to 120 pixels, in one event; a
// touchpad scrolls a few pixels an event, summed here to a notch's worth.
constexpr double kNotchPixels = 50;
constexpr double kLinePixels = 40;   // a wheel that counts in lines
constexpr double kPagePixels = 800;  // or in pages
// The loudness of the square wave (the window's amplitude of 6000 of 32767).
constexpr double kToneGain = 0.18;

// The page's side. Each function does one small thing in the browser.
// The bodies of EM_JS are JavaScript, which clang-format would break.
// clang-format off
// Puts `rows` rows of the picture from `first` on the canvas. The image
// stays over the program's memory, made again only when that memory has
// grown (which replaces its buffer); a 2D canvas the browser drops and
// gives back blank gets the whole picture again from it.
EM_JS(void, PaintCanvas, (const uint8_t* rgba, int width, int height, int first, int rows), {
    const canvas = Module.canvas;
    if (!canvas) return;
    if (!Module.kestranContext) {
        Module.kestranContext = canvas.getContext('2d');
        canvas.addEventListener('contextrestored', () => {
            if (Module.kestranImage) Module.kestranContext.putImageData(Module.kestranImage, 0, 0);
        });
    }
    if (!Module.kestranImage || Module.kestranImage.data.buffer !== HEAPU8.buffer ||
        Module.kestranImage.data.byteOffset !== rgba) {
        const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        Module.kestranImage = new ImageData(pixels, width, height);
    }
    Module.kestranContext.putImageData(Module.kestranImage, 0, 0, 0, first, width, rows);
});

EM_ASYNC_JS(void, WaitForFrame, (), {
    await new Promise((resolve) => requestAnimationFrame(() => resolve()));
});

// Resolves on a key or a mouse event, or after `ms` milliseconds.
EM_ASYNC_JS(void, WaitForInput, (int ms), {
    await new Promise((resolve) => {
        const done = () => {
            if (Module.kestranWake === done) Module.kestranWake = null;
            resolve();
        };
        Module.kestranWake = done;
        setTimeout(done, ms);
    });
});

EM_ASYNC_JS(void, YieldToPage, (), { await new Promise((resolve) => setTimeout(resolve, 0)); });

EM_JS(void, WakeOnInput, (), {
    if (Module.kestranWake) Module.kestranWake();
});

EM_JS(void, ReportIdle, (int idle, double busyMs), {
    window.kestranIdle = !!idle;
    if (!idle) return;
    window.kestranBusyMs = busyMs;
    window.kestranIdleAtMs = performance.now();
});

EM_JS(void, SetPageTitle, (const char* title), { document.title = UTF8ToString(title); });

// Where the canvas is on the page, in CSS pixels.
EM_JS(void, CanvasBox, (double* box), {
    const rect = Module.canvas ? Module.canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64.set([rect.left, rect.top, rect.width, rect.height], box >> 3);
});

EM_JS(void, KeepSnap, (const char* name), {
    window.kestranSnaps = window.kestranSnaps || {};
    window.kestranSnaps[UTF8ToString(name)] = Module.canvas.toDataURL('image/png');
});

EM_JS(void, ToggleFullScreen, (), {
    if (Module.toggleFullScreen) Module.toggleFullScreen();
});

EM_JS(void, LeaveScreen, (), {
    if (Module.leaveScreen) Module.leaveScreen();
});

// Browsers let a page sound only after the user has pressed something.
EM_JS(void, StartAudio, (), {
    if (Module.kestranAudio) {
        if (Module.kestranAudio.state === 'suspended') Module.kestranAudio.resume();
        return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) Module.kestranAudio = new Context();
});

// The audio clock, or -1 while there is no sound. A context just made by a
// key press may still be starting: what it is given plays once it runs.
EM_JS(double, AudioNow, (), {
    const audio = Module.kestranAudio;
    return audio && audio.state !== 'closed' ? audio.currentTime : -1;
});

EM_JS(void, PlaySquareWave, (double startSeconds, double seconds, double frequencyHz, double gain), {
    const audio = Module.kestranAudio;
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequencyHz;
    const volume = audio.createGain();
    volume.gain.value = gain;
    oscillator.connect(volume).connect(audio.destination);
    oscillator.start(startSeconds);
    oscillator.stop(startSeconds + seconds);
});
// clang-format on

}  // namespace

struct WebBackend::Impl {
    explicit Impl(std::vector<ScriptStep> script, std::function<void()> onIdle)
        : player(std::move(script)), onIdle(std::move(onIdle))
    {
    }

    ScriptPlayer player;
    std::function<void()> onIdle;

    double start = emscripten_get_now();
    KeyBuffer keys;
    std::deque<MouseEvent> mouse;
    ClickCounter clicks;
    bool leftDown = false;   // pressed on the picture, not yet released
    double wheelPixels = 0;  // scrolled towards the next notch
    bool lastPollEmpty = false;
    uint64_t lastSerial = 0;
    int idlePolls = 0;
    int clockReads = 0;
    const Screen* screenSeen = nullptr;
    bool pageIdle = false;

    double nextFlip = 0;

    // Time the program worked since the last key, without its yields.
    double busySinceKey = 0;
    double resumedAt = 0;

    uint64_t shownSerial = ~uint64_t{0};
    Screen::Palette shownPalette{};
    int shownPage = -1;
    CanvasPicture picture;

    ToneSchedule tones;

    double Now() const { return (emscripten_get_now() - start) / 1000.0; }
    bool ScriptDone() const { return player.Done(); }

    void Present(const Screen& screen)
    {
        const CanvasPicture::Rows rows = picture.Update(screen.VisiblePixels(), screen.CurrentPalette());
        if (rows.count > 0) PaintCanvas(picture.Rgba(), Screen::kWidth, Screen::kHeight, rows.first, rows.count);
        shownSerial = screen.DrawSerial();
        shownPalette = screen.CurrentPalette();
        shownPage = screen.VisiblePage();
    }

    void PresentIfChanged(const Screen& screen)
    {
        if (screen.DrawSerial() != shownSerial || screen.CurrentPalette() != shownPalette ||
            screen.VisiblePage() != shownPage)
            Present(screen);
    }

    // Gives the browser its turn with the picture up to date.
    template <typename Yield>
    void YieldWith(const Screen& screen, Yield yield)
    {
        PresentIfChanged(screen);
        busySinceKey += Now() - resumedAt;
        yield();
        resumedAt = Now();
    }

    bool NothingWaiting() const { return keys.Empty() && mouse.empty(); }

    void Deliver(std::string key)
    {
        if (keys.Push(std::move(key))) WakeFromIdle();
    }

    void Deliver(const MouseEvent& event)
    {
        const bool merged = !mouse.empty() && MergeMouse(mouse.back(), event);
        if (!merged) {
            if (mouse.size() >= kMouseQueueLength) return;
            mouse.push_back(event);
        }
        WakeFromIdle();
    }

    void WakeFromIdle()
    {
        busySinceKey = 0;
        resumedAt = Now();
        if (pageIdle) ReportIdle(0, 0);
        pageIdle = false;
    }

    void ComeToIdle(const Screen& screen)
    {
        PresentIfChanged(screen);
        pageIdle = true;
        ReportIdle(1, (busySinceKey + Now() - resumedAt) * 1000);
        if (onIdle) onIdle();
    }

    void RunSteps(const Screen& screen, bool idle)
    {
        const double nowMs = Now() * 1000;
        player.EndWait(nowMs);
        player.Play(
            nowMs, idle,
            [this, &screen](const ScriptStep& step) {
                PresentIfChanged(screen);
                KeepSnap(step.file.c_str());
            },
            [this](const ScriptStep& step) {
                if (step.kind == ScriptStep::Kind::Mouse)
                    Deliver(step.mouse);
                else
                    Deliver(step.key);
            });
    }

    EM_BOOL KeyDown(const EmscriptenKeyboardEvent& event)
    {
        StartAudio();
        const DomKeyAction action = TranslateDomKey(
            {event.key, event.code, event.ctrlKey != 0, event.shiftKey != 0, event.altKey != 0, event.metaKey != 0});
        if (action.toggleFullScreen) ToggleFullScreen();
        if (action.leaveScreen) LeaveScreen();
        if (!action.key.empty() && ScriptDone()) {
            Deliver(action.key);
            WakeOnInput();
        }
        return action.handled ? EM_TRUE : EM_FALSE;
    }

    // The picture pixel under a point of the page, found as the window
    // finds it: the page makes the canvas's box 4:3 and stretches the
    // picture over it, so the window's letterbox in that box is the box.
    PicturePoint Place(const EmscriptenMouseEvent& event) const
    {
        double box[4] = {};
        CanvasBox(box);
        const int width = static_cast<int>(std::lround(box[2]));
        const int height = static_cast<int>(std::lround(box[3]));
        const int x = static_cast<int>(std::floor(event.clientX - box[0]));
        const int y = static_cast<int>(std::floor(event.clientY - box[1]));
        return WindowToPicture(x, y, width, height, width, height);
    }

    void Take(const MouseEvent& event)
    {
        if (!ScriptDone()) return;  // the script's mouse first
        Deliver(event);
        WakeOnInput();
    }

    // The left and right buttons' presses, and the release of a left press
    // made on the picture.
    bool ButtonCounts(bool press, unsigned short button) const
    {
        return press ? button == 0 || button == 2 : button == 0 && leftDown;
    }

    EM_BOOL Button(int type, const EmscriptenMouseEvent& event)
    {
        const bool press = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        const bool right = event.button == 2;
        if (!ButtonCounts(press, event.button)) return EM_FALSE;
        const PicturePoint point = Place(event);
        if (press && !point.inside) return EM_FALSE;
        MouseEvent mouseEvent{press ? MouseEvent::Kind::Press : MouseEvent::Kind::Release, point.x, point.y};
        mouseEvent.right = right;
        if (press) {
            StartAudio();
            mouseEvent.clicks = clicks.Press(Now(), point.x, point.y, right);
        }
        if (!right) leftDown = press;
        Take(mouseEvent);
        return EM_TRUE;
    }

    EM_BOOL Move(const EmscriptenMouseEvent& event)
    {
        if (!leftDown || (event.buttons & 1) == 0) return EM_FALSE;
        const PicturePoint point = Place(event);
        Take({MouseEvent::Kind::Move, point.x, point.y});
        return EM_TRUE;
    }

    EM_BOOL Wheel(const EmscriptenWheelEvent& event)
    {
        const double unit = event.deltaMode == DOM_DELTA_LINE   ? kLinePixels
                            : event.deltaMode == DOM_DELTA_PAGE ? kPagePixels
                                                                : 1;
        // The page scrolls down, towards the user, for a positive delta.
        const double pixels = -event.deltaY * unit;
        wheelPixels = std::abs(pixels) >= kNotchPixels ? pixels : wheelPixels + pixels;
        if (std::abs(wheelPixels) >= kNotchPixels) {
            const PicturePoint point = Place(event.mouse);
            MouseEvent wheel{MouseEvent::Kind::Wheel, point.x, point.y};
            // Off the picture the wheel zooms about its middle.
            if (!point.inside) wheel.x = wheel.y = MouseEvent::kNoPlace;
            wheel.notches = wheelPixels > 0 ? 1 : -1;
            wheelPixels = 0;
            Take(wheel);
        }
        return EM_TRUE;
    }
};

namespace {

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* impl)
{
    return static_cast<WebBackend::Impl*>(impl)->KeyDown(*event);
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* event, void* impl)
{
    return static_cast<WebBackend::Impl*>(impl)->Button(type, *event);
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* impl)
{
    return static_cast<WebBackend::Impl*>(impl)->Move(*event);
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* impl)
{
    return static_cast<WebBackend::Impl*>(impl)->Wheel(*event);
}

constexpr char kCanvas[] = "#screen";

}  // namespace

WebBackend::WebBackend(std::vector<ScriptStep> script, std::function<void()> onIdle)
    : impl_(std::make_unique<Impl>(std::move(script), std::move(onIdle)))
{
    // Keys count while the canvas has the focus; the page's on-screen keys
    // and the phone's keyboard send theirs to the canvas too.
    emscripten_set_keydown_callback(kCanvas, impl_.get(), EM_TRUE, OnKeyDown);
    // A press counts on the picture; a drag goes on, and ends, off it too.
    emscripten_set_mousedown_callback(kCanvas, impl_.get(), EM_TRUE, OnMouseButton);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl_.get(), EM_TRUE, OnMouseButton);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl_.get(), EM_TRUE, OnMouseMove);
    emscripten_set_wheel_callback(kCanvas, impl_.get(), EM_TRUE, OnWheel);
}

WebBackend::~WebBackend()
{
    emscripten_set_keydown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

std::string WebBackend::PollKey(const Screen& screen)
{
    Impl& w = *impl_;
    w.clockReads = 0;
    w.screenSeen = &screen;
    const uint64_t serial = screen.DrawSerial();
    // A poll from inside a view being composed does not count towards idle.
    const bool counts = !screen.Drawing();
    const bool idle = counts && w.NothingWaiting() && w.lastPollEmpty && serial == w.lastSerial;
    w.lastSerial = serial;

    w.RunSteps(screen, idle);
    if (idle && w.NothingWaiting() && w.ScriptDone() && !w.pageIdle) w.ComeToIdle(screen);
    w.idlePolls = idle && w.NothingWaiting() ? w.idlePolls + 1 : 0;
    if (w.idlePolls >= kIdlePollsBeforeSleep)
        w.YieldWith(screen, [] { WaitForInput(kIdleSleepMs); });
    else if (w.NothingWaiting() && w.Now() - w.resumedAt > kBusyYieldSeconds)
        w.YieldWith(screen, [] { YieldToPage(); });

    std::string key = w.keys.Pop();
    w.lastPollEmpty = key.empty() && w.mouse.empty() && counts;
    return key;
}

std::optional<MouseEvent> WebBackend::PollMouse() { return TakeOldest(impl_->mouse); }

void WebBackend::SetTitle(const std::string& title) { SetPageTitle(title.c_str()); }

void WebBackend::PageFlip(const Screen& screen)
{
    Impl& w = *impl_;
    w.screenSeen = &screen;
    w.YieldWith(screen, [&w] {
        do WaitForFrame();
        while (w.Now() < w.nextFlip - kFlipSlackSeconds);
    });
    w.nextFlip = std::max(w.nextFlip + kFlipSeconds, w.Now());
}

void WebBackend::Tone(float frequencyHz, float ticks)
{
    const double now = AudioNow();
    if (now < 0) return;  // silent until the first key
    const auto tone = impl_->tones.Add(now, frequencyHz, ticks);
    if (tone && tone->audible) PlaySquareWave(tone->startSeconds, tone->seconds, frequencyHz, kToneGain);
}

double WebBackend::Seconds()
{
    Impl& w = *impl_;
    // A program that waits by watching the clock gives the page a frame
    // now and then instead of freezing it.
    if (++w.clockReads >= kClockReadsBeforeYield && w.screenSeen) {
        w.clockReads = 0;
        w.YieldWith(*w.screenSeen, [] { WaitForFrame(); });
    }
    return w.Now();
}
