// Front-end costs: start-up to the first drawn frame, drawing one frame, switching screens,
// with SDL's software renderer offscreen and in a window (the window rows need a display and
// are skipped without one). The game's own window prints its start-up as "first frame drawn N
// ms after start"; that adds the process's own start and the libraries' loading.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "frontend/WindowStart.h"
#include "headless/GameStart.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/Window.h"

namespace {

namespace fs = std::filesystem;

// The game's content when it has scenes, else the small test content.
std::string BenchContent() {
    fs::path game = fs::path(KITCHEN_SOURCE_DIR) / "content";
    if (fs::exists(game / "scenes" / "build_list.json")) return game.string();
    return (fs::path(KITCHEN_SOURCE_DIR) / "tests" / "app" / "data" / "content").string();
}

// The window's start-up without the display: the game started, its first frame run, the
// sprites of that frame decoded (on a few threads, as in the window), drawn offscreen.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    std::string content = BenchContent();
    for (auto _ : state) {
        platform::sdl::SdlLibraries sdl(0);
        platform::Engine engine;
        kitchen::FirstFrame first = kitchen::PrepareFirstFrame(engine, content, "");
        platform::sdl::OffscreenRenderer screen(kitchen::kScreenWidth, kitchen::kScreenHeight);
        kitchen::AdoptFirstFrame(first, *screen.Drawer());
        screen.Draw(engine);
        benchmark::DoNotOptimize(screen.Surface()->pixels);
    }
    state.SetLabel(content);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// The window's start-up as the game does it: video started and the window opened on this
// thread while the game starts on a second one, then the first frame drawn and presented.
// Closing it all again is not timed.
void BM_StartUpToFirstFrameInWindow(benchmark::State& state) {
    std::string content = BenchContent();
    std::string label;
    for (auto _ : state) {
        auto engine = std::make_unique<platform::Engine>();
        auto start = std::make_unique<kitchen::WindowStart>(kitchen::StartWindowAndGame(*engine, content, ""));
        if (!start->display.why.empty()) {
            state.SkipWithError(start->display.why.c_str());
            return;
        }
        auto drawer = std::make_unique<platform::sdl::Renderer>(start->display.window->Renderer());
        kitchen::AdoptFirstFrame(start->first, *drawer);
        drawer->Draw(*engine);
        start->display.window->Present();
        state.PauseTiming();
        label = std::string(SDL_GetCurrentVideoDriver()) + ", " + start->display.window->RendererName();
        drawer.reset();
        start.reset();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetLabel(label);
}
BENCHMARK(BM_StartUpToFirstFrameInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// A busy screen: a full-screen backdrop, `sprites` SVG sprites (every fifth turned, every
// seventh partly filled), a dozen labels and a burst of particles.
void BuildBusyScene(platform::Engine& engine, int sprites, const std::string& svg) {
    using namespace platform;
    const Sprite& art = engine.GetResources().AddSprite("art", {1.5f, 1.5f}, svg);
    engine.Scenes().AddBuilder("Busy", [&engine, sprites, &art](Scene& s) {
        s.CreateObject("Main Camera").AddComponent<Camera>();
        auto& back = s.CreateObject("Backdrop");
        back.AddComponent<UiRect>()->size = {17.8f, 10};
        back.AddComponent<Image>()->color = {1, 0.95f, 0.85f, 1};
        for (int i = 0; i < sprites; ++i) {
            auto& o = s.CreateObject("Sprite" + std::to_string(i));
            o.SetPosition({-7.5f + static_cast<float>(i % 10) * 1.6f, 3.5f - static_cast<float>(i / 10) * 1.6f, 0});
            if (i % 5 == 0) o.SetLocalRotation(Quat::FromEuler(0, 0, 0.1f * static_cast<float>(i)));
            auto* img = o.AddComponent<Image>();
            img->sprite = &art;
            img->fillAmount = i % 7 == 0 ? 0.6f : 1.0f;
        }
        for (int i = 0; i < 12; ++i) {
            auto& o = s.CreateObject("Label" + std::to_string(i));
            o.SetPosition({-6 + static_cast<float>(i % 4) * 4, -3.5f + static_cast<float>(i / 4) * 0.8f, 0});
            auto* t = o.AddComponent<Text>();
            t->text = "Level " + std::to_string(i + 1);
            t->fontSize = 0.5f;
        }
        auto* sparks = s.CreateObject("Sparks").AddComponent<ParticleEmitter>();
        sparks->burst = 40;
        sparks->lifetime = 1000;
        sparks->playOnStart = true;
        (void)engine;
    });
    engine.LoadScene("Busy");
    engine.Step();
}

std::string BenchSvg() {
    fs::path svg = fs::temp_directory_path() / "kitchen_bench_art.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                          "<circle cx='32' cy='32' r='28' fill='#f08030' stroke='#803010' stroke-width='4'/></svg>";
    return svg.string();
}

void BM_DrawBusyFrame(benchmark::State& state) {
    std::string svg = BenchSvg();
    platform::sdl::SdlLibraries sdl(0);
    platform::Engine engine;
    BuildBusyScene(engine, static_cast<int>(state.range(0)), svg);
    platform::sdl::OffscreenRenderer screen(kitchen::kScreenWidth, kitchen::kScreenHeight);
    screen.Draw(engine);  // textures and text made once, as in the first frame of a screen
    for (auto _ : state) {
        screen.Draw(engine);
        benchmark::DoNotOptimize(screen.Surface()->pixels);
    }
}
BENCHMARK(BM_DrawBusyFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// A hidden window with the renderer the game's window uses (needs a display; null without).
struct HiddenWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string label;
    std::string error;
    HiddenWindow() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::string(driver) == "dummy" || std::string(driver) == "offscreen") {
            error = std::string("no display (") + (driver ? driver : SDL_GetError()) + ")";
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, kitchen::kScreenWidth, kitchen::kScreenHeight, SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            error = SDL_GetError();
            return;
        }
        renderer = platform::sdl::MakeWindowRenderer(window, false, error);
        if (renderer == nullptr) return;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        label = std::string(driver) + ", " + info.name;
    }
    ~HiddenWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// Whether SDL's video and the hidden window are up; if not, the benchmark is skipped with why.
bool Opened(const platform::sdl::SdlLibraries& sdl, const HiddenWindow& w, benchmark::State& state) {
    if (sdl.Ok() && w.renderer != nullptr) return true;
    state.SkipWithError(sdl.Ok() ? w.error.c_str() : sdl.Error().c_str());
    return false;
}

// A scene loaded, its first frame stepped, drawn and presented: what the child waits for.
void ShowScene(platform::Engine& engine, platform::sdl::Renderer& drawer, SDL_Renderer* window, const char* scene) {
    engine.LoadScene(scene);
    engine.Step();
    drawer.Draw(engine);
    SDL_RenderPresent(window);
}

// The game started in a hidden window, its first frame stepped; Show() opens a screen.
struct GameInWindow {
    platform::sdl::SdlLibraries sdl{SDL_INIT_VIDEO};  // before the window, which needs it
    HiddenWindow w;
    platform::Engine engine;
    std::optional<platform::sdl::Renderer> drawer;
    // False (the benchmark skipped with why) without a display.
    bool Start(benchmark::State& state) {
        if (!Opened(sdl, w, state)) return false;
        kitchen::StartGame(engine, BenchContent());
        engine.Step();
        drawer.emplace(w.renderer);
        return true;
    }
    void Show(const char* scene) { ShowScene(engine, *drawer, w.renderer, scene); }
};

// The busy screen in a hidden window. Each frame is drawn and presented without vsync.
void BM_DrawBusyFrameInWindow(benchmark::State& state) {
    platform::sdl::SdlLibraries sdl(SDL_INIT_VIDEO);
    HiddenWindow w;
    if (!Opened(sdl, w, state)) return;
    std::string svg = BenchSvg();
    platform::Engine engine;
    BuildBusyScene(engine, static_cast<int>(state.range(0)), svg);
    platform::sdl::Renderer drawer(w.renderer);
    drawer.Draw(engine);
    for (auto _ : state) {
        drawer.Draw(engine);
        SDL_RenderPresent(w.renderer);
    }
    state.SetLabel(w.label);
}
BENCHMARK(BM_DrawBusyFrameInWindow)->Arg(40)->Unit(benchmark::kMicrosecond);

// Loads scene `index` of the content's build list and lets it run 2 s (entry animations).
bool LoadContentScene(platform::Engine& engine, int index, benchmark::State& state) {
    kitchen::StartGame(engine, BenchContent());
    if (index >= engine.Scenes().Count()) {
        state.SkipWithError("no such scene");
        return false;
    }
    engine.LoadScene(index);
    engine.RunFor(2);
    state.SetLabel(engine.ActiveScene().Name());
    return true;
}

// One frame of each scene of the content: drawn offscreen by the software renderer (as for
// screenshots), and in a hidden window (as the game draws it; skipped without a display).
void BM_DrawContentScene(benchmark::State& state) {
    platform::sdl::SdlLibraries sdl(0);
    platform::Engine engine;
    if (!LoadContentScene(engine, static_cast<int>(state.range(0)), state)) return;
    platform::sdl::OffscreenRenderer screen(kitchen::kScreenWidth, kitchen::kScreenHeight);
    screen.Draw(engine);
    for (auto _ : state) {
        screen.Draw(engine);
        benchmark::DoNotOptimize(screen.Surface()->pixels);
    }
}
BENCHMARK(BM_DrawContentScene)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_DrawContentSceneInWindow(benchmark::State& state) {
    platform::sdl::SdlLibraries sdl(SDL_INIT_VIDEO);
    HiddenWindow w;
    if (!Opened(sdl, w, state)) return;
    platform::Engine engine;
    if (!LoadContentScene(engine, static_cast<int>(state.range(0)), state)) return;
    platform::sdl::Renderer drawer(w.renderer);
    drawer.Draw(engine);
    for (auto _ : state) {
        drawer.Draw(engine);
        SDL_RenderPresent(w.renderer);
    }
    state.SetLabel(engine.ActiveScene().Name() + " (" + w.label + ")");
}
BENCHMARK(BM_DrawContentSceneInWindow)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Switching between two screens of one level in a hidden window, as the child goes on: the
// scene file read and built, its first frame stepped and drawn. Sprite textures stay cached
// across scenes, so after the first round only the file and the objects cost.
void BM_SceneSwitchInWindow(benchmark::State& state) {
    static const char* const kPairs[][2] = {
        {"Level3_Mix", "Level3_Bake"}, {"Level7_Cut", "Level7_Mix"}, {"Level12_Mix", "Level12_Tacos"}};
    const auto& pair = kPairs[state.range(0)];
    GameInWindow game;
    if (!game.Start(state)) return;
    int next = 0;
    auto switchOnce = [&] {
        game.Show(pair[next]);
        next = 1 - next;
    };
    switchOnce();
    switchOnce();  // both screens' textures are made
    for (auto _ : state) switchOnce();
    state.SetLabel(std::string(pair[0]) + " <-> " + pair[1] + " (" + game.w.label + ")");
}
BENCHMARK(BM_SceneSwitchInWindow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Opening the menu from the home screen in a hidden window, as after the child taps play: the
// Menu scene file read and built, its first frame stepped, drawn and presented. The textures
// of both screens are cached by the rounds before; going back to Home is not timed.
void BM_MenuOpenInWindow(benchmark::State& state) {
    GameInWindow game;
    if (!game.Start(state)) return;
    game.Show("Home");
    game.Show("Menu");  // both screens' textures are made
    for (auto _ : state) {
        state.PauseTiming();
        game.Show("Home");
        state.ResumeTiming();
        game.Show("Menu");
    }
    state.SetLabel(game.engine.ActiveScene().Name() + " from Home (" + game.w.label + ")");
}
BENCHMARK(BM_MenuOpenInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One screenshot of a game scene at 1280x720: drawing offscreen and writing the PNG file.
void BM_Screenshot(benchmark::State& state) {
    platform::sdl::SdlLibraries sdl(0);
    platform::Engine engine;
    if (!LoadContentScene(engine, static_cast<int>(state.range(0)), state)) return;
    platform::sdl::OffscreenRenderer screen(kitchen::kScreenWidth, kitchen::kScreenHeight);
    screen.Draw(engine);
    std::string path = (fs::temp_directory_path() / "kitchen_bench_shot.png").string();
    std::string error;
    for (auto _ : state)
        if (!screen.Shoot(engine, path, error)) state.SkipWithError(error.c_str());
    state.counters["KB"] = static_cast<double>(fs::file_size(path)) / 1024.0;
}
BENCHMARK(BM_Screenshot)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The drawing part of a screenshot alone: BM_Screenshot less this is reading and writing it.
void BM_ScreenshotDrawOnly(benchmark::State& state) {
    platform::sdl::SdlLibraries sdl(0);
    platform::Engine engine;
    if (!LoadContentScene(engine, static_cast<int>(state.range(0)), state)) return;
    platform::sdl::OffscreenRenderer screen(kitchen::kScreenWidth, kitchen::kScreenHeight);
    for (auto _ : state) screen.Draw(engine);
}
BENCHMARK(BM_ScreenshotDrawOnly)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
