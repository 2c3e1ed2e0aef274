// Built-in components: image, rectangle, view group, widgets, camera, audio channel,
// particle emitter and animator.
#include "platform/components/Builtins.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Animator.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

namespace platform {

void RegisterBuiltins(ClassRegistry& classes) {
    classes.Register<Image>();
    classes.Register<UiRect>();
    classes.Register<ViewGroup>();
    classes.Register<Button>();
    classes.Register<Slider>();
    classes.Register<Toggle>();
    classes.Register<PointerEvents>();
    classes.Register<Text>();
    classes.Register<Camera>();
    classes.Register<AudioChannel>();
    classes.Register<ParticleEmitter>();
    classes.Register<Animator>();
}

// --- Image -----------------------------------------------------------------------------------

void Image::SetDisplayAlpha(float alpha) {
    _displayAlpha = alpha;
    _fadeDuration = 0;
}

void Image::CrossFadeAlpha(float alpha, float duration) {
    if (duration <= 0) {
        SetDisplayAlpha(alpha);
        return;
    }
    _fadeFrom = _displayAlpha;
    _fadeTo = alpha;
    _fadeElapsed = 0;
    _fadeDuration = duration;
    GetEngine().StartImageFade(*this);
}

bool Image::AdvanceFade(float dt) {
    if (_fadeDuration <= 0) return false;
    _fadeElapsed += dt;
    float t = std::min(1.0f, _fadeElapsed / _fadeDuration);
    _displayAlpha = _fadeFrom + (_fadeTo - _fadeFrom) * t;
    if (t >= 1.0f) {
        _fadeDuration = 0;
        return false;
    }
    return true;
}

void Image::SetNativeSize() {
    auto* rect = Object().GetComponent<UiRect>();
    if (rect == nullptr) rect = Object().AddComponent<UiRect>();
    if (sprite != nullptr) rect->size = sprite->size;
}

Vec2 Image::Size() const {
    if (const auto* rect = Object().GetComponent<UiRect>()) return rect->size;
    return sprite ? sprite->size : Vec2{1, 1};
}

// --- ViewGroup -------------------------------------------------------------------------------

namespace {

// The enabled ViewGroup on `o`, or null. Buttons and sliders walk their ancestors with this
// every frame: a compare of class names (sizes first) costs far less than a dynamic_cast of
// every component.
const ViewGroup* GroupOn(const SceneObject& o) {
    static const std::string kName = ClassNameOf(typeid(ViewGroup));
    for (auto& c : o.Components()) {
        const std::string& name = c->Class().name;
        if (name.size() == kName.size() && name == kName)
            return c->Enabled() ? static_cast<const ViewGroup*>(c.get()) : nullptr;
    }
    return nullptr;
}

}  // namespace

float GroupAlpha(const SceneObject& obj) {
    float alpha = 1;
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = GroupOn(*o)) alpha *= g->alpha;
    return alpha;
}

bool GroupBlocksPointer(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = GroupOn(*o); g && !g->blocksPointer) return false;
    return true;
}

bool GroupInteractable(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = GroupOn(*o); g && !g->interactable) return false;
    return true;
}

// --- Widgets ---------------------------------------------------------------------------------

bool Button::IsInteractable() const { return Enabled() && interactable && GroupInteractable(Object()); }

void Button::OnStart() {
    _image = Object().GetComponent<Image>();
    if (auto* image = _image.Get()) _enabledSprite = image->sprite;
    ShowState();
}

void Button::ShowState() {
    if (disabledSprite == nullptr && !hiddenWhileDisabled) return;
    // A disabled component gets no frames; the flag still reads from `interactable`.
    bool on = interactable && GroupInteractable(Object());
    if (disabledSprite != nullptr)
        if (auto* image = _image.Get()) image->sprite = on ? _enabledSprite : disabledSprite;
    if (auto* hidden = hiddenWhileDisabled.Get()) hidden->SetActive(on);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValueWithoutNotify(float value) {
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) value = std::round(value);
    _value = value;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) onValueChanged.Raise(platform::Value(_value));
}

void Slider::SetFromWorldX(float worldX) {
    const auto* rect = Object().GetComponent<UiRect>();
    float width = (rect ? rect->size.x : 1.0f) * Object().LossyScale().x;
    float left = Object().Position().x - (rect ? rect->pivot.x : 0.5f) * width;
    float t = width != 0 ? std::clamp((worldX - left) / width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    if (auto* f = fill.Get())
        if (auto* img = f->GetComponent<Image>()) img->fillAmount = NormalizedValue();
    if (auto* h = handle.Get()) {
        const auto* rect = Object().GetComponent<UiRect>();
        float width = rect ? rect->size.x : 1.0f;
        float left = -(rect ? rect->pivot.x : 0.5f) * width;
        Vec3 local = h->LocalPosition();
        if (h->Parent() == &Object()) h->SetLocalPosition({left + NormalizedValue() * width, local.y, local.z});
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
    bool changed = on != _isOn;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Raise(platform::Value(_isOn));
}

void Toggle::UpdateVisuals() {
    if (auto* g = graphic.Get()) g->SetActive(_isOn);
}

// --- Camera ----------------------------------------------------------------------------------

float Camera::UnitsPerPixel() const { return 2 * orthographicSize / GetEngine().ScreenSize().y; }

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    Vec2 s = GetEngine().ScreenSize();
    float unit = UnitsPerPixel();
    Vec3 c = Object().Position();
    return {c.x + (screen.x - s.x / 2) * unit, c.y + (s.y / 2 - screen.y) * unit, c.z + screen.z};
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    Vec2 s = GetEngine().ScreenSize();
    float unit = UnitsPerPixel();
    Vec3 c = Object().Position();
    return {(world.x - c.x) / unit + s.x / 2, s.y / 2 - (world.y - c.y) / unit, world.z - c.z};
}

Camera* MainCamera(const Engine& engine) {
    if (auto* o = engine.Find("Main Camera"))
        if (auto* cam = o->GetComponent<Camera>()) return cam;
    return engine.FindComponent<Camera>();
}

// --- AudioChannel ----------------------------------------------------------------------------

void AudioChannel::Play() {
    if (clip == nullptr) {
        // Nothing to restart: a clip taken away must not keep counting as playing.
        _playing = false;
        _paused = false;
        _time = 0;
        return;
    }
    _playing = true;
    _paused = false;
    _time = 0;
    ++_playSerial;
}

void AudioChannel::Pause() {
    if (_playing) _paused = true;
}

void AudioChannel::UnPause() { _paused = false; }

void AudioChannel::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
}

void AudioChannel::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) return;
    _oneShots.push_back(OneShot{oneShot, volumeScale, oneShot->length, ++_oneShotSerial});
}

bool AudioChannel::IsPlaying() const { return IsClipPlaying() || !_oneShots.empty(); }

void AudioChannel::OnStart() {
    if (playOnStart) Play();
}

void AudioChannel::OnUpdate() {
    float dt = GetEngine().DeltaTime();
    if (_playing && !_paused && clip != nullptr) {
        _time += dt;
        if (_time >= clip->length) {
            if (loop && clip->length > 0) {
                _time = std::fmod(_time, clip->length);
            } else {
                _playing = false;
                _time = 0;
            }
        }
    }
    for (auto& s : _oneShots) s.remaining -= dt;
    std::erase_if(_oneShots, [](const OneShot& s) { return s.remaining <= 0; });
}

// --- ParticleEmitter -------------------------------------------------------------------------

void ParticleEmitter::Play() {
    _emitting = true;
    _emitTime = 0;
    _carry = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() { _emitting = false; }

void ParticleEmitter::Emit(int count) {
    Random& rng = GetEngine().Rng();
    Vec3 origin = Object().Position();
    for (int i = 0; i < count; ++i) {
        float angle = rng.Range(0.0f, 6.2831853f);
        float s = speed * rng.Range(0.5f, 1.0f);
        _particles.push_back(Particle{origin, {std::cos(angle) * s, std::sin(angle) * s, 0}, 0, lifetime});
    }
    _emitted += std::max(0, count);
}

void ParticleEmitter::OnStart() {
    if (playOnStart) Play();
}

void ParticleEmitter::OnUpdate() {
    float dt = GetEngine().DeltaTime();
    if (_emitting) {
        _emitTime += dt;
        _carry += rate * dt;
        int n = static_cast<int>(_carry);
        _carry -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (_emitTime >= duration) _emitting = false;
    }
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

// --- Animator --------------------------------------------------------------------------------

void Animator::Play(std::string name) {
    for (const AnimationClip* clip : states) {
        if (clip != nullptr && clip->name == name) {
            _clip = clip;
            _current = std::move(name);
            _time = 0;
            Apply();
            return;
        }
    }
    GetEngine().Log().Write("Animator on '" + Object().Name() + "': state '" + name + "' could not be found");
}

bool Animator::Finished() const { return _clip != nullptr && !_clip->loop && _time >= _clip->length; }

void Animator::OnStart() {
    if (!defaultState.empty() && _clip == nullptr) Play(defaultState);
}

void Animator::OnUpdate() {
    if (_clip == nullptr) return;
    _time += GetEngine().DeltaTime();
    Apply();
}

void Animator::Apply() {
    if (_clip == nullptr) return;
    float t = _time;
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
