/*
 * Picks a button's sprite from an on/off state and puts it on the button's image.
 */
#include "audio/MuteIcon.h"

#include "platform/components/Image.h"
#include "platform/core/ContentError.h"

void ShowMuteIcon(platform::SceneObject& button, const std::vector<const platform::Sprite*>& sprites, bool on,
                  const char* arrayName) {
    // Looked up before the image, so a bad index leaves the button unchanged.
    const platform::Sprite* sprite = platform::At(sprites, on ? 0 : 1, arrayName);
    platform::Image* image = button.GetComponent<platform::Image>();
    if (image == nullptr) throw platform::ContentError("missing Image on '" + button.Name() + "'");
    image->sprite = sprite;
}
