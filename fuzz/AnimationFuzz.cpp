// The animation reader on any text, with the game's sprites: an animation that loads plays
// 8 frames on an object with children and images.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/components/Animator.h"
#include "platform/components/Image.h"
#include "platform/content/ContentLoader.h"
#include "platform/engine/Engine.h"

// Turns the input bytes into a file, since the loader reads from a path, and returns early when
// that file is refused. Otherwise the clips now held by the engine's resources become the states
// of one animator on a three-level object tree, with the first clip as the default state. The
// check for an empty list must come before the builder runs, because the builder calls front() on
// it. Eight steps of 1/8 s play one simulated second.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = kitchen_fuzz::Scratch() / "animation.json";
    std::ofstream(file, std::ios::binary) << kitchen_fuzz::Text(data, size);
    platform::Engine engine;
    platform::ContentLoader loader(engine);
    loader.LoadSprites(kitchen_fuzz::kContent + "/sprites/sprites.json");
    if (!loader.LoadAnimation(file.string())) return 0;
    std::vector<const platform::AnimationClip*> clips;
    for (const auto& [name, clip] : engine.GetResources().Animations()) clips.push_back(clip.get());
    kitchen_fuzz::Check(!clips.empty(), "a loaded animation is kept");
    engine.Scenes().AddBuilder("Play", [&](platform::Scene& scene) {
        auto& root = scene.CreateObject("Root");
        auto& child = scene.CreateObject("Child", &root);
        auto& inner = scene.CreateObject("Inner", &child);
        for (auto* obj : {&root, &child, &inner}) obj->AddComponent<platform::Image>();
        auto* animator = root.AddComponent<platform::Animator>();
        animator->states = clips;
        animator->defaultState = clips.front()->name;
    });
    engine.LoadScene("Play");
    for (int i = 0; i < 8; ++i) engine.Step(1.0f / 8.0f);
    return 0;
}
