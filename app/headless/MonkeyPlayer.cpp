#include "headless/MonkeyPlayer.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>

#include "platform/components/Image.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

namespace kitchen {

using platform::SceneObject;
using platform::Vec2;

namespace {

// Chances of each kind of action; the rest are taps.
constexpr double kDragChance = 0.25;
constexpr double kBackChance = 0.03;
constexpr double kPauseChance = 0.07;
constexpr double kStrayTapChance = 0.05;  // a tap anywhere on the screen
// A target with bindings is this many times as likely to be picked as one without.
constexpr double kBoundWeight = 8;

bool HasHandler(const SceneObject& o) {
    return o.GetComponent<platform::PointerEvents>() || o.GetComponent<platform::Button>() ||
           o.GetComponent<platform::Slider>() || o.GetComponent<platform::Toggle>();
}

SceneObject* HandlerOf(SceneObject* o) {
    for (; o != nullptr; o = o->Parent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

template <class F>
void ForEachActive(const SceneObject& o, F&& fn) {
    if (!o.ActiveSelf() || o.IsDestroying()) return;
    fn(const_cast<SceneObject&>(o));
    for (int i = 0; i < o.ChildCount(); ++i) ForEachActive(*o.Child(i), fn);
}

template <class F>
void ForEachActive(const platform::Engine& engine, F&& fn) {
    for (const auto& scene : engine.Director().Loaded())
        for (const auto& root : scene->Roots()) ForEachActive(*root, fn);
    for (const auto& root : engine.Director().Persistent().Roots()) ForEachActive(*root, fn);
}

std::string Describe(const SceneObject* o, Vec2 p) {
    char at[48];
    std::snprintf(at, sizeof at, " (%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return (o != nullptr ? "\"" + o->Name() + "\"" : std::string("nothing")) + at;
}

}  // namespace

long ResidentMemoryKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

MonkeyPlayer::MonkeyPlayer(platform::Engine& engine, Options options)
    : _engine(engine), _options(options), _rng(options.seed), _errors(engine.Log()) {}

std::vector<MonkeyPlayer::Target> MonkeyPlayer::Targets() const {
    std::vector<Target> targets;
    const Vec2 screen = _engine.ScreenSize();
    ForEachActive(_engine, [&](SceneObject& o) {
        if (!HasHandler(o)) return;
        auto p = _engine.ScreenPointOf(o);
        if (!p || p->x < 0 || p->y < 0 || p->x >= screen.x || p->y >= screen.y) return;
        if (HandlerOf(_engine.HitTest(*p)) != &o) return;  // covered, or takes no pointer
        bool bound = false, draggable = false;
        if (auto* b = o.GetComponent<platform::Button>()) {
            bound |= !b->onClick.Bindings().empty();
            // A component that takes the button's clicks itself (a pulsing play button).
            for (const auto& c : o.Components()) bound |= c->Class().hasButtonClick;
        }
        if (auto* s = o.GetComponent<platform::Slider>()) bound |= !s->onValueChanged.Bindings().empty();
        if (auto* t = o.GetComponent<platform::Toggle>()) bound |= !t->onValueChanged.Bindings().empty();
        if (auto* e = o.GetComponent<platform::PointerEvents>()) {
            draggable =
                !e->onBeginDrag.Bindings().empty() || !e->onDrag.Bindings().empty() || !e->onEndDrag.Bindings().empty();
            bound |= draggable || !e->onClick.Bindings().empty() || !e->onPointerDown.Bindings().empty() ||
                     !e->onPointerUp.Bindings().empty();
        }
        targets.push_back({&o, *p, bound, draggable});
    });
    return targets;
}

const MonkeyPlayer::Target& MonkeyPlayer::Pick(const std::vector<Target>& targets) {
    std::vector<double> weights;
    for (const auto& t : targets) weights.push_back(t.bound ? kBoundWeight : 1);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    return targets[pick(_rng)];
}

Vec2 MonkeyPlayer::RandomPoint() {
    Vec2 s = _engine.ScreenSize();
    return {static_cast<float>(Uniform() * s.x), static_cast<float>(Uniform() * s.y)};
}

void MonkeyPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        _engine.Step(_options.frameTime);
        _result.scenes.insert(_engine.ActiveScene().Name());
    }
}

void MonkeyPlayer::Note(const std::string& action) {
    ++_result.actions;
    if (_options.trace == nullptr) return;
    char time[32];
    std::snprintf(time, sizeof time, "monkey %.2f s: ", _engine.Time());
    *_options.trace << time << action << '\n';
}

void MonkeyPlayer::Tap(const Target& t) {
    Note("tap " + Describe(t.object, t.point));
    _engine.PointerDown(t.point);
    Frames(1);
    _engine.PointerUp(t.point);
    Frames(1);
}

void MonkeyPlayer::Drag(const Target& t) {
    // Onto something visible (a bowl, another item) or anywhere, in 4 to 20 frames.
    std::vector<Vec2> spots;
    ForEachActive(_engine, [&](SceneObject& o) {
        if (const auto* image = o.GetComponent<platform::Image>(); image != nullptr && image->Enabled())
            if (auto p = _engine.ScreenPointOf(o)) spots.push_back(*p);
    });
    Vec2 to = !spots.empty() && Uniform() < 0.7
                  ? spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(_rng)]
                  : RandomPoint();
    int steps = std::uniform_int_distribution<int>(4, 20)(_rng);
    char where[48];
    std::snprintf(where, sizeof where, " to (%.0f, %.0f) in %d frames", static_cast<double>(to.x),
                  static_cast<double>(to.y), steps);
    Note("drag " + Describe(t.object, t.point) + where);
    _engine.PointerDown(t.point);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        _engine.PointerMove({t.point.x + (to.x - t.point.x) * f, t.point.y + (to.y - t.point.y) * f});
        Frames(1);
    }
    _engine.PointerUp(to);
    Frames(1);
}

MonkeyPlayer::Result MonkeyPlayer::Run() {
    if (_options.trace != nullptr) *_options.trace << "monkey: seed " << _options.seed << '\n';
    if (_engine.FrameCount() == 0) Frames(1);
    const double start = _engine.Time();
    const double end = start + _options.seconds;
    bool firstMinuteMeasured = false;
    while (_engine.Time() < end) {
        if (!firstMinuteMeasured && _engine.Time() - start >= 60) {
            _result.memoryAfterFirstMinuteKb = ResidentMemoryKb();
            firstMinuteMeasured = true;
        }
        double roll = Uniform();
        std::vector<Target> targets = Targets();
        if (roll < kBackChance) {
            Note("back");
            _engine.PressBack();
            Frames(1);
        } else if (roll < kBackChance + kPauseChance || targets.empty()) {
            int frames = std::uniform_int_distribution<int>(6, 120)(_rng);
            Note("wait " + std::to_string(frames) + " frames");
            Frames(frames);
        } else if (roll < kBackChance + kPauseChance + kStrayTapChance) {
            Vec2 p = RandomPoint();
            Tap({HandlerOf(_engine.HitTest(p)), p, false, false});
        } else {
            const Target& t = Pick(targets);
            if (Uniform() < (t.draggable ? 0.8 : kDragChance))
                Drag(t);
            else
                Tap(t);
        }
        // A short look at the result, as a child would.
        Frames(std::uniform_int_distribution<int>(1, 30)(_rng));
        _result.contentError = _errors.Next([](const std::string&) { return false; });
        if (!_result.contentError.empty()) break;
    }
    _result.memoryAtEndKb = ResidentMemoryKb();
    if (_options.trace != nullptr) {
        *_options.trace << "monkey: " << _result.actions << " actions in " << _options.seconds << " s (seed "
                        << _options.seed << "); scenes:";
        for (const auto& s : _result.scenes) *_options.trace << ' ' << s;
        *_options.trace << "; memory after the first minute " << _result.memoryAfterFirstMinuteKb << " KB, at the end "
                        << _result.memoryAtEndKb << " KB\n";
    }
    return _result;
}

}  // namespace kitchen
