#include "headless/MonkeyPlayer.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "helpers/HintReturn.h"
#include "platform/components/Image.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"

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
// Child-like: how often the child does what it is shown; the rest are mistakes.
constexpr double kChildFollows = 0.75;

bool HasHandler(const SceneObject& o) {
    return o.GetComponent<platform::PointerEvents>() || o.GetComponent<platform::Button>() ||
           o.GetComponent<platform::Slider>() || o.GetComponent<platform::Toggle>();
}

// Climbs from the object to the nearest one, itself included, that has a handler; null when none
// has, or when given null, as after a hit test on empty space.
SceneObject* HandlerOf(SceneObject* o) {
    for (; o != nullptr; o = o->Parent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

template <class F>
void ForEachActive(const SceneObject& o, F&& fn) {
    // Returning here skips the whole subtree, so an active child under an inactive parent is not
    // visited.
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

// The settings strip: its gear and the buttons it slides out ("Strip" in "StripMask").
bool InSettingsStrip(const SceneObject* o) {
    for (; o != nullptr; o = o->Parent())
        if (o->Name() == "SettingsButton" || o->Name() == "Strip" || o->Name() == "StripMask" ||
            o->Name() == "Settings")
            return true;
    return false;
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
    // The first two fields of statm are total and resident size, counted in pages. With 4096-byte
    // pages, 500 resident pages give 500 * 4 = 2000 KB.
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

// Draws one target in proportion to its weight: with one bound target and two unbound ones the
// weights are 8, 1 and 1, so the bound one comes up 80% of the time. The list must not be empty,
// which Run ensures, and the result refers into the caller's list, which has to outlive it.
const MonkeyPlayer::Target& MonkeyPlayer::Pick(const std::vector<Target>& targets) {
    std::vector<double> weights;
    for (const auto& t : targets) weights.push_back(t.bound ? kBoundWeight : 1);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    return targets[pick(_rng)];
}

Vec2 MonkeyPlayer::RandomPoint() {
    Vec2 s = _engine.ScreenSize();
    // Braces evaluate left to right, so x takes the first draw and y the second, which keeps a
    // seed repeatable.
    return {static_cast<float>(Uniform() * s.x), static_cast<float>(Uniform() * s.y)};
}

void MonkeyPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        _engine.Step(_options.frameTime);
        const std::string& scene = _engine.ActiveScene().Name();
        if (scene != _scene) {
            _scene = scene;
            _result.scenes.insert(scene);
            if (_options.trace != nullptr) {
                char time[32];
                std::snprintf(time, sizeof time, "monkey %.2f s: ", _engine.Time());
                *_options.trace << time << "now on " << scene << '\n';
            }
        }
    }
}

void MonkeyPlayer::Note(const std::string& action) {
    // Counts the action even without a trace. Callers note an action before they send its input,
    // so the traced time is when it starts.
    ++_result.actions;
    if (_options.trace == nullptr) return;
    char time[32];
    std::snprintf(time, sizeof time, "monkey %.2f s: ", _engine.Time());
    *_options.trace << time << action << '\n';
}

void MonkeyPlayer::Tap(const Target& t) {
    Note("tap " + Describe(t.object, t.point));
    _engine.PointerDown(t.point);
    // A frame runs between press and release so that the engine steps once with the pointer down.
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
    DragTo(t.point, to, std::uniform_int_distribution<int>(4, 20)(_rng), false, Describe(t.object, t.point));
}

void MonkeyPlayer::DragTo(Vec2 from, Vec2 to, int steps, bool rub, const std::string& what) {
    char where[64];
    std::snprintf(where, sizeof where, " to (%.0f, %.0f) in %d frames%s", static_cast<double>(to.x),
                  static_cast<double>(to.y), steps, rub ? ", rubbing there" : "");
    Note("drag " + what + where);
    _engine.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        _engine.PointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        Frames(1);
    }
    // Rubbing to and fro over the target (spreading, brushing), as a child does with a tool.
    for (int i = 0; rub && i < 12; ++i) {
        _engine.PointerMove({to.x + ((i % 2) != 0 ? 25.0f : -25.0f), to.y + ((i % 4) < 2 ? 10.0f : -10.0f)});
        Frames(2);
    }
    _engine.PointerMove(to);
    Frames(1);
    _engine.PointerUp(to);
    Frames(1);
}

void MonkeyPlayer::Wait(int frames) {
    Note("wait " + std::to_string(frames) + " frames");
    Frames(frames);
}

void MonkeyPlayer::RandomStep(const std::vector<Target>& targets) {
    double roll = Uniform();
    if (roll < kBackChance) {
        Note("back");
        _engine.PressBack();
        Frames(1);
    } else if (roll < kBackChance + kPauseChance || targets.empty()) {
        Wait(std::uniform_int_distribution<int>(6, 120)(_rng));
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
}

void MonkeyPlayer::ChildStep(const std::vector<Target>& targets) {
    // An open parental gate: a child cannot read it and taps the number pad and the tick at
    // random, mostly a wrong answer.
    if (ParentalGate* gate = ParentalGate::Instance.Get().Get(); gate != nullptr && gate->IsOpen()) {
        std::vector<Target> answers;
        std::vector<const SceneObject*> buttons;
        for (const auto& key : gate->keys) buttons.push_back(key.Get());
        buttons.push_back(gate->holdButton.Get());
        for (const SceneObject* button : buttons)
            if (button != nullptr)
                if (auto p = _engine.ScreenPointOf(*button))
                    answers.push_back({HandlerOf(_engine.HitTest(*p)), *p, true, false});
        if (!answers.empty()) {
            Note("at the gate:");
            Tap(answers[std::uniform_int_distribution<size_t>(0, answers.size() - 1)(_rng)]);
            return;
        }
    }
    // The exit panel asks whether to leave: the child stays (leaving would end its game).
    for (const auto& t : targets)
        if (t.object != nullptr && t.object->Name() == "Stay") return Tap(t);
    SceneObject *from = nullptr, *to = nullptr;
    HintReturn* hints = HintReturn::Instance.Get().Get();
    std::optional<Vec2> fromAt, toAt;
    if (hints != nullptr && hints->ShownHint(from, to)) {
        fromAt = _engine.ScreenPointOf(*from);
        toAt = _engine.ScreenPointOf(*to);
    }
    const bool hinted = fromAt && toAt;
    if (Uniform() >= kChildFollows)
        return ChildMistake(targets, hinted ? *fromAt : RandomPoint(), hinted ? *toAt : RandomPoint(), hinted);
    if (hinted) {
        // What the hand shows: a drag from where it starts when something there can be dragged,
        // else a tap where it points.
        SceneObject* under = HandlerOf(_engine.HitTest(*fromAt));
        const auto* events = under != nullptr ? under->GetComponent<platform::PointerEvents>() : nullptr;
        if (events != nullptr && !events->onBeginDrag.Bindings().empty())
            return DragTo(*fromAt, *toAt, std::uniform_int_distribution<int>(10, 25)(_rng), Uniform() < 0.5,
                          "as shown " + Describe(under, *fromAt));
        // Where the hand points takes a tap (an oven door): tap it. Where it points takes
        // none but where it starts is a button (a board's category, its toppings to the dish):
        // tap that. Else the hand is between two moves, so wait for it.
        SceneObject* at = HandlerOf(_engine.HitTest(*toAt));
        const bool atTaps = at != nullptr && at->GetComponent<platform::Button>() != nullptr;
        if (!atTaps && under != nullptr && under->GetComponent<platform::Button>() != nullptr &&
            !InSettingsStrip(under))
            return Tap({under, *fromAt, true, false});
        if (at != nullptr && !InSettingsStrip(at)) return Tap({at, *toAt, true, false});
        return Wait(std::uniform_int_distribution<int>(20, 60)(_rng));
    }
    // The hand is away for a moment (an ingredient pours, a bar fills): wait for it.
    if (hints != nullptr && hints->HintedItem() != nullptr && Uniform() < 0.8)
        return Wait(std::uniform_int_distribution<int>(30, 120)(_rng));
    // No hand: what does something on this screen (the next arrow, a level button, a topping),
    // not the settings strip (a mistake), or a wait for the hand.
    std::vector<Target> bound;
    for (const auto& t : targets)
        if (t.bound && !InSettingsStrip(t.object)) bound.push_back(t);
    if (bound.empty() || Uniform() < 0.15) return Wait(std::uniform_int_distribution<int>(60, 300)(_rng));
    const Target& t = bound[std::uniform_int_distribution<size_t>(0, bound.size() - 1)(_rng)];
    if (!t.draggable) return Tap(t);
    // An item goes where things are put: a drop target of the screen (the scenes name them
    // "Hit": the bowl's, the dish on a decoration board), else anywhere.
    std::vector<Vec2> drops;
    ForEachActive(_engine, [&](SceneObject& o) {
        if (o.Name().find("Hit") != std::string::npos)
            if (auto p = _engine.ScreenPointOf(o)) drops.push_back(*p);
    });
    if (drops.empty()) return Drag(t);
    DragTo(t.point, drops[std::uniform_int_distribution<size_t>(0, drops.size() - 1)(_rng)],
           std::uniform_int_distribution<int>(8, 20)(_rng), false, Describe(t.object, t.point));
}

void MonkeyPlayer::ChildMistake(const std::vector<Target>& targets, Vec2 from, Vec2 to, bool hinted) {
    const int kind = std::uniform_int_distribution<int>(0, 4)(_rng);
    std::vector<Target> draggable;
    for (const auto& t : targets)
        if (t.draggable) draggable.push_back(t);
    if (kind == 0 && !draggable.empty()) {  // the wrong item, where the right one goes
        const Target& t = draggable[std::uniform_int_distribution<size_t>(0, draggable.size() - 1)(_rng)];
        return DragTo(t.point, to, std::uniform_int_distribution<int>(6, 20)(_rng), false,
                      "the wrong item " + Describe(t.object, t.point));
    }
    if (kind == 1 && hinted)  // the right item, dropped short of where it goes
        return DragTo(from, {from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f + 120},
                      std::uniform_int_distribution<int>(6, 20)(_rng), false,
                      "and miss from" + Describe(nullptr, from));
    if (kind == 2) return Wait(std::uniform_int_distribution<int>(240, 900)(_rng));  // looks around
    if (kind == 3) {
        Note("back");
        _engine.PressBack();
        Frames(1);
        return;
    }
    for (const auto& t : targets)  // the gear of the settings strip, or a button in it
        if (InSettingsStrip(t.object) && (t.object->Name() == "SettingsButton" || Uniform() < 0.3)) return Tap(t);
    Wait(std::uniform_int_distribution<int>(30, 120)(_rng));
}

MonkeyPlayer::Result MonkeyPlayer::Run() {
    if (_options.trace != nullptr) {
        *_options.trace << "monkey: seed " << _options.seed << "\nmonkey: build list:";
        for (int i = 0; i < _engine.Scenes().Count(); ++i) *_options.trace << ' ' << _engine.Scenes().At(i)->name;
        *_options.trace << '\n';
    }
    if (_engine.FrameCount() == 0) Frames(1);
    const double start = _engine.Time();
    const double end = start + _options.seconds;
    bool firstMinuteMeasured = false;
    while (_engine.Time() < end) {
        if (!firstMinuteMeasured && _engine.Time() - start >= 60) {
            _result.memoryAfterFirstMinuteKb = ResidentMemoryKb();
            firstMinuteMeasured = true;
        }
        std::vector<Target> targets = Targets();
        if (_options.childLike)
            ChildStep(targets);
        else
            RandomStep(targets);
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
