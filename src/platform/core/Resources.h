// Content resources the scenes refer to by name: sprites, audio clips, animation clips and
// object templates. The front end fills the tables from content/; tests add entries in code.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class SceneObject;

struct Sprite {
    std::string name;
    std::string file;  // path of the image file, empty for a plain colour
    Vec2 size{1, 1};   // size in world units
    Color tint;        // colour drawn when no file is given or it failed to load
};

struct AudioClip {
    std::string name;
    std::string file;
    float length = 1;     // seconds
    bool stream = false;  // long music: streamed from its file by the back ends, not kept decoded
};

// Keyframed animation of one object: tracks of local position, rotation about z, scale,
// display alpha or sprite over time.
struct AnimationClip {
    enum class Track { Position, RotationZ, Scale, Alpha, Sprite };
    struct Key {
        float time = 0;
        Vec3 value;                      // position / scale; x holds rotation or alpha
        const Sprite* sprite = nullptr;  // sprite track
    };
    struct Curve {
        Track track = Track::Position;
        std::string path;  // child path under the animated object; empty: itself
        std::vector<Key> keys;
    };
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Curve> curves;
};

class Resources {
public:
    Sprite& AddSprite(std::string name, Vec2 size, std::string file = {}, Color tint = {});
    AudioClip& AddClip(std::string name, float length, std::string file = {});
    AnimationClip& AddAnimation(std::string name);
    // Object template: the text of a scene-file object (JSON), copied by Engine::Instantiate.
    void AddTemplate(std::string path, std::string json, std::string sourceFile = {});
    // Object template built by code: Instantiate makes a root named after the path's last
    // part ("Singleton/Board" makes "Board") and lets `build` add its components and children;
    // creation hooks run when the whole copy is built. Throws ContentError for a path that is
    // not names joined by '/' (empty, a leading or doubled '/', "." or "..", a backslash).
    using TemplateBuilder = std::function<void(SceneObject& root)>;
    void AddTemplate(std::string path, TemplateBuilder build);
    static bool IsTemplatePath(std::string_view path);

    const Sprite* FindSprite(std::string_view name) const;
    const AudioClip* FindClip(std::string_view name) const;
    const AnimationClip* FindAnimation(std::string_view name) const;
    struct Template {
        std::string json;
        std::string sourceFile;
        TemplateBuilder build = nullptr;  // set for a template built by code
    };
    const Template* FindTemplate(std::string_view path) const;

    const std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() const { return _sprites; }
    const std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips() const { return _clips; }
    const std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>& Animations() const { return _animations; }

private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> _animations;
    std::map<std::string, Template, std::less<>> _templates;
};

}  // namespace platform
