/*
 * Carries out a parsed script one step at a time. Run hands each step to the code for its kind,
 * and a non-empty reason coming back ends the run as a failure. Actions turn object names into
 * screen points through PointOf, which gives either a point or the reason there is none, and then
 * send pointer events to the engine. The player lets time pass only through Frames, and a frame
 * follows every pointer event before the next one is sent. In strict runs the error watch is also
 * asked after each successful step, so an action can work and still fail the script.
 */
#include "headless/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <type_traits>
#include <variant>

#include "headless/GameStart.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/Animator.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"

namespace kitchen {

using platform::Engine;
using platform::SceneObject;
using platform::Vec2;

namespace {

std::string Describe(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

// Compares the stored entry under `key` with `expected` as the entry's own type: "1" matches
// the int 1 and the float 1.0, a string only the same characters.
std::string CheckPref(const platform::PrefStore& prefs, const std::string& key, const std::string& expected) {
    auto it = prefs.All().find(key);
    if (it == prefs.All().end()) return "no preference \"" + key + "\"";
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            std::string shown;
            bool same = false;
            if constexpr (std::is_same_v<T, std::string>) {
                shown = "\"" + v + "\"";
                same = v == expected;
            } else {
                std::ostringstream out;
                out << v;
                shown = out.str();
                char* end = nullptr;
                double want = std::strtod(expected.c_str(), &end);
                // The whole text has to be a number: "1x" stops the parse at the x and fails.
                // Empty text needs its own test, because strtod gives 0 for it and leaves `end` at
                // the terminator, which would match a stored 0.
                same = !expected.empty() && *end == '\0' && static_cast<double>(v) == want;
            }
            return same ? "" : "\"" + key + "\" holds " + shown;
        },
        it->second);
}

// True when `hit` is `obj` itself or lies anywhere below it. A null on either side gives false, so
// a press that hits nothing counts as outside.
bool IsInside(const SceneObject* hit, const SceneObject* obj) {
    for (const SceneObject* o = hit; o != nullptr; o = o->Parent())
        if (o == obj) return true;
    return false;
}

}  // namespace

// A plain name gets two searches, so a step can tell an inactive object from a missing one and say
// so in its message.
SceneObject* ScriptPlayer::FindObject(const Engine& engine, std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) {
        if (SceneObject* o = engine.Find(nameOrPath)) return o;
        return engine.FindIncludingInactive(nameOrPath);
    }
    return engine.Director().FindPath(nameOrPath);
}

// With a `frames` callback set, stepping is left entirely to it and the engine is not stepped here
// as well. A count of 0 steps nothing in the loop below.
void ScriptPlayer::Frames(int n) {
    if (_options.frames) {
        _options.frames(n, _options.frameTime);
        return;
    }
    for (int i = 0; i < n; ++i) _engine.Step(_options.frameTime);
}

// The line is flushed at once, so the trace is complete up to the current action even if the
// process dies in it.
void ScriptPlayer::Note(const std::string& line) {
    if (_options.trace) *_options.trace << line << std::endl;
}

// Looks the name up anew on each call, so the answer holds for this moment only; callers use the
// point straight away.
std::string ScriptPlayer::PointOf(const std::string& name, const char* role, Vec2& point) {
    SceneObject* obj = FindObject(_engine, name);
    if (obj == nullptr) return std::string("no object \"") + name + "\"" + role;
    return PointOf(*obj, name, role, point);
}

// `role` does two jobs: it is the text added to an error message, and being empty it marks the
// point as one to be pressed, which turns on the hit test below. `point` is written only once all
// the checks have passed.
std::string ScriptPlayer::PointOf(const SceneObject& target, const std::string& name, const char* role, Vec2& point) {
    const SceneObject* obj = &target;
    if (!obj->ActiveInHierarchy()) return "\"" + name + "\" is inactive" + role;
    auto p = _engine.ScreenPointOf(*obj);
    if (!p) return "\"" + name + "\" has no place on the screen" + role;
    Vec2 screen = _engine.ScreenSize();
    // The edges count as on the screen: with a width of 800, x = 800 passes and x = 801 fails.
    if (p->x < 0 || p->y < 0 || p->x > screen.x || p->y > screen.y)
        return "\"" + name + "\" is off the screen at " + Describe(*p) + role;
    point = *p;
    // Another object on top takes the press; the action still happens, as it would for a player.
    // Only presses are noted: a drop target (a bowl, an oven) is found by the dragged item's
    // position, not pressed, so what lies under the pointer there says nothing.
    if (role[0] != '\0') return {};
    SceneObject* hit = _engine.HitTest(point);
    // Checked in both directions, so hitting a label inside a button, or the panel that holds the
    // named object, is not noted as a miss.
    if (!IsInside(hit, obj) && !IsInside(obj, hit))
        Note("  (the pointer at " + Describe(point) + " lands on " + (hit ? "\"" + hit->Name() + "\"" : "nothing") +
             ", not \"" + name + "\")");
    return {};
}

// The frame in between lets the engine step once with the pointer down, and the last one lets it
// act on the release, so a click takes two frames.
void ScriptPlayer::Click(Vec2 at) {
    _engine.PointerDown(at);
    Frames(1);
    _engine.PointerUp(at);
    Frames(1);
}

std::string ScriptPlayer::Tap(const ScriptStep& step) {
    Vec2 p;
    if (auto why = PointOf(step.args[0], "", p); !why.empty()) return why;
    Click(p);
    return {};
}

// Answers question after question until the gate closes. The factors and the answer are read
// afresh in every round, since the question may differ from the last one.
std::string ScriptPlayer::AnswerGate() {
    ParentalGate* gate = ParentalGate::Instance.Get().Get();
    if (gate == nullptr) return "no parental gate in this run";
    if (!gate->IsOpen()) return "the parental gate is not open";
    const platform::DebugLog& log = _engine.Log();
    // Taken before any answer, so that at the end a gate that passed can be told from one that
    // merely closed.
    const int passedBefore = log.Count("Parental gate passed");
    // Two answers to spare over what a pass needs; a gate still open after them fails the step.
    const int most = std::max(1, gate->questionsToPass) + 2;
    for (int answered = 0; answered < most && gate->IsOpen(); ++answered) {
        const std::string asked = std::to_string(gate->FactorA()) + " x " + std::to_string(gate->FactorB());
        const std::string answer = std::to_string(gate->Answer());
        Note("  (the gate asks " + asked + ": typing " + answer + " and holding the tick)");
        for (char c : answer) {
            // Each click runs frames, in which the gate may close; the remaining digits must then
            // not be pressed on whatever lies behind it.
            if (!gate->IsOpen()) break;
            const auto digit = static_cast<size_t>(c - '0');
            // The digit is the index into `keys`. A character that is no digit fails here too: '-'
            // gives -3, which becomes a huge size_t, past the end of the list.
            const SceneObject* key = digit < gate->keys.size() ? gate->keys[digit].Get() : nullptr;
            if (key == nullptr) return "the parental gate asks " + asked + " but has no key " + std::string(1, c);
            Vec2 p;
            if (auto why = PointOf(*key, "key " + std::string(1, c), "", p); !why.empty()) return why;
            Click(p);
        }
        if (!gate->IsOpen()) break;
        const SceneObject* tick = gate->holdButton.Get();
        if (tick == nullptr) return "the parental gate has no tick to hold";
        Vec2 p;
        if (auto why = PointOf(*tick, "the tick", "", p); !why.empty()) return why;
        _engine.PointerDown(p);
        // Rounded up, with two frames to spare, so the hold is not cut short: 1.1 s at 0.25 s a
        // frame is 4.4, so 5 + 2 = 7 frames.
        Frames(static_cast<int>(std::ceil(gate->holdSeconds / _options.frameTime)) + 2);
        _engine.PointerUp(p);
        Frames(1);
    }
    if (gate->IsOpen()) return "the parental gate did not pass within " + std::to_string(most) + " answers";
    if (log.Count("Parental gate passed") == passedBefore) return "the parental gate closed without passing";
    return {};
}

// Starts at i = 1 because the pointer is already at `from`. From x = 0 to x = 100 in 4 frames it
// visits 25, 50, 75 and 100. `frames` must be at least 1 for the pointer to reach `to`.
void ScriptPlayer::MovePointer(Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        _engine.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frames(1);
    }
}

std::string ScriptPlayer::Drag(const ScriptStep& step) {
    // args: from, to; or from, via, to. The via point is looked up when the pointer gets there
    // (what it is may change while the drag is under way).
    bool via = step.args.size() == 3;
    Vec2 from, to, mid;
    if (auto why = PointOf(step.args[0], "", from); !why.empty()) return why;
    // Without a via point the target is checked before the press, so a missing target fails with
    // the pointer still up.
    if (!via)
        if (auto why = PointOf(step.args[1], " (the drag target)", to); !why.empty()) return why;
    // The step's own count wins over the option, and the result is at least 1. It applies to each
    // leg: with 10, a drag through a via point moves for 20 frames.
    int n = std::max(1, step.dragSteps > 0 ? step.dragSteps : _options.dragFrames);
    _engine.PointerDown(from);
    Frames(1);
    // Tracks where the pointer is now: the start of the next leg, and the place to let go if the
    // drag has to be given up.
    Vec2 at = from;
    if (via) {
        // From here on the pointer is down, so a failure has to leave through Release and not by a
        // plain return.
        if (auto why = PointOf(step.args[1], " (the point the drag passes)", mid); !why.empty())
            return Release(at, why);
        MovePointer(at, mid, n);
        at = mid;
        if (auto why = PointOf(step.args[2], " (the drag target)", to); !why.empty()) return Release(at, why);
    }
    MovePointer(at, to, n);
    _engine.PointerUp(to);
    Frames(1);
    return {};
}

// Hands `why` back unchanged, so the caller can return the result directly as its own failure.
std::string ScriptPlayer::Release(Vec2 at, std::string why) {
    // A drag that cannot go on still lets go, so the next action starts with the pointer up.
    _engine.PointerUp(at);
    Frames(1);
    return why;
}

std::string ScriptPlayer::Hold(const ScriptStep& step) {
    Vec2 p;
    if (auto why = PointOf(step.args[0], "", p); !why.empty()) return why;
    _engine.PointerDown(p);
    // Rounded to the nearest frame but never below one: at 0.25 s a frame, 0.5 s holds for 2
    // frames, and 0.1 s rounds to 0 and is raised to 1.
    Frames(std::max(1, static_cast<int>(std::lround(step.seconds / _options.frameTime))));
    _engine.PointerUp(p);
    Frames(1);
    return {};
}

std::string ScriptPlayer::Expect(const ScriptStep& step) {
    const std::string& arg = step.args[0];
    // Run again after every frame of the wait. It looks the object up each time, so one that
    // appears or is replaced during the wait is still found.
    auto check = [&]() -> std::string {
        switch (step.kind) {
            case ScriptStep::Kind::ExpectLog:
                return _engine.Log().ContainsFragment(arg) ? "" : "no log line contains \"" + arg + "\"";
            case ScriptStep::Kind::ExpectPref:
                return CheckPref(_engine.Prefs(), arg, step.args[1]);
            case ScriptStep::Kind::ExpectText: {
                SceneObject* o = FindObject(_engine, arg);
                if (o == nullptr) return "no object \"" + arg + "\"";
                auto* text = o->GetComponent<platform::Text>();
                if (text == nullptr) return "\"" + arg + "\" has no Text";
                return text->text == step.args[1] ? "" : "\"" + arg + "\" shows \"" + text->text + "\"";
            }
            case ScriptStep::Kind::ExpectState: {
                SceneObject* o = FindObject(_engine, arg);
                if (o == nullptr) return "no object \"" + arg + "\"";
                auto* animator = o->GetComponent<platform::Animator>();
                if (animator == nullptr) return "\"" + arg + "\" has no Animator";
                const std::string& now = animator->CurrentState();
                return now == step.args[1] ? "" : "\"" + arg + "\" plays \"" + now + "\"";
            }
            case ScriptStep::Kind::ExpectScene: {
                const std::string& now = _engine.ActiveScene().Name();
                return now == arg ? "" : "the active scene is \"" + now + "\"";
            }
            case ScriptStep::Kind::ExpectActive: {
                SceneObject* o = FindObject(_engine, arg);
                if (o == nullptr) return "no object \"" + arg + "\"";
                return o->ActiveInHierarchy() ? "" : "\"" + arg + "\" is inactive";
            }
            // Run sends only expectation kinds here, which leaves ExpectInactive for this case.
            // The object must exist: a missing one is a failure and does not count as inactive.
            default: {
                SceneObject* o = FindObject(_engine, arg);
                if (o == nullptr) return "no object \"" + arg + "\"";
                return o->ActiveInHierarchy() ? "\"" + arg + "\" is active" : "";
            }
        }
    };
    std::string why = check();
    // The small margin keeps float error from adding a frame: a quotient of 4.00001 still gives 4.
    // With 0 seconds the result is 0 frames, so the expectation is checked just once.
    int frames = static_cast<int>(std::ceil(step.seconds / _options.frameTime - 1e-4f));
    // The first check came before any frame, so an expectation that already holds costs no time,
    // and the wait ends at the first frame in which it does.
    for (int i = 0; i < frames && !why.empty(); ++i) {
        Frames(1);
        why = check();
    }
    if (!why.empty() && step.seconds > 0) {
        char within[32];
        std::snprintf(within, sizeof within, "%g", static_cast<double>(step.seconds));
        why += std::string(" (waited ") + within + " s)";
    }
    return why;
}

std::string ScriptPlayer::Screenshot(const ScriptStep& step) {
    std::filesystem::path file(step.args[0]);
    // An absolute path is kept as it is; only a relative one goes under the configured folder.
    if (file.is_relative() && !_options.screenshotDir.empty())
        file = std::filesystem::path(_options.screenshotDir) / file;
    if (!_options.screenshot) {
        Note("  (screenshot " + file.string() + " skipped: no renderer)");
        return {};
    }
    std::string error;
    if (!_options.screenshot(_engine, file.string(), error)) return "cannot save " + file.string() + ": " + error;
    // Recorded only after a successful save, so the list has no skipped or failed files.
    _screenshots.push_back(file.string());
    Note("  saved " + file.string());
    return {};
}

// Outcomes keep the configured network delay and watch time, so scripted ads take as long
// as the others.
void ScriptPlayer::Ads(const ScriptStep& step) {
    platform::AdsSdk& sdk = _engine.Ads();
    const platform::AdsSettings& settings = sdk.Settings();
    const std::string& format = step.args[0];
    const std::string& outcome = step.args[1];
    const platform::AdFormat which = format == "banner"         ? platform::AdFormat::Banner
                                     : format == "interstitial" ? platform::AdFormat::Interstitial
                                                                : platform::AdFormat::Rewarded;
    // "fill" and "fail" script a load, the other words a show. Any word not named here closes
    // early, after half the watch time in whole frames: 45 gives 22. No frame runs in this method.
    if (outcome == "fill")
        sdk.ScriptLoad(which, platform::LoadOutcome::Fill(settings.fillAfterFrames));
    else if (outcome == "fail")
        sdk.ScriptLoad(which, platform::LoadOutcome::Fail("No fill", settings.fillAfterFrames));
    else if (outcome == "watch")
        sdk.ScriptShow(which, platform::ShowOutcome::Watch(settings.reward, settings.watchFrames));
    else
        sdk.ScriptShow(which, platform::ShowOutcome::CloseEarly(settings.watchFrames / 2));
}

// The engine is held by reference and the error watch is built on its log, so the engine must
// outlive the player.
ScriptPlayer::ScriptPlayer(platform::Engine& engine, Options options)
    : _engine(engine), _options(std::move(options)), _errors(engine.Log()) {}

// The lambda tells the watch which lines are expected. It searches all the script's steps, not
// just those already run, so an allow-error on the last line also covers an error logged during
// the first action.
std::string ScriptPlayer::UnexpectedContentError(const Script& script) {
    return _errors.Next([&](const std::string& line) {
        return std::any_of(script.steps.begin(), script.steps.end(), [&](const ScriptStep& s) {
            return (s.kind == ScriptStep::Kind::ExpectLog || s.kind == ScriptStep::Kind::AllowError) &&
                   line.find(s.args[0]) != std::string::npos;
        });
    });
}

ScriptPlayer::Result ScriptPlayer::Run(const Script& script) {
    if (_engine.FrameCount() == 0) Frames(1);
    if (std::string error = _options.strict ? UnexpectedContentError(script) : ""; !error.empty())
        return {false, 0, script.name + ": before the first action: content error logged: " + error};
    for (const auto& step : script.steps) {
        Note("> " + std::to_string(step.line) + ": " + step.source);
        std::string why;
        switch (step.kind) {
            case ScriptStep::Kind::Wait:
                // Rounds to the nearest frame with no minimum, unlike Hold: 0.1 s at 0.25 s a
                // frame waits for none.
                Frames(static_cast<int>(std::lround(step.seconds / _options.frameTime)));
                break;
            case ScriptStep::Kind::Tap:
                why = Tap(step);
                break;
            case ScriptStep::Kind::Drag:
                why = Drag(step);
                break;
            case ScriptStep::Kind::Hold:
                why = Hold(step);
                break;
            case ScriptStep::Kind::AnswerGate:
                why = AnswerGate();
                break;
            case ScriptStep::Kind::Back:
                _engine.PressBack();
                Frames(1);
                break;
            case ScriptStep::Kind::ExpectLog:
            case ScriptStep::Kind::ExpectActive:
            case ScriptStep::Kind::ExpectInactive:
            case ScriptStep::Kind::ExpectPref:
            case ScriptStep::Kind::ExpectText:
            case ScriptStep::Kind::ExpectState:
            case ScriptStep::Kind::ExpectScene:
                why = Expect(step);
                break;
            case ScriptStep::Kind::Open:
                // Checked before loading, so a misspelt scene name becomes a failure of this line.
                // The break leaves only the switch; the test of `why` below ends the run.
                if (_engine.Scenes().IndexOf(step.args[0]) < 0) {
                    why = "no scene \"" + step.args[0] + "\" in the build list";
                    break;
                }
                PlayAsLevelOf(step.args[0]);
                _engine.LoadScene(step.args[0]);
                Frames(1);
                break;
            case ScriptStep::Kind::Screenshot:
                why = Screenshot(step);
                break;
            case ScriptStep::Kind::Ads:
                Ads(step);
                break;
            // Nothing to do when its turn comes: its text has counted since the start, through
            // UnexpectedContentError.
            case ScriptStep::Kind::AllowError:
                break;
            // Ends the run as passed; the steps after it are not played.
            case ScriptStep::Kind::Stop:
                return {};
        }
        // Asked only when the action itself succeeded, so an action's own reason is never replaced
        // by a logged error.
        if (why.empty() && _options.strict)
            if (std::string error = UnexpectedContentError(script); !error.empty())
                why = "content error logged: " + error;
        if (!why.empty())
            return {false, step.line, script.name + ":" + std::to_string(step.line) + ": " + step.source + ": " + why};
    }
    // A default Result has `ok` true, so a script without steps passes too.
    return {};
}

}  // namespace kitchen
