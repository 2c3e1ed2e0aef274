// Scenes for the sound and settings tests, built in code: the persistent audio manager with
// one child object per channel, and a scene's settings manager with its buttons, toggles,
// sliders and settings strip.
#pragma once

#include <iterator>
#include <stdexcept>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioChannel.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace audio_test {

// Clip lengths in seconds.
constexpr float kMusicLength = 30;
constexpr float kEffectLength = 0.5f;
constexpr float kLoopLength = 2;
constexpr float kShotLength = 1;

// The order must match the slots array in AddAudioManager, which pairs entries by index. Each name
// also becomes the name of a scene object, and tests pass it to AudioFixture::Channel to find that
// object.
inline const char* const kChannelNames[] = {"bgmSrc",      "btnClickSrc",    "settingClickSrc", "revealSrc",
                                            "dropSrc",     "levelFinishSrc", "particleSrc1",    "particleSrc2",
                                            "specialSrc1", "specialSrc2",    "LoopSnd"};

// Clips, sprites and strip animations every test scene refers to.
inline void AddResources(platform::Resources& res) {
    res.AddClip("music0", kMusicLength);
    res.AddClip("music1", kMusicLength);
    for (const char* name : {"click", "settingClick", "reveal", "drop", "levelFinish"})
        res.AddClip(name, kEffectLength);
    res.AddClip("loop0", kLoopLength);
    res.AddClip("loop1", kLoopLength);
    res.AddClip("shot", kShotLength);
    res.AddClip("spark0", kEffectLength);
    res.AddClip("spark1", kEffectLength);
    for (const char* name : {"musicOn", "musicOff", "sfxOn", "sfxOff", "iconOn", "iconOff"})
        res.AddSprite(name, {1, 1});
    // All four get the same length of 0.8 seconds, but AddSettings puts just the first two into
    // the strip's Animator.
    for (const char* name : {"SettingsAnimIn", "SettingsAnimOut", "SettingIn", "SettingOut"})
        res.AddAnimation(name).length = 0.8f;
}

// The lookup goes through the current engine, so AddResources must have run on that engine before
// a scene builder calls this. The result is passed on unchecked.
inline const platform::AudioClip* ClipNamed(const char* name) {
    return platform::Engine::Current()->GetResources().FindClip(name);
}
inline const platform::Sprite* SpriteNamed(const char* name) {
    return platform::Engine::Current()->GetResources().FindSprite(name);
}

// The audio manager on an object tagged "Audio", its channels on child objects named after
// its fields; the fixed channels carry their clips.
inline AudioManager& AddAudioManager(platform::Scene& s, const std::string& name = "Audio") {
    auto& root = s.CreateObject(name);
    root.SetTag("Audio");
    auto* am = root.AddComponent<AudioManager>();
    // Entry i belongs to kChannelNames[i]: index 0 is bgmSrc, index 10 is LoopSnd. The loop below
    // runs over the names, so a channel added to one array has to be added to the other at the
    // same position.
    platform::Ref<platform::AudioChannel>* slots[] = {
        &am->bgmSrc,       &am->btnClickSrc,  &am->settingClickSrc, &am->revealSrc,   &am->dropSrc, &am->levelFinishSrc,
        &am->particleSrc1, &am->particleSrc2, &am->specialSrc1,     &am->specialSrc2, &am->LoopSnd};
    for (size_t i = 0; i < std::size(kChannelNames); ++i) {
        auto* ch = s.CreateObject(kChannelNames[i], &root).AddComponent<platform::AudioChannel>();
        slots[i]->Reset(ch);
    }
    // These assignments go through the references filled by the loop, so they have to come after
    // it. The bgm, particle, special and LoopSnd channels are left without a clip; their
    // candidates are in the lists below.
    am->btnClickSrc->clip = ClipNamed("click");
    am->settingClickSrc->clip = ClipNamed("settingClick");
    am->revealSrc->clip = ClipNamed("reveal");
    am->dropSrc->clip = ClipNamed("drop");
    am->levelFinishSrc->clip = ClipNamed("levelFinish");
    am->BGMClips = {ClipNamed("music0"), ClipNamed("music1")};
    // Indices matter to tests that play by number: 0 and 1 are the two-second loops, 2 is the
    // one-second shot.
    am->clips = {ClipNamed("loop0"), ClipNamed("loop1"), ClipNamed("shot")};
    am->particleClips = {ClipNamed("spark0"), ClipNamed("spark1")};
    return *am;
}

struct SettingsOptions {
    // Left null, the manager starts with an empty audioMngr and has to find the audio manager
    // itself, which is what PastAudioLookup waits for.
    AudioManager* preset = nullptr;  // audioMngr set in the scene
    bool toggles = false;
    bool sliders = false;
};

// The scene's settings manager "Settings" with its music / effects buttons and the strip.
inline SettingsManager& AddSettings(platform::Scene& s, const SettingsOptions& o = {}) {
    using kitchen_test::AddBox;
    auto& obj = s.CreateObject("Settings");
    auto* sm = obj.AddComponent<SettingsManager>();
    sm->audioMngr.Reset(o.preset);
    // On comes before off, music before effects: indices 0 and 1 are the music pair, 2 and 3 the
    // effects pair.
    sm->btnSprs = {SpriteNamed("musicOn"), SpriteNamed("musicOff"), SpriteNamed("sfxOn"), SpriteNamed("sfxOff")};

    auto& bgm = AddBox(s, "bgmBtn", {-4, 3, 0});
    // Handlers are bound by object and method name, so the compiler does not notice when a
    // SettingsManager method is renamed; the string has to be changed with it.
    bgm.AddComponent<platform::Button>()->onClick.Add(&obj, "BGMVolumeControl");
    sm->bgmBtn = &bgm;
    auto& sfx = AddBox(s, "soundBtn", {-2, 3, 0});
    sfx.AddComponent<platform::Button>()->onClick.Add(&obj, "SoundVolumeControl");
    sm->soundBtn = &sfx;

    auto& gear = AddBox(s, "SettingsButton", {0, 3, 0});
    gear.AddComponent<platform::Button>()->onClick.Add(&obj, "SettingsControl");
    sm->settingsBtn = &gear;
    auto& strip = s.CreateObject("Strip");
    auto* anim = strip.AddComponent<platform::Animator>();
    auto& res = platform::Engine::Current()->GetResources();
    // Index 0 is the opening entry SettingsAnimIn and index 1 is SettingsAnimOut; keep that order
    // when adding states.
    anim->states = {res.FindAnimation("SettingsAnimIn"), res.FindAnimation("SettingsAnimOut")};
    sm->btns = &strip;
    auto& mask = s.CreateObject("Mask");
    mask.SetActive(false);
    sm->btnsMask = &mask;

    if (o.toggles) {
        auto& vib = AddBox(s, "VibrateToggle", {2, 3, 0});
        auto* vt = vib.AddComponent<platform::Toggle>();
        // Sets the starting state silently, so building the scene does not count as a user's
        // change.
        vt->SetIsOnWithoutNotify(false);
        vt->onValueChanged.Add(&obj, "vibrateToggleControl");
        sm->VibrateToggle = vt;
        auto& tut = AddBox(s, "TutorialToggle", {4, 3, 0});
        auto* tt = tut.AddComponent<platform::Toggle>();
        tt->SetIsOnWithoutNotify(false);
        tt->onValueChanged.Add(&obj, "TutorialToggleControl");
        sm->TutorialToggle = tt;
    }
    if (o.sliders) {
        // Unlike the toggles, the sliders get no listener here; the kit just hands them to the
        // manager's fields.
        sm->BGMSlider = AddBox(s, "BGMSlider", {-4, 0, 0}, {3, 0.5f}).AddComponent<platform::Slider>();
        sm->soundSlider = AddBox(s, "SoundSlider", {0, 0, 0}, {3, 0.5f}).AddComponent<platform::Slider>();
    }
    return *sm;
}

// Base fixture: resources added, plus shortcuts to the living components.
class AudioFixture : public kitchen_test::EngineFixture {
protected:
    // Runs before a test body loads its scene, so the builders can look up clips and sprites. A
    // derived fixture with its own SetUp has to call this one.
    void SetUp() override { AddResources(engine.GetResources()); }

    // A misspelt name throws with that name in the message instead of dereferencing null. The
    // object found must carry an AudioChannel.
    platform::AudioChannel& Channel(const std::string& name) {
        platform::SceneObject* obj = engine.Find(name);
        if (obj == nullptr) throw std::runtime_error("no channel object " + name);
        return *obj->GetComponent<platform::AudioChannel>();
    }
    // Valid only while a scene with an AudioManager is loaded; the same holds for Settings() and
    // its manager.
    AudioManager& Manager() { return *AudioManager::instance.Get(); }
    SettingsManager& Settings() { return *SettingsManager::Instance.Get(); }
    // Reads the sprite at the moment of the call, so ask again after a frame when the icon is
    // expected to change.
    const platform::Sprite* SpriteOf(const std::string& obj) {
        return engine.Find(obj)->GetComponent<platform::Image>()->sprite;
    }
    // Runs until the settings manager has found the audio manager.
    void PastAudioLookup() { Seconds(0.35f); }
};

}  // namespace audio_test
