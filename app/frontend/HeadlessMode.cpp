/*
 * Plays the game with neither window nor sound card, driven by a script or by random input, and
 * turns the outcome into an exit code. What can be checked without a game is checked first:
 * script, content folder, paths, store lock. Only then is the engine seeded, given its store and
 * loaded with the content, and one of the two players takes it over. The log, the player's trace
 * and the closing line share `out`, which is flushed before a message about the game goes to
 * `err`, so the two read in order on one terminal.
 */
#include "frontend/HeadlessMode.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "frontend/RunSeed.h"
#include "headless/GameStart.h"
#include "headless/MonkeyPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/store/FilePrefStore.h"
#include "platform/store/StoreLock.h"

namespace kitchen {

ScriptPlayer::Screenshooter MakeOffscreenShooter() {
    struct Offscreen {
        // Declared before the renderer so that it is destroyed after it: members go in reverse
        // order.
        std::unique_ptr<platform::sdl::SdlLibraries> libraries;
        std::unique_ptr<platform::sdl::OffscreenRenderer> renderer;
        platform::Vec2 size;
    };
    // Held by shared_ptr, so the lambda can be copied although the unique_ptrs inside cannot, and
    // its copies use one renderer between them.
    auto state = std::make_shared<Offscreen>();
    return [state](platform::Engine& engine, const std::string& path, std::string& error) {
        if (!state->libraries) state->libraries = std::make_unique<platform::sdl::SdlLibraries>(0);
        platform::Vec2 size = engine.ScreenSize();
        // Remade only when the screen size differs from the last shot's, so a run of screenshots
        // at one size reuses one renderer.
        if (!state->renderer || state->size != size) {
            state->renderer = std::make_unique<platform::sdl::OffscreenRenderer>(static_cast<int>(std::lround(size.x)),
                                                                                 static_cast<int>(std::lround(size.y)));
            state->size = size;
        }
        return state->renderer->Shoot(engine, path, error);
    };
}

std::string StartProblem(const Options& options, const std::string& content) {
    if (std::string problem = ContentDirProblem(content); !problem.empty()) return "--content " + problem;
    // The store moves a damaged file aside; a folder, FIFO, device or socket given by mistake
    // is left alone.
    if (options.prefs.empty()) return {};
    platform::PathKind kind = platform::KindOf(options.prefs);
    // A missing file passes, as a first run has none yet.
    if (kind != platform::PathKind::Regular && kind != platform::PathKind::Missing)
        return "--prefs " + options.prefs + " is " + platform::KindName(kind) + "; give the preference file's path";
    return {};
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    // No window and no sound card: should anything start SDL's video or audio, it gets the
    // drivers that need no hardware.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The 0 here and above keeps a value already in the environment, so a driver chosen by the
    // caller wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    Script script;
    std::string error;
    // The monkey time alone picks the mode: above 0, no script is read.
    const bool monkey = options.monkey > 0;
    if (!monkey && !LoadScript(options.script, script, error)) {
        err << "kitchen: " << error << std::endl;
        return 2;
    }
    std::string content = FindContentDir(options.content);
    if (content.empty()) {
        err << "kitchen: no content folder found (give one with --content DIR)" << std::endl;
        return 2;
    }
    if (std::string problem = StartProblem(options, content); !problem.empty()) {
        err << "kitchen: " << problem << std::endl;
        return 2;
    }

    // Held until the engine, which saves last, is gone.
    std::optional<platform::StoreLock> lock;
    if (!options.prefs.empty()) {
        lock.emplace(options.prefs);
        if (!lock->Held()) {
            err << "kitchen: --prefs " << lock->Problem() << std::endl;
            return 2;
        }
    }

    uint64_t seed = RunSeed(options, Front::Headless, std::chrono::system_clock::now());
    platform::Engine engine(nullptr, seed);
    // Lines end in a newline without a flush, which is why the exits below flush `out` themselves.
    engine.Log().SetSink([&out](const std::string& line) { out << line << '\n'; });
    engine.Log().Write("Random seed: " + std::to_string(seed));
    if (!options.prefs.empty()) engine.SetPrefStore(std::make_unique<platform::FilePrefStore>(options.prefs));
    ConfigureAds(engine, options.adsOffline, false);
    StartGame(engine, content);
    if (engine.Scenes().Count() == 0) {
        out.flush();
        err << "kitchen: the build list of " << content << " has no scenes" << std::endl;
        return 2;
    }
    if (!options.scene.empty()) {
        // The jump comes after one frame of 1/60 s, so whatever the first scene does in its first
        // frame has run by then.
        engine.Step(1.0f / 60.0f);
        if (!GoToScene(engine, options.scene)) {
            out.flush();
            err << "kitchen: no scene \"" << options.scene << "\" in the build list" << std::endl;
            return 2;
        }
    }

    if (monkey) {
        MonkeyPlayer::Options mo;
        mo.seconds = options.monkey;
        mo.childLike = options.child;
        // The engine and the monkey share one seed, so the number logged above, passed to --seed,
        // sets both again.
        mo.seed = seed;
        mo.trace = &out;
        MonkeyPlayer::Result played = MonkeyPlayer(engine, mo).Run();
        out.flush();
        if (!played.contentError.empty()) {
            err << "kitchen: FAILED the monkey at " << engine.Time()
                << " s: content error logged: " << played.contentError << std::endl;
            return 1;
        }
        out << "kitchen: the monkey played " << options.monkey << " s after " << engine.FrameCount() << " frames"
            << std::endl;
        return 0;
    }

    ScriptPlayer::Options po;
    po.screenshotDir = options.screenshots;
    po.screenshot = MakeOffscreenShooter();
    po.trace = &out;
    ScriptPlayer player(engine, std::move(po));
    ScriptPlayer::Result result = player.Run(script);
    out.flush();
    if (!result.ok) {
        err << "kitchen: FAILED " << result.message << std::endl;
        return 1;
    }
    out << "kitchen: " << script.name << " passed after " << engine.FrameCount() << " frames ("
        << player.Screenshots().size() << " screenshots)" << std::endl;
    return 0;
}

}  // namespace kitchen
