// Level 1 played on the shipped content the way a child plays it: from the first scene through
// Home, the menu and the mixing screen to the menu again, by taps and drags through the
// engine's pointer input only. A second program run over the same preference file then finds
// level 2 unlocked and the sound settings as they were left.
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "game/GameKit.h"
#include "mediation/Tovo_MediationHandler.h"
#include "mediation/VHandler.h"
#include "mediation/VideoAdHandler.h"
#include "mediation/VideoAdHandlerUpdates.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/components/Widgets.h"
#include "platform/store/FilePrefStore.h"
#include "shell/LoadingScreen.h"
#include "shell/MenuManager.h"

using namespace platform;

namespace {

// Table items of the mixing screen in drag order, with the bowl layer each one brings and the
// seconds its pour takes.
struct Ingredient {
    const char* layer;
    float seconds;
};
const Ingredient kIngredients[] = {
    {"Canvas/Bowl/Flour", 1.5f}, {"Canvas/Bowl/Sugar", 1.2f}, {"Canvas/Bowl/Egg", 1.0f},
    {"Canvas/Bowl/Milk", 1.5f},  {"Canvas/Bowl/Mixed", 2.5f},
};
constexpr int kFirstBatch = 2;
constexpr float kLoaderSeconds = 5;

bool Interactable(const Engine& engine, int level) {
    return kitchen_test::ObjectAt(engine, "Canvas/Levels/Level" + std::to_string(level))
        .GetComponent<Button>()
        ->IsInteractable();
}

const std::string& SpriteOf(const Engine& engine, const std::string& path) {
    static const std::string none = "(none)";
    const Sprite* sprite = kitchen_test::ObjectAt(engine, path).GetComponent<Image>()->sprite;
    return sprite != nullptr ? sprite->name : none;
}

class PlayLevelOneTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        engine.SetPrefStore(std::make_unique<FilePrefStore>(_prefsPath));
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
        ASSERT_EQ(engine.ActiveScene().Name(), "Start") << LogText();
    }

    AudioChannel& Channel(const std::string& name) { return *At("Audio/" + name).GetComponent<AudioChannel>(); }

    void StartUp() {
        ASSERT_NE(Tovo_MediationHandler::Instance.Get().Get(), nullptr);
        ASSERT_NE(VideoAdHandler::Instance.Get().Get(), nullptr);
        ASSERT_NE(VHandler::Instance.Get().Get(), nullptr);
        ASSERT_NE(VideoAdHandlerUpdates::Instance.Get().Get(), nullptr);
        ASSERT_NE(LoadingScreen::Instance.Get().Get(), nullptr);
        SceneObject* audio = engine.FindWithTag("Audio");
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->GetScene(), &engine.Director().Persistent());
        EXPECT_TRUE(Channel("bgmSrc").IsClipPlaying());
        Seconds(0.9f);
        EXPECT_EQ(Scene(), "Start");
        Seconds(0.2f);
        ASSERT_EQ(Scene(), "Home") << LogText();
    }

    // Opens the settings strip and switches music and sound effects off.
    void SoundsOff() {
        Seconds(0.4f);  // the scene's sound manager finds the audio manager after 0.3 s
        Tap(At("Canvas/SettingsButton"));
        Seconds(0.9f);
        Tap(At("Canvas/Strip/MusicButton"));
        Tap(At("Canvas/Strip/SoundButton"));
        EXPECT_EQ(engine.Prefs().GetFloat("BGMVolume", -1), 0.0f);
        EXPECT_EQ(engine.Prefs().GetFloat("SoundVolume", -1), 0.0f);
        EXPECT_EQ(Channel("bgmSrc").volume, 0.0f);
        EXPECT_EQ(Channel("dropSrc").volume, 0.0f);
        EXPECT_EQ(SpriteOf(engine, "Canvas/Strip/MusicButton"), "btn_music_off");
    }

    void OpenLevelOne() {
        Tap(At("Canvas/PlayButton"));
        Seconds(0.4f);
        ASSERT_EQ(Scene(), "Menu") << LogText();
        EXPECT_TRUE(Interactable(engine, 1));
        for (int level = 2; level <= 6; ++level) EXPECT_FALSE(Interactable(engine, level)) << level;
        Tap(At("Canvas/Levels/Level1"));
        Seconds(0.4f);
        EXPECT_EQ(MenuManager::LevelNo.Get(), 1);
        ASSERT_EQ(Scene(), "Level1_Mix") << LogText();
    }

    void MixBatter() {
        Seconds(1.1f);  // the station offers its first batch after 1 s
        for (int i = 0; i < 5; ++i) {
            SceneObject& item = At("Canvas/Shelf/" + std::to_string(i));
            EXPECT_TRUE(item.ActiveSelf()) << i;
            if (i < kFirstBatch) {
                EXPECT_FALSE(At("Canvas/Shelf/" + std::to_string(i + kFirstBatch)).ActiveSelf()) << i;
            }
            DragOnto(item, At("Canvas/Bowl/Hit"));
            EXPECT_TRUE(At(kIngredients[i].layer).ActiveSelf()) << "the drop was not accepted: " << i;
            Seconds(kIngredients[i].seconds + 0.1f);
            EXPECT_FALSE(item.ActiveSelf()) << "a poured item stays on the table: " << i;
        }
        EXPECT_TRUE(At("Canvas/Loader").ActiveSelf());
        EXPECT_EQ(engine.Prefs().GetInt("Level_1", 0), 0);
        Seconds(kLoaderSeconds + 0.1f);
        EXPECT_FALSE(At("Canvas/Loader").ActiveSelf());
        ASSERT_TRUE(At("Canvas/NextBtn").ActiveSelf());
        EXPECT_EQ(engine.Prefs().GetInt("Level_1", 0), 0);
    }

    // The cupcake's board: icing, sprinkles and the cherry; Done leads to the done screen.
    void Decorate() {
        Tap(At("Canvas/NextBtn"));
        Seconds(0.4f);
        ASSERT_EQ(Scene(), "Decorate_Cupcake") << LogText();
        ASSERT_NO_FATAL_FAILURE(DecorateToDone({0, 3, 6}, "Level1_Done"));
        EXPECT_EQ(engine.Prefs().GetInt("Level_1", 0), 0);
    }

    void BackToMenu() {
        ASSERT_NO_FATAL_FAILURE(DoneScreenToMenu());
        EXPECT_TRUE(Interactable(engine, 1));
        EXPECT_TRUE(Interactable(engine, 2));
        for (int level = 3; level <= 6; ++level) EXPECT_FALSE(Interactable(engine, level)) << level;
    }

    kitchen_test::TempFolder _folder;
    std::string _prefsPath = _folder.File("prefs.json");
};

TEST_F(PlayLevelOneTest, PlaysToTheMenuWithLevelTwoUnlockedAndTheNextRunReadsItBack) {
    StartUp();
    SoundsOff();
    OpenLevelOne();
    MixBatter();
    Decorate();
    BackToMenu();
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
    // The first run lets go of the file, as a program that has ended.
    engine.SetPrefStore(std::make_unique<MemoryPrefStore>());

    Engine next(std::make_unique<FilePrefStore>(_prefsPath));
    ASSERT_TRUE(kitchen_test::LoadGameContent(next));
    next.LoadScene(0);
    next.RunFor(1.5f);
    ASSERT_EQ(next.ActiveScene().Name(), "Home");
    EXPECT_EQ(SpriteOf(next, "Canvas/Strip/MusicButton"), "btn_music_off");
    EXPECT_EQ(SpriteOf(next, "Canvas/Strip/SoundButton"), "btn_sound_off");
    AudioManager* audio = AudioManager::instance.Get().Get();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->bgmSrc->volume, 0.0f);
    EXPECT_EQ(audio->dropSrc->volume, 0.0f);

    next.LoadScene("Menu");
    next.RunFor(0.1f);
    ASSERT_EQ(next.ActiveScene().Name(), "Menu");
    EXPECT_TRUE(Interactable(next, 2));
    EXPECT_FALSE(Interactable(next, 3));
    EXPECT_EQ(kitchen_test::ContentProblems(next), "");
}

}  // namespace
