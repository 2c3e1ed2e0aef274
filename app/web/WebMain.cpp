// The game in a browser page (built by tools/build-web.sh): the engine stepped on the page's
// animation frames while something moves, drawn on its canvas only when something visible
// changed, asleep (no animation frames asked for) until the next timed event or input when
// nothing is due, as the window sleeps; played with its pointer, its back navigation and
// Escape, sounding through Web Audio, keeping its preferences in the page's storage. With
// "?script=NAME[,NAME...]" in the address the page plays content/scripts/NAME.txt instead (several
// in order over one store), as the headless player does, and reports the result to the page.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "frontend/RunSeed.h"
#include "headless/GameStart.h"
#include "headless/Script.h"
#include "headless/ScriptPlayer.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/FilePrefStore.h"
#include "platform/web/Browser.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/KeyValueFileSystem.h"
#include "platform/web/PointerFilter.h"
#include "platform/web/WebAudio.h"

// clang-format off
EM_JS(void, kw_first_frame, (double ms), { KitchenWeb.firstFrame(ms); });
// The main-thread time of one frame (step, sound, drawing), by scene, for the benchmark.
EM_JS(void, kw_frame_time, (const char* scene, double ms), { KitchenWeb.frameTime(UTF8ToString(scene), ms); });
// How long a new screen waited for the page to prepare it, for the benchmark.
EM_JS(void, kw_screen_held, (const char* scene, double ms), { KitchenWeb.screenHeld(UTF8ToString(scene), ms); });
EM_JS(void, kw_script_done, (int ok, const char* message), { KitchenWeb.scriptDone(ok != 0, UTF8ToString(message)); });
// Draws nothing: the frame is already on the canvas; the page keeps it as a PNG under `name`
// when it was asked to ("&shots").
EM_JS(void, kw_capture, (const char* name), { KitchenWeb.capture(UTF8ToString(name)); });
// Decodes every sprite of the content, then calls kitchen_run_scripts (scripts draw their
// screenshots at once, with no frame to wait for a decode).
EM_JS(void, kw_preload_then_run, (), { KitchenWeb.preloadSprites(function () { _kitchen_run_scripts(); }); });
EM_JS(char*, kw_script_name, (), {
    var name = KitchenWeb.scriptName();
    if (!name) return 0;
    var n = lengthBytesUTF8(name) + 1;
    var p = _malloc(n);
    stringToUTF8(name, p, n);
    return p;
});
// clang-format on

namespace {

constexpr const char* kContent = "/content";
constexpr const char* kPrefsKey = "kitchen/prefs.json";
// Longest frame time the game is stepped by: after a stall (a hidden tab) the game slows down
// rather than jumping ahead; the frames missed while the page slept are caught up in steps of it.
constexpr float kMaxFrameTime = 1.0f / 20.0f;
constexpr double kFramePeriod = 1.0 / 60.0;
// Frames missed while asleep are caught up to this much; past it the game's time falls behind.
constexpr double kMaxCatchUp = 600;
// A new screen waits this long at most for the page to prepare its sprites before it is drawn.
constexpr double kMaxPrepareMs = 1000;

struct Page {
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::web::PointerFilter> pointer;
    platform::web::CanvasRenderer canvas;
    platform::web::WebAudio audio;
    double lastMs = -1;
    size_t urlsOpened = 0;
    bool firstFrameShown = false;
    bool frameAsked = false;
    long timer = 0;              // the wake-up while asleep, 0 when none
    bool slept = false;          // no frame was asked for since the last one ran
    double preparingSince = -1;  // a new screen waits for its sprites since then (ms)
};
Page* gPage = nullptr;

void WriteLog(const std::string& line) { std::cout << line << std::endl; }

void StartLiveGame() {
    gPage = new Page();  // lives as long as the page
    uint64_t seed =
        static_cast<uint64_t>(emscripten_get_now() * 1000) ^ static_cast<uint64_t>(emscripten_random() * 1e9);
    gPage->engine = std::make_unique<platform::Engine>(nullptr, seed);
    platform::Engine& engine = *gPage->engine;
    engine.Log().SetSink(WriteLog);
    engine.Log().Write("Random seed: " + std::to_string(seed));
    engine.Clock().UseSystemClock();
    auto fs = std::make_shared<platform::web::KeyValueFileSystem>(platform::web::LocalStorage());
    engine.SetPrefStore(std::make_unique<platform::FilePrefStore>(kPrefsKey, fs));
    kitchen::ConfigureAds(engine, false, true);
    kitchen::StartGame(engine, kContent);
    gPage->pointer = std::make_unique<platform::web::PointerFilter>(engine);
}

EM_BOOL Frame(double nowMs, void*);

// Asks for the next animation frame, unless one is asked for already; ends a sleep.
void AskFrame() {
    Page& page = *gPage;
    if (page.timer != 0) {
        emscripten_clear_timeout(page.timer);
        page.timer = 0;
    }
    if (page.frameAsked) return;
    page.frameAsked = true;
    emscripten_request_animation_frame(Frame, nullptr);
}

void Wake(void*) {
    gPage->timer = 0;
    AskFrame();
}

// Nothing is due for `seconds` (infinity: until input): no animation frame is asked for; a
// timer wakes the page then, input at once.
void Sleep(double seconds) {
    Page& page = *gPage;
    page.slept = true;
    // Browsers fire a timer of more than 2^31 - 1 ms at once.
    if (std::isfinite(seconds))
        page.timer = emscripten_set_timeout(Wake, std::min(seconds * 1000, 2147483647.0), nullptr);
}

void Step(Page& page, float dt) {
    page.engine->Step(dt);
    page.audio.Update(*page.engine);
}

// After a sleep the game steps the time it missed, undrawn, so its time keeps up with the clock.
void CatchUp(Page& page, double nowMs) {
    page.slept = false;
    double behind = std::min((nowMs - page.lastMs) / 1000.0, kMaxCatchUp);
    // The last part of the time is the coming frame's own.
    for (; behind > kMaxFrameTime + kFramePeriod; behind -= kMaxFrameTime) Step(page, kMaxFrameTime);
    page.lastMs = nowMs - behind * 1000;
}

EM_BOOL Frame(double nowMs, void*) {
    Page& page = *gPage;
    page.frameAsked = false;
    platform::Engine& engine = *page.engine;
    double started = platform::web::NowMs();
    if (page.preparingSince < 0) {
        if (page.slept) CatchUp(page, nowMs);
        float dt = page.lastMs < 0 ? 1.0f / 60.0f : static_cast<float>((nowMs - page.lastMs) / 1000.0);
        page.lastMs = nowMs;
        Step(page, std::clamp(dt, 0.0f, kMaxFrameTime));
        for (; page.urlsOpened < engine.OpenedUrls().size(); ++page.urlsOpened)
            platform::web::OpenUrl(engine.OpenedUrls()[page.urlsOpened]);
        if (engine.QuitRequested()) {
            platform::web::LeavePage();
            return EM_FALSE;
        }
        if (page.canvas.Prepare(engine)) page.preparingSince = started;
    }
    if (page.preparingSince >= 0) {
        // A new screen is drawn once the page has its sprites ready; the game waits meanwhile.
        if (platform::web::CanvasRenderer::Preparing() && started - page.preparingSince < kMaxPrepareMs) {
            AskFrame();
            return EM_FALSE;
        }
        kw_screen_held(engine.ActiveScene().Name().c_str(), started - page.preparingSince);
        page.preparingSince = -1;
        page.lastMs = nowMs;
    }
    // Asked every frame, so the next answer compares with this frame.
    bool changed = engine.VisibleChange();
    bool complete = true;
    if (changed || page.canvas.NeedsDraw()) complete = page.canvas.Draw(engine);
    kw_frame_time(engine.ActiveScene().Name().c_str(), platform::web::NowMs() - started);
    if (complete && !page.firstFrameShown) {
        page.firstFrameShown = true;
        kw_first_frame(platform::web::NowMs());
    }
    double next = engine.SecondsToNextFrame();
    if (next <= 0 || !complete) {
        AskFrame();
    } else {
        double spent = (platform::web::NowMs() - started) / 1000.0;
        Sleep(std::max(0.0, next - spent));
    }
    return EM_FALSE;
}

// A key-value storage in memory: the store that the scripts of one page share, as the headless
// player's runs share one --prefs file.
class MemoryStorage final : public platform::web::KeyValueStorage {
public:
    std::optional<std::string> Get(const std::string& key) override {
        auto it = _values.find(key);
        return it == _values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, std::string_view value, std::string&) override {
        _values[key] = std::string(value);
        return true;
    }
    void Remove(const std::string& key) override { _values.erase(key); }

private:
    std::map<std::string, std::string> _values;
};

// Plays content/scripts/NAME.txt on a fresh engine at the headless player's fixed frame time
// and seed, over `storage`, and draws its last frame. "" when it passed, else what failed.
std::string RunScript(const std::string& name, const std::shared_ptr<MemoryStorage>& storage) {
    kitchen::Script script;
    std::string error;
    if (!kitchen::LoadScript(std::string(kContent) + "/scripts/" + name + ".txt", script, error)) return error;
    auto engine = std::make_unique<platform::Engine>(nullptr, kitchen::kHeadlessSeed);
    std::ostringstream trace;
    engine->Log().SetSink([&trace](const std::string& line) { trace << line << '\n'; });
    auto fs = std::make_shared<platform::web::KeyValueFileSystem>(storage);
    engine->SetPrefStore(std::make_unique<platform::FilePrefStore>(kPrefsKey, fs));
    kitchen::ConfigureAds(*engine, false, false);
    kitchen::StartGame(*engine, kContent);
    kitchen::ScriptPlayer::Options options;
    options.trace = &trace;
    options.screenshot = [](platform::Engine& e, const std::string& path, std::string&) {
        platform::web::CanvasRenderer canvas;
        canvas.Draw(e);
        kw_capture(path.c_str());
        return true;
    };
    kitchen::ScriptPlayer player(*engine, std::move(options));
    kitchen::ScriptPlayer::Result result = player.Run(script);
    std::cout << trace.str();
    std::cout << "kitchen: "
              << (result.ok ? script.name + " passed after " + std::to_string(engine->FrameCount()) + " frames"
                            : "FAILED " + result.message)
              << std::endl;
    platform::web::CanvasRenderer canvas;
    canvas.Draw(*engine);
    return result.ok ? "" : result.message;
}

// "?script=A,B,...": the scripts in order over one store in memory; the page hears the result.
void RunScripts(const std::string& names) {
    auto storage = std::make_shared<MemoryStorage>();
    std::string passed;
    for (size_t start = 0; start <= names.size();) {
        size_t comma = std::min(names.find(',', start), names.size());
        std::string name = names.substr(start, comma - start);
        start = comma + 1;
        if (name.empty()) continue;
        if (std::string failed = RunScript(name, storage); !failed.empty()) {
            kw_script_done(0, ("FAILED " + failed).c_str());
            return;
        }
        passed += (passed.empty() ? "" : " ") + name + ".txt passed";
    }
    kw_script_done(1, passed.c_str());
}

}  // namespace

// The page's input, called from kitchen-web.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void kitchen_pointer(int kind, int id, float x, float y, float width, float height) {
    if (gPage == nullptr) return;
    platform::web::PointerFilter::Event e;
    e.kind = static_cast<platform::web::PointerFilter::Kind>(kind);
    e.id = id;
    e.at = {x, y};
    e.width = width;
    e.height = height;
    gPage->pointer->Handle(e);
    AskFrame();
}
EMSCRIPTEN_KEEPALIVE void kitchen_back() {
    if (gPage == nullptr) return;
    gPage->engine->PressBack();
    AskFrame();
}
// The page changed (resized, a sprite came): the next frame looks again.
EMSCRIPTEN_KEEPALIVE void kitchen_wake() {
    if (gPage != nullptr) AskFrame();
}
// For the page's tests: the active scene's name; an object the way scripts name it, as JSON
// ({"active":true,"x":..,"y":..} in logical pixels, "null" when there is none); an int
// preference.
EMSCRIPTEN_KEEPALIVE const char* kitchen_scene() {
    static std::string name;
    name = gPage != nullptr ? gPage->engine->ActiveScene().Name() : "";
    return name.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kitchen_object(const char* path) {
    static std::string json;
    json = "null";
    if (gPage == nullptr) return json.c_str();
    const platform::SceneObject* obj = kitchen::ScriptPlayer::FindObject(*gPage->engine, path);
    if (obj == nullptr) return json.c_str();
    auto at = gPage->engine->ScreenPointOf(*obj);
    json = std::string("{\"active\":") + (obj->ActiveInHierarchy() ? "true" : "false");
    if (at) json += ",\"x\":" + std::to_string(at->x) + ",\"y\":" + std::to_string(at->y);
    json += "}";
    return json.c_str();
}
EMSCRIPTEN_KEEPALIVE int kitchen_pref(const char* key) {
    return gPage != nullptr ? gPage->engine->Prefs().GetInt(key, -1) : -1;
}
}

extern "C" EMSCRIPTEN_KEEPALIVE void kitchen_run_scripts() {
    if (char* names = kw_script_name()) {
        std::string scripts(names);
        std::free(names);
        RunScripts(scripts);
    }
}

int main() {
    if (char* name = kw_script_name()) {
        std::free(name);
        kw_preload_then_run();
        return 0;
    }
    StartLiveGame();
    AskFrame();
    return 0;
}
