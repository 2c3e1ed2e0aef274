#include "platform/components/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Image.h"
#include "platform/core/DebugLog.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

void Animator::Play(std::string name) {
    for (const AnimationClip* clip : states) {
        if (clip != nullptr && clip->name == name) {
            _clip = clip;
            _current = std::move(name);
            _time = 0;
            Apply();
            Host().RequestFrame();
            return;
        }
    }
    Host().Log().Write("Animator on '" + Object().Name() + "': state '" + name + "' could not be found");
}

bool Animator::Finished() const { return _clip != nullptr && !_clip->loop && _time >= _clip->length; }

void Animator::OnStart() {
    // A state chosen by an earlier Play wins over the default.
    if (!defaultState.empty() && _clip == nullptr) Play(defaultState);
}

namespace {

// The clip time, from `t` on, up to which no curve of `clip` changes what it shows: `t` itself
// while one moves, the start of the next key that changes something, at most the clip's end.
float StillUntil(const AnimationClip& clip, float t) {
    float until = clip.length;
    for (const auto& curve : clip.curves) {
        const auto& keys = curve.keys;
        size_t k = 0;
        while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
        for (size_t j = k; j + 1 < keys.size() && keys[j].time < until; ++j) {
            if (curve.track == AnimationClip::Track::Sprite) {
                // Sprites step at the next key.
                if (keys[j + 1].sprite != keys[j].sprite) until = std::min(until, keys[j + 1].time);
            } else if (keys[j + 1].value != keys[j].value) {
                until = std::min(until, std::max(t, keys[j].time));
            }
        }
    }
    return std::max(t, until);
}

}  // namespace

void Animator::OnUpdate() {
    if (_clip == nullptr) return;
    _time += Host().DeltaTime();
    Apply();
    // A front end that sleeps while nothing moves keeps frames coming until the state ends,
    // and sleeps through a stretch of the clip where nothing changes.
    if (!_clip->loop && _time >= _clip->length) return;
    const float t = _clip->loop && _clip->length > 0 ? std::fmod(_time, _clip->length) : _time;
    const float still = StillUntil(*_clip, t) - t;
    if (still > 0)
        Host().RequestFrameAt(Host().Time() + still);
    else
        Host().RequestFrame();
}

void Animator::Apply() {
    if (_clip == nullptr) return;
    float t = _time;
    // With length 2 and _time 5, a looping clip samples at 1 and a non-looping one holds at 2.
    // _time itself is not wrapped.
    if (_clip->length > 0) t = _clip->loop ? std::fmod(_time, _clip->length) : std::min(_time, _clip->length);
    for (const auto& curve : _clip->curves) {
        if (curve.keys.empty()) continue;
        SceneObject* target = curve.path.empty() ? &Object() : Object().FindChild(curve.path);
        if (target == nullptr) continue;
        // Find the keys around t and interpolate linearly (sprites step).
        size_t k = 0;
        while (k + 1 < curve.keys.size() && curve.keys[k + 1].time <= t) ++k;
        const auto& a = curve.keys[k];
        const auto& b = curve.keys[std::min(k + 1, curve.keys.size() - 1)];
        float span = b.time - a.time;
        // Keys at 1 and 3 with t = 1.5 give u = 0.25. Before the first key the clamp holds its
        // value; at the last key a and b are the same, so span is 0 and its value holds.
        float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 0.0f;
        Vec3 v = Lerp(a.value, b.value, u);
        switch (curve.track) {
            case AnimationClip::Track::Position:
                target->SetLocalPosition(v);
                break;
            case AnimationClip::Track::Scale:
                target->SetLocalScale(v);
                break;
            case AnimationClip::Track::RotationZ:
                // The key stores degrees in x: 90 becomes about 1.571 radians.
                target->SetLocalRotation(Quat::FromEuler(0, 0, v.x * 0.0174532924f));
                break;
            case AnimationClip::Track::Alpha:
                if (auto* img = target->GetComponent<Image>()) img->SetDisplayAlpha(v.x);
                break;
            case AnimationClip::Track::Sprite:
                if (auto* img = target->GetComponent<Image>()) img->sprite = a.sprite;
                break;
        }
    }
}

}  // namespace platform

void platform::Animator::Bind(platform::ClassBuilder<Animator>& b) {
    b.Field("states", &Animator::states);
    b.Field("defaultState", &Animator::defaultState);
    b.Method("Play", &Animator::Play);
}
