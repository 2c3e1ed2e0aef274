/*
 * Keeps an image's display alpha and its cross-fade, and sizes its rectangle from the sprite.
 * CrossFadeAlpha records both ends of the fade and registers with the host; AdvanceFade then moves
 * the alpha step by step. A positive _fadeDuration is the one mark of a running fade, so zeroing
 * it ends the fade.
 */
#include "platform/components/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/components/UiRect.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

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
    Host().StartImageFade(*this);
}

bool Image::AdvanceFade(float dt) {
    if (_fadeDuration <= 0) return false;
    _fadeElapsed += dt;
    float t = std::min(1.0f, _fadeElapsed / _fadeDuration);
    // Interpolates from the recorded start rather than the last value: fading 1 to 0 over 2 s, 0.5
    // s elapsed gives t = 0.25 and alpha 0.75.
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

}  // namespace platform

void platform::Image::Bind(platform::ClassBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite);
    b.Field("color", &Image::color);
    b.Field("fillAmount", &Image::fillAmount);
    b.Field("raycastTarget", &Image::raycastTarget);
    b.Method("SetNativeSize", &Image::SetNativeSize);
}
