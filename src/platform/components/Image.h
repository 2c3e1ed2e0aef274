// Image: draws a sprite (or a plain colour) at the object's rectangle. Visible alpha is
// colour alpha x display alpha x the alpha of every ViewGroup above it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace platform {

class Image : public Component {
public:
    static void Bind(ClassBuilder<Image>& b);

    const Sprite* sprite = nullptr;
    Color color;
    float fillAmount = 1;       // 0..1, drawn from the left
    bool raycastTarget = true;  // takes pointer presses (which then reach the nearest handler)

    float DisplayAlpha() const { return _displayAlpha; }
    // Sets the display alpha at once and ends a running cross-fade.
    void SetDisplayAlpha(float alpha);
    // Cross-fades the display alpha from its current value to `alpha` over `duration` seconds
    // of real time; duration 0 sets it at once.
    void CrossFadeAlpha(float alpha, float duration);
    bool IsFading() const { return _fadeDuration > 0; }
    // Rectangle size := sprite size (needs a UiRect; adds one when missing).
    void SetNativeSize();
    // Size drawn and hit: the UiRect size if there is one, else the sprite size.
    Vec2 Size() const;

    // Engine: advances the cross-fade; false once it is over.
    bool AdvanceFade(float dt);

private:
    float _displayAlpha = 1;
    float _fadeFrom = 1, _fadeTo = 1, _fadeElapsed = 0, _fadeDuration = 0;
};

}  // namespace platform
