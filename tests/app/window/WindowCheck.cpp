// window_check: the measuring half of the window drag test (window_drag_test.sh drives the
// window). It reads the game's own layout for the screen places of objects, and compares the
// window's screenshots.
//
//   window_check points CONTENT SCENE OBJECT...
//       one line per object: "X Y LEFT TOP WIDTH HEIGHT", its centre and the screen rectangle of
//       its UiRect (empty without one) in logical pixels, once SCENE has come in after the
//       first scene's first frame
//   window_check shown EMPTY SHOT LEFT TOP WIDTH HEIGHT
//       exit 0 when SHOT differs clearly from EMPTY inside the rectangle, 1 when not
//   window_check verify EMPTY BEFORE AFTER HOME(LEFT TOP WIDTH HEIGHT) POUR(LEFT TOP WIDTH HEIGHT)
//       AFTER is a drawn frame; the home rectangle went from the BEFORE picture back to the empty
//       table (EMPTY); the pour place changed between BEFORE and AFTER
//
// Exit codes: 0 passed, 1 a check failed, 2 bad arguments or content, 3 an unreadable picture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "headless/GameStart.h"
#include "headless/ScriptPlayer.h"
#include "platform/components/Camera.h"
#include "platform/components/UiRect.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"

namespace {

// Mean difference per colour channel (0..255) from which a rectangle counts as changed, and
// up to which it counts as the same picture (the same renderer draws both).
constexpr double kClearlyChanged = 20;
constexpr double kSame = 4;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// [SECTION] Layout ------------------------------------------------------------------------------

// Screen bounding box of the object's pointer area (its UiRect's placed rectangle, an empty
// one at its position when it has neither); false when the scene has no camera.
bool ScreenRect(const platform::Engine& engine, const platform::SceneObject& obj, Rect& out) {
    const platform::Camera* camera = platform::MainCamera(engine);
    if (camera == nullptr) return false;
    const auto* rect = obj.GetComponent<platform::UiRect>();
    auto area = platform::PointerArea(obj);
    platform::WorldRect world = area ? *area : platform::PlacedRect(obj, rect ? rect->size : platform::Vec2{0, 0});
    platform::Vec3 a = camera->WorldToScreen({world.min.x, world.max.y, 0});
    platform::Vec3 b = camera->WorldToScreen({world.max.x, world.min.y, 0});
    out = {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
           static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
    return true;
}

int Points(const std::string& content, const std::string& scene, const std::vector<std::string>& names) {
    platform::Engine engine;
    engine.Log().SetSink([](const std::string&) {});
    kitchen::StartGame(engine, content);
    engine.Step();
    if (!kitchen::GoToScene(engine, scene)) {
        std::fprintf(stderr, "window_check: no scene \"%s\" in %s\n", scene.c_str(), content.c_str());
        return 2;
    }
    for (const auto& name : names) {
        const platform::SceneObject* obj = kitchen::ScriptPlayer::FindObject(engine, name);
        Rect r;
        if (obj == nullptr || !ScreenRect(engine, *obj, r)) {
            std::fprintf(stderr, "window_check: no object \"%s\" in %s (or no camera)\n", name.c_str(), scene.c_str());
            return 2;
        }
        std::printf("%d %d %d %d %d %d\n", r.left + r.width / 2, r.top + r.height / 2, r.left, r.top, r.width,
                    r.height);
    }
    return 0;
}

// [SECTION] Pictures ----------------------------------------------------------------------------

struct Picture {
    std::string path;
    int width = 0, height = 0;
    std::vector<Uint32> pixels;  // RGBA32, row by row
};

bool Load(const std::string& path, Picture& out) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        std::fprintf(stderr, "window_check: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return false;
    out.path = path;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width)],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * sizeof(Uint32));
    return true;
}

// The rectangle in logical pixels, scaled to the picture and clipped to it.
Rect ToPicture(const Picture& p, Rect r) {
    const double s = static_cast<double>(p.width) / kitchen::kScreenWidth;
    int l = std::clamp(static_cast<int>(std::lround(r.left * s)), 0, p.width);
    int t = std::clamp(static_cast<int>(std::lround(r.top * s)), 0, p.height);
    int rr = std::clamp(static_cast<int>(std::lround((r.left + r.width) * s)), 0, p.width);
    int b = std::clamp(static_cast<int>(std::lround((r.top + r.height) * s)), 0, p.height);
    return {l, t, rr - l, b - t};
}

// Mean absolute difference per colour channel inside `r`; -1 when the pictures differ in size
// or the rectangle is empty.
double MeanDifference(const Picture& a, const Picture& b, Rect logical) {
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "window_check: %s is %dx%d, %s is %dx%d\n", a.path.c_str(), a.width, a.height,
                     b.path.c_str(), b.width, b.height);
        return -1;
    }
    Rect r = ToPicture(a, logical);
    if (r.width <= 0 || r.height <= 0) return -1;
    double sum = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xff) -
                                static_cast<int>((b.pixels[i] >> shift) & 0xff));
        }
    return sum / (3.0 * r.width * r.height);
}

// A drawn frame has many colours and no colour covering most of it.
bool Drawn(const Picture& p) {
    std::unordered_map<Uint32, size_t> counts;
    for (Uint32 px : p.pixels) ++counts[px & 0x00ffffff];
    size_t top = 0;
    for (const auto& [colour, n] : counts) top = std::max(top, n);
    const double share = p.pixels.empty() ? 1 : static_cast<double>(top) / static_cast<double>(p.pixels.size());
    std::printf("window_check: %s: %zu colours, the commonest covers %.0f%%\n", p.path.c_str(), counts.size(),
                share * 100);
    return counts.size() >= 256 && share < 0.5;
}

bool ParseRect(char** args, Rect& r) {
    int* into[] = {&r.left, &r.top, &r.width, &r.height};
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        long v = std::strtol(args[i], &end, 10);
        if (end == args[i] || *end != '\0') return false;
        *into[i] = static_cast<int>(v);
    }
    return r.width > 0 && r.height > 0;
}

int Shown(char** args) {
    Rect r;
    if (!ParseRect(args + 2, r)) return 2;
    Picture empty, shot;
    if (!Load(args[0], empty) || !Load(args[1], shot)) return 3;
    double d = MeanDifference(empty, shot, r);
    if (d < 0) return 2;
    return d >= kClearlyChanged ? 0 : 1;
}

int Verify(char** args) {
    Rect home, pour;
    if (!ParseRect(args + 3, home) || !ParseRect(args + 7, pour)) return 2;
    Picture empty, before, after;
    if (!Load(args[0], empty) || !Load(args[1], before) || !Load(args[2], after)) return 3;

    bool ok = true;
    auto check = [&ok](bool passed, const char* what, double value) {
        std::printf("window_check: %s %s (%.1f)\n", passed ? "ok  " : "FAIL", what, value);
        ok = ok && passed;
    };
    ok = Drawn(after) && ok;
    if (!ok) std::printf("window_check: FAIL the frame after the drag is not drawn\n");
    const double gone = MeanDifference(before, after, home);
    const double asEmpty = MeanDifference(empty, after, home);
    const double poured = MeanDifference(before, after, pour);
    if (gone < 0 || asEmpty < 0 || poured < 0) return 2;
    check(gone >= kClearlyChanged, "the ingredient's home changed with the drag", gone);
    check(asEmpty <= kSame, "the ingredient's home shows the empty table", asEmpty);
    check(poured >= kClearlyChanged, "the pour shows over the bowl", poured);
    return ok ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: window_check points CONTENT SCENE OBJECT...\n"
                 "       window_check shown EMPTY SHOT LEFT TOP WIDTH HEIGHT\n"
                 "       window_check verify EMPTY BEFORE AFTER HOME(L T W H) POUR(L T W H)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    if (mode == "points" && argc >= 5) return Points(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    if (mode == "shown" && argc == 8) return Shown(argv + 2);
    if (mode == "verify" && argc == 13) return Verify(argv + 2);
    return Usage();
}
