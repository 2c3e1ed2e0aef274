// ExtensionMethods: the hint hand, fades, and the move, scale and number tweens.
#include <cmath>

#include "helpers/ExtensionChecks.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/HintPath.h"
#include "helpers/HintReturn.h"
#include "platform/components/Image.h"
#include "platform/engine/Engine.h"

using extension_checks::Need;
using extension_checks::NeedAt;
using extension_checks::NeedComponent;
using platform::Ease;
using platform::LoopKind;
using platform::SceneObject;
using platform::TweenCallback;
using platform::Vec3;

namespace {

constexpr float kResetGlideSeconds = 0.3f;

// A completion call on the script object; checked before any tween starts.
TweenCallback Completion(ObjectArg scriptRef, const std::string& method, platform::Value arg, const char* op) {
    // Need throws when the script object is missing, so a caller that builds its callback first
    // has changed nothing by then. The method name itself is not checked here.
    return TweenCallback{&Need(scriptRef, op, "ScriptRef"), method, std::move(arg)};
}

// Activates obj, puts it where startPosObj is, then moves it to endPosObj's position now.
void MoveBetween(const char* op, ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time, LoopKind loop,
                 const TweenCallback* onComplete) {
    // Activation comes before the two position checks, so a missing startPosObj or endPosObj
    // throws with obj already active, and in the second case already moved.
    SceneObject& o = Need(obj, op, "obj");
    o.SetActive(true);
    o.SetPosition(Need(startPosObj, op, "startPosObj").Position());
    // The end is read once, after the jump to the start. A target that moves later is not
    // followed, and if endPosObj is obj itself the end equals the start and the move covers no
    // distance.
    Vec3 end = Need(endPosObj, op, "endPosObj").Position();
    o.GetEngine().Tweens().Move(o, end, time, Ease::Linear, loop, onComplete);
}

// Unlike MoveBetween, this leaves the active flag alone. A null onComplete means that no
// completion call is passed on.
void ScaleTween(const char* op, ObjectArg obj, Vec3 to, float time, const TweenCallback* onComplete) {
    SceneObject& o = Need(obj, op, "obj");
    o.GetEngine().Tweens().Scale(o, to, time, Ease::Linear, LoopKind::None, onComplete);
}

}  // namespace

// --- Hint hand and fades -------------------------------------------------------------------------

namespace {

// A hand without a HintPath is left as it is. The component is looked up on each call because
// FollowPath adds it only when a hand first needs one.
void StopPath(SceneObject& hand) {
    if (auto* path = hand.GetComponent<HintPath>()) path->Stop();
}

// The hand on a path of its own (the move tweens it had stop); each leg takes its share of
// `time` by length.
void FollowPath(SceneObject& hand, std::vector<Vec3> points, const std::vector<float>& legSeconds) {
    // The old tweens must end first, or a move tween still running on the hand would set its
    // position alongside the path.
    hand.GetEngine().Tweens().StopAll(hand);
    hand.SetActive(true);
    auto* path = hand.GetComponent<HintPath>();
    // The component is reused on later calls, so a hand does not collect several paths.
    if (path == nullptr) path = hand.AddComponent<HintPath>();
    path->Follow(std::move(points), legSeconds);
}

// Returns one duration per leg, one fewer than the points. With points (0,0), (3,4), (3,14) and
// time 3, the lengths are 5 and 10, the total is 15, and the legs last 1 s and 2 s.
std::vector<float> LegsByLength(const std::vector<Vec3>& points, float time) {
    float total = 0;
    std::vector<float> legs;
    // Written as i + 1 < size so that an empty list gives no legs instead of wrapping the unsigned
    // size below zero.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // Depth is left out: legs are measured in x and y only, so a difference in z adds no time.
        const Vec3 d{points[i + 1].x - points[i].x, points[i + 1].y - points[i].y, 0};
        legs.push_back(std::sqrt(d.x * d.x + d.y * d.y));
        total += legs.back();
    }
    // When the points coincide the total is 0 and the shares cannot be divided by it, so time is
    // split evenly: three equal points over 2 s give two legs of 1 s.
    for (float& leg : legs) leg = total > 0 ? leg / total * time : time / static_cast<float>(legs.size());
    return legs;
}

}  // namespace

void ExtensionMethods::arrowhandAnim(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time) {
    SceneObject& hand = Need(obj, "arrowhandAnim", "obj");
    // A path left from an earlier hint would compete with the straight tween, which does not go
    // through FollowPath and its restart of the path.
    StopPath(hand);
    std::vector<Vec3> arc;
    // With a missing start or end the arc is skipped, so that MoveBetween raises the ContentError
    // naming the missing object.
    if (HintReturn::ArcsOverItems() && startPosObj.Get() != nullptr && endPosObj.Get() != nullptr)
        arc = HintPath::ArcPoints(hand, *startPosObj.Get(), *endPosObj.Get());
    if (!arc.empty()) {
        // The durations are computed before arc is moved into FollowPath, which leaves it unusable
        // here.
        const std::vector<float> legs = LegsByLength(arc, time);
        FollowPath(hand, std::move(arc), legs);
    } else {
        MoveBetween("arrowhandAnim", hand, startPosObj, endPosObj, time, LoopKind::Restart, nullptr);
    }
    // Both pointers are non-null here: the arc branch tested them, and MoveBetween throws on a
    // missing one. The sweep is noted as Straight for an arc too.
    HintReturn::NoteHint(hand, *startPosObj.Get(), *endPosObj.Get(), time, HintReturn::Sweep::Straight);
}

void ExtensionMethods::rubHandAnim(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time) {
    SceneObject& hand = Need(obj, "rubHandAnim", "obj");
    SceneObject& from = Need(startPosObj, "rubHandAnim", "startPosObj");
    SceneObject& to = Need(endPosObj, "rubHandAnim", "endPosObj");
    // The leg count is points.size() - 1, so the code relies on RubPoints giving at least two
    // points. With four points and time 1, the legs last 1, 0.5 and 0.5 s.
    std::vector<Vec3> points = HintPath::RubPoints(from, to);
    // The way onto the target in `time`, each stroke across it in half of that.
    std::vector<float> legs(points.size() - 1, time / 2);
    legs.front() = time;
    FollowPath(hand, std::move(points), legs);
    HintReturn::NoteHint(hand, from, to, time, HintReturn::Sweep::Rub);
}

void ExtensionMethods::HideHand(ObjectArg obj) {
    SceneObject& o = Need(obj, "HideHand", "obj");
    // Tweens and the HintPath are separate movers, so each needs its own stop; stopping the tweens
    // alone would leave an arc or rub path running.
    o.GetEngine().Tweens().StopAll(o);
    StopPath(o);
    o.SetActive(false);
    HintReturn::NoteHidden(o);
}

void ExtensionMethods::FadeTo(ObjectArg obj, float startVal, float endVal, float time) {
    SceneObject& o = Need(obj, "FadeTo", "obj");
    o.SetActive(true);
    auto& image = NeedComponent<platform::Image>(o, "FadeTo");
    // CrossFadeAlpha is given only the end value, so the starting alpha has to be set on the image
    // beforehand.
    image.SetDisplayAlpha(startVal);
    image.CrossFadeAlpha(endVal, time);
}

void ExtensionMethods::FadeTo(const ObjectArray& obj, float startVal, float endVal, float time) {
    // Each slot is checked just before its own fade. If slot 2 is missing, slots 0 and 1 are
    // already fading when the error is thrown. An empty array does nothing.
    for (size_t i = 0; i < obj.size(); ++i) FadeTo(NeedAt(obj, i, "FadeTo"), startVal, endVal, time);
}

// --- Scale tweens --------------------------------------------------------------------------------

void ExtensionMethods::scaleTo(ObjectArg obj, float x, float y, float z, float time) {
    ScaleTween("scaleTo", obj, {x, y, z}, time, nullptr);
}

void ExtensionMethods::scaleTo(ObjectArg obj, float x, float y, float z, float time, ObjectArg ScriptRef,
                               const std::string& onComplete) {
    // Checked ahead of Completion so that when both objects are missing, the error names obj
    // rather than ScriptRef.
    Need(obj, "scaleTo", "obj");
    TweenCallback done = Completion(ScriptRef, onComplete, {}, "scaleTo");
    ScaleTween("scaleTo", obj, {x, y, z}, time, &done);
}

void ExtensionMethods::scaleTo(ObjectArg obj, float x, float y, float z, float time, ObjectArg ScriptRef,
                               const std::string& onComplete, int paramInt) {
    Need(obj, "scaleTo", "obj");
    // paramInt travels in the callback as its argument, where the form without it passes an empty
    // value.
    TweenCallback done = Completion(ScriptRef, onComplete, paramInt, "scaleTo");
    ScaleTween("scaleTo", obj, {x, y, z}, time, &done);
}

void ExtensionMethods::scaleToLoop(ObjectArg obj, float x, float y, float z, float time) {
    SceneObject& o = Need(obj, "scaleToLoop", "obj");
    // The loop has no completion callback and does not end by itself; HideHand on the same object
    // stops it, along with that object's other tweens.
    o.GetEngine().Tweens().Scale(o, {x, y, z}, time, Ease::Linear, LoopKind::PingPong);
}

void ExtensionMethods::popUp(ObjectArg obj, float StartScale, float endScale, float time) {
    SceneObject& o = Need(obj, "popUp", "obj");
    // Scale receives only the target, so the start size must be on the object before the tween
    // begins.
    o.SetLocalScale({StartScale, StartScale, StartScale});
    o.GetEngine().Tweens().Scale(o, {endScale, endScale, endScale}, time, Ease::Spring);
}

// --- Move tweens ---------------------------------------------------------------------------------

void ExtensionMethods::moveTo(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time) {
    MoveBetween("moveTo", obj, startPosObj, endPosObj, time, LoopKind::None, nullptr);
}

void ExtensionMethods::moveTo(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time,
                              ObjectArg ScriptRef, const std::string& onComplete) {
    Need(obj, "moveTo", "obj");
    // Building the callback before MoveBetween means a missing ScriptRef throws while obj is still
    // inactive or in its old place.
    TweenCallback done = Completion(ScriptRef, onComplete, {}, "moveTo");
    MoveBetween("moveTo", obj, startPosObj, endPosObj, time, LoopKind::None, &done);
}

void ExtensionMethods::moveTo(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time,
                              ObjectArg ScriptRef, const std::string& onComplete, int paramInt) {
    Need(obj, "moveTo", "obj");
    TweenCallback done = Completion(ScriptRef, onComplete, paramInt, "moveTo");
    MoveBetween("moveTo", obj, startPosObj, endPosObj, time, LoopKind::None, &done);
}

void ExtensionMethods::moveTo(ObjectArg obj, ObjectArg startPosObj, Vec3 Position, float time) {
    SceneObject& o = Need(obj, "moveTo", "obj");
    // The start object is resolved before SetPosition runs, so a missing one leaves obj where it
    // was.
    o.SetPosition(Need(startPosObj, "moveTo", "startPosObj").Position());
    o.GetEngine().Tweens().Move(o, Position, time);
}

void ExtensionMethods::resetObjPos(ObjectArg obj, Vec3 Position, bool) {
    // Passing obj as its own start makes the jump a move to its present position, so the glide
    // begins where it stands. An inactive object is not activated.
    moveTo(obj, obj, Position, kResetGlideSeconds);
}

// --- Number tweens -------------------------------------------------------------------------------

void ExtensionMethods::ValueUpdate(ObjectArg obj, float fromValue, float toValue, float time, ObjectArg ScriptRef,
                                   const std::string& onUpdate) {
    // The tween belongs to obj while the calls go to ScriptRef, so stopping obj's tweens also ends
    // the updates to the script.
    SceneObject& owner = Need(obj, "ValueUpdate", "obj");
    TweenCallback update{&Need(ScriptRef, "ValueUpdate", "ScriptRef"), onUpdate, {}};
    owner.GetEngine().Tweens().Number(owner, fromValue, toValue, time, &update);
}

void ExtensionMethods::ValueUpdate(ObjectArg obj, float fromValue, float toValue, float time, ObjectArg ScriptRef,
                                   const std::string& onUpdate, const std::string& onComplete) {
    SceneObject& owner = Need(obj, "ValueUpdate", "obj");
    // Both callbacks share one target, so it is resolved once, and a missing script throws before
    // the tween exists.
    SceneObject& script = Need(ScriptRef, "ValueUpdate", "ScriptRef");
    TweenCallback update{&script, onUpdate, {}};
    TweenCallback done{&script, onComplete, {}};
    owner.GetEngine().Tweens().Number(owner, fromValue, toValue, time, &update, &done);
}
