/*
 * Keeps the content tables, each a map from name or path to its entry. Sprites, clips and
 * animations sit behind unique_ptr, so the references handed out stay valid while other names are
 * added; adding the same name again destroys the earlier object. The Find methods return null for
 * an unknown name.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

Sprite& Resources::AddSprite(std::string name, Vec2 size, std::string file, Color tint) {
    auto s = std::make_unique<Sprite>(Sprite{name, std::move(file), size, tint});
    // The sprite took its copy of `name` above, so the string can now be moved into the key.
    auto& slot = _sprites[std::move(name)];
    slot = std::move(s);
    return *slot;
}

AudioClip& Resources::AddClip(std::string name, float length, std::string file) {
    auto c = std::make_unique<AudioClip>(AudioClip{name, std::move(file), length});
    auto& slot = _clips[std::move(name)];
    slot = std::move(c);
    return *slot;
}

AnimationClip& Resources::AddAnimation(std::string name) {
    auto a = std::make_unique<AnimationClip>();
    a->name = name;
    auto& slot = _animations[std::move(name)];
    slot = std::move(a);
    return *slot;
}

void Resources::AddTemplate(std::string path, std::string json, std::string sourceFile) {
    // Leaves `build` null, which marks the entry as JSON text rather than code.
    _templates[std::move(path)] = Template{std::move(json), std::move(sourceFile)};
}

const Sprite* Resources::FindSprite(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second.get();
}

const AudioClip* Resources::FindClip(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second.get();
}

const AnimationClip* Resources::FindAnimation(std::string_view name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

const Resources::Template* Resources::FindTemplate(std::string_view path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : &it->second;
}

}  // namespace platform
