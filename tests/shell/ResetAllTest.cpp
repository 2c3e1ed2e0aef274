// A reward row with resetAll: every stored value of the game goes, the first-launch state
// comes back, and nothing on screen or in memory keeps the old values, whichever component of
// the scene starts first.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/AudioControl.h"
#include "audio/AudioSceneKit.h"
#include "audio/SettingPanel.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "shell/MenuManager.h"
#include "shell/MenuRewardAD.h"
#include "shell/RewardManager.h"
#include "shell/ShellKit.h"

using namespace platform;
using kitchen_test::AddBox;

namespace {

// Adds a reward row of `items` items on object `name`, stored under `key`.
template <class Row>
Row& AddRow(Scene& s, const std::string& name, const std::string& key, int items, float y) {
    auto& obj = s.CreateObject(name);
    auto* row = obj.AddComponent<Row>();
    for (int i = 0; i < items; ++i) {
        float x = -4.5f + 3.0f * static_cast<float>(i);
        row->rewardObjs.push_back(&AddBox(s, name + "Item" + std::to_string(i), {x, y, 0}));
        auto& button = AddBox(s, name + "Btn" + std::to_string(i), {x, y + 1, 0});
        button.AddComponent<ViewGroup>();
        row->rewardBtns.push_back(&button);
    }
    auto& popup = s.CreateObject(name + "Popup");
    popup.SetActive(false);
    row->adPop2 = &popup;
    row->rewardPart = s.CreateObject(name + "Burst").AddComponent<ParticleEmitter>();
    row->rewardName = key;
    row->rewardOnStart = true;
    return *row;
}

void AddMenu(Scene& s) {
    auto& obj = s.CreateObject("Menu");
    auto* menu = obj.AddComponent<MenuManager>();
    menu->switchScene = s.CreateObject("Switcher").AddComponent<SwitchScene>();
    for (int i = 0; i < 3; ++i) {
        auto* button = AddBox(s, "Level" + std::to_string(i + 1), {-3.0f + 3.0f * i, -3, 0}).AddComponent<Button>();
        button->interactable = false;
        menu->levelBtns.push_back(button);
    }
}

// The volume panel with its two sliders over an audio owner with four channels.
void AddVolumePanel(Scene& s) {
    auto* control = s.CreateObject("Control").AddComponent<AudioControl>();
    Ref<AudioChannel>* channels[] = {&control->BGM, &control->PlaySound, &control->PlayLoop, &control->BtnClick};
    for (auto* channel : channels) channel->Reset(s.CreateObject("ControlChannel").AddComponent<AudioChannel>());
    auto* panel = s.CreateObject("Panel").AddComponent<SettingPanel>();
    panel->MusicSlider = AddBox(s, "MusicSlider", {-4, -4.5f, 0}, {3, 0.5f}).AddComponent<Slider>();
    panel->SfxSlider = AddBox(s, "SfxSlider", {0, -4.5f, 0}, {3, 0.5f}).AddComponent<Slider>();
}

class ResetAllTest : public shell_test::ShellFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        audio_test::AddResources(engine.GetResources());
        // A player who has played a while: music and effects off, level 3 and two menu items
        // unlocked, a decoration unlocked, the panel's volumes and the toggles changed.
        PrefStore& p = engine.Prefs();
        p.SetInt("SetVolume", 1);
        p.SetFloat("BGMVolume", 0.0f);
        p.SetFloat("SoundVolume", 0.0f);
        p.SetInt("Level_0", 1);
        p.SetInt("Level_2", 1);
        p.SetInt("REWARDCake3", 1);
        p.SetInt("Vibrate", 0);
        p.SetInt("MiniTutor", 0);
        p.SetFloat("MUSICVOL", 0.25f);
        p.SetString("MenuRow", "0110");
        p.SetString("OtherRow", "111");
        StartGame(true, [](Scene& s) {
            BothRelays(s);
            audio_test::AddAudioManager(s);
        });
        // What an earlier scene's sound manager applied from the store.
        AudioManager& audio = *AudioManager::instance.Get();
        audio.BGMvolume = 0;
        audio.soundVolume = 0;
        audio.VolumeControl();
    }

    // The menu scene: the resetting row, and the other readers of stored values, which start
    // before the row when `readersFirst`.
    void OpenMenu(bool readersFirst) {
        LoadBuilt("Menu", [readersFirst](Scene& s) {
            auto readers = [&s] {
                AddMenu(s);
                audio_test::AddSettings(s, {.toggles = true, .sliders = true});
                AddRow<RewardManager>(s, "Other", "OtherRow", 3, 3);
                AddVolumePanel(s);
            };
            if (readersFirst) readers();
            AddRow<MenuRewardAD>(s, "Row", "MenuRow", 4, 0).resetAll = true;
            if (!readersFirst) readers();
        });
    }

    // Whether reward button i of the row on object `row` is shown (buttons are renamed at start).
    bool Shown(const std::string& row, int i) {
        auto* r = engine.Find(row)->GetComponent<RewardRow>();
        return r->rewardBtns.at(static_cast<size_t>(i))->ActiveSelf();
    }
    bool LevelEnabled(int level) {
        return engine.Find("Level" + std::to_string(level))->GetComponent<Button>()->interactable;
    }
    float Volume(const char* channel) { return engine.Find(channel)->GetComponent<AudioChannel>()->volume; }
};

TEST_P(ResetAllTest, EveryStoredValueGoesAndOnlyTheFirstLaunchStateComesBack) {
    OpenMenu(GetParam());
    EXPECT_EQ(LogHas("111"), GetParam());  // the other row read its string before the reset
    const std::set<std::string> expected{"SetVolume", "BGMVolume", "SoundVolume", "Level_0", "MenuRow", "OtherRow"};
    for (auto& [key, value] : engine.Prefs().All()) {
        if (expected.count(key) != 0) continue;
        // The sound manager's toggles store what they show, here their default.
        EXPECT_TRUE(key == "Vibrate" || key == "MiniTutor") << key;
        EXPECT_EQ(engine.Prefs().GetInt(key), 1) << key;
    }
    for (const std::string& key : expected) EXPECT_TRUE(engine.Prefs().HasKey(key)) << key;
    PrefStore& p = engine.Prefs();
    EXPECT_EQ(p.GetFloat("BGMVolume", -1), 1.0f);
    EXPECT_EQ(p.GetFloat("SoundVolume", -1), 1.0f);
    EXPECT_EQ(p.GetInt("Level_0"), 1);
    EXPECT_EQ(p.GetString("MenuRow"), "0000");
    EXPECT_EQ(p.GetString("OtherRow"), "000");
}

TEST_P(ResetAllTest, NothingOnScreenKeepsTheDeletedValues) {
    OpenMenu(GetParam());
    EXPECT_TRUE(LevelEnabled(1));
    EXPECT_FALSE(LevelEnabled(3));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown("Row", i)) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown("Other", i)) << i;

    SettingsManager& settings = *SettingsManager::Instance.Get();
    EXPECT_FALSE(settings.BGmOn);  // music on
    EXPECT_FALSE(settings.SFXOn);
    EXPECT_EQ(engine.Find("bgmBtn")->GetComponent<Image>()->sprite, audio_test::SpriteNamed("musicOn"));
    EXPECT_EQ(settings.BGMSlider->Value(), 1.0f);
    EXPECT_TRUE(settings.isVibrate);
    EXPECT_TRUE(settings.VibrateToggle->IsOn());
    EXPECT_TRUE(settings.TutorialToggle->IsOn());
    EXPECT_EQ(engine.Find("MusicSlider")->GetComponent<Slider>()->Value(), 1.0f);
    EXPECT_EQ(AudioControl::instance.Get()->BGM->volume, 1.0f);
}

TEST_P(ResetAllTest, ThePersistentAudioManagerPlaysAtTheDefaultVolumesAtOnce) {
    OpenMenu(GetParam());
    AudioManager& audio = *AudioManager::instance.Get();
    EXPECT_EQ(audio.BGMvolume, 1.0f);
    EXPECT_EQ(Volume("bgmSrc"), 1.0f);
    EXPECT_EQ(Volume("dropSrc"), 1.0f);
    Seconds(0.35f);  // the sound manager finds the audio manager and applies the store again
    EXPECT_EQ(Volume("bgmSrc"), 1.0f);
    EXPECT_FALSE(SettingsManager::Instance.Get()->BGmOn);
}

TEST_P(ResetAllTest, TheMusicButtonWorksOnItsFirstPressAfterTheReset) {
    OpenMenu(GetParam());
    Seconds(0.35f);
    Tap(*engine.Find("bgmBtn"));
    EXPECT_EQ(Volume("bgmSrc"), 0.0f);
    EXPECT_EQ(engine.Prefs().GetFloat("BGMVolume", -1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(StartOrder, ResetAllTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadersFirst" : "RowFirst"; });

}  // namespace
