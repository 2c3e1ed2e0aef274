// The shipped mixing scene (content/scenes/Mixing.json) played from start to finish through
// pointer drags only: two batches of ingredients, timed and instant pours, a mixing step that
// replaces the earlier layers, the loader phase and the completion.
#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/content/ContentLoader.h"
#include "stations/NewMixingManager.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

const std::string kContent = std::string(KITCHEN_SOURCE_DIR) + "/content";

class MixingSceneTest : public kitchen_test::EngineFixture {
protected:
    void SetUp() override {
        ContentLoader loader(engine);
        loader.LoadSprites(kContent + "/sprites/sprites.json");
        loader.LoadClips(kContent + "/sounds/clips.json");
        EXPECT_TRUE(loader.LoadAnimation(kContent + "/animations/MixPour.json")) << LogText();
        EXPECT_TRUE(loader.LoadAnimation(kContent + "/animations/MixSpin.json")) << LogText();
        engine.Classes().Register<AudioManager>();
        engine.Classes().Register<SettingsManager>();
        engine.Classes().Register<NewMixingManager>();
        engine.Scenes().AddFile("Mixing", kContent + "/scenes/Mixing.json");
        engine.LoadScene("Mixing");
        engine.Step();
        ASSERT_EQ(engine.ActiveScene().Name(), "Mixing") << LogText();
    }

    SceneObject& At(const std::string& path) {
        SceneObject* obj = engine.Director().FindPath(path);
        if (obj == nullptr) throw std::runtime_error("the scene has no " + path);
        return *obj;
    }
    SceneObject& Item(int i) { return At("Canvas/Shelf/" + std::to_string(i)); }
    bool Draggable(int i) {
        auto* group = Item(i).GetComponent<ViewGroup>();
        return group == nullptr || group->blocksPointer;
    }
    float Alpha(const std::string& path) { return At(path).GetComponent<Image>()->DisplayAlpha(); }
    AudioChannel& Channel(const std::string& name) { return *At("Audio/" + name).GetComponent<AudioChannel>(); }
    std::string Loop() {
        AudioChannel& loop = Channel("LoopSnd");
        return loop.IsClipPlaying() ? loop.clip->name : "";
    }
    void Drop(int i) { DragOnto(Item(i), At("Canvas/Bowl/Hit")); }
    bool ContentErrors() { return LogHasFragment("Content error"); }
};

TEST_F(MixingSceneTest, PlaysFromFirstBatchToCompletion) {
    EXPECT_FALSE(ContentErrors()) << LogText();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Item(i).ActiveSelf()) << i;

    // After 1 s the first batch stands on the table; the hand sweeps from the flour to the bowl.
    engine.RunFor(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Item(i).ActiveSelf(), i < 3) << i;
    EXPECT_TRUE(At("Canvas/Shelf/Shadow0").ActiveSelf());
    EXPECT_TRUE(Draggable(0));
    EXPECT_FALSE(Draggable(1));
    EXPECT_TRUE(At("Canvas/Labels/Flour").ActiveSelf());
    SceneObject& hand = At("Canvas/Hand");
    ASSERT_TRUE(hand.ActiveSelf());
    const Vec3 start = Item(0).Position(), bowl = At("Canvas/Bowl/Hit").Position();
    engine.RunFor(0.5f);
    EXPECT_NEAR(hand.Position().x, (start.x + bowl.x) / 2, 0.3f);

    // Flour: a timed pour with its animation, the fade, the drained bag and the pour loop.
    Drop(0);
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_FALSE(Item(0).ActiveSelf());
    EXPECT_TRUE(At("Canvas/Pours/Flour").ActiveSelf());
    EXPECT_EQ(Loop(), "pour_loop");
    engine.RunFor(0.75f);
    EXPECT_NEAR(Alpha("Canvas/Bowl/Flour"), 0.5f, 0.05f);
    EXPECT_NEAR(At("Canvas/Pours/Flour/Level").GetComponent<Image>()->fillAmount, 0.5f, 0.05f);
    engine.RunFor(0.75f);
    EXPECT_EQ(Loop(), "");
    EXPECT_FALSE(At("Canvas/Pours/Flour").ActiveSelf());
    EXPECT_TRUE(Item(0).ActiveSelf());
    EXPECT_FALSE(Draggable(0));
    EXPECT_TRUE(Draggable(1));
    EXPECT_FALSE(At("Canvas/Labels/Flour").ActiveSelf());
    EXPECT_TRUE(hand.ActiveSelf());

    // Sugar: instant, with the drop sound; milk follows at once.
    const int drops = Channel("dropSrc").PlaySerial();
    Drop(1);
    EXPECT_EQ(Channel("dropSrc").PlaySerial(), drops + 1);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Bowl/Sugar"), 1);
    EXPECT_TRUE(Draggable(2));

    // Milk ends the first batch: the log line, then the second batch.
    Drop(2);
    engine.RunFor(2);
    EXPECT_EQ(LogCount("0 / 3"), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Item(i).ActiveSelf(), i >= 3) << i;
    EXPECT_FALSE(At("Canvas/Shelf/Shadow0").ActiveSelf());
    EXPECT_TRUE(Draggable(3));

    Drop(3);
    engine.RunFor(1);
    EXPECT_TRUE(Draggable(4));

    // Whisk: the mixing pour; when it ends only the mixed batter and its own layer remain.
    Drop(4);
    EXPECT_EQ(Loop(), "mix_loop");
    EXPECT_TRUE(At("Canvas/Bowl/Swirl").ActiveSelf());
    engine.RunFor(2.5f);
    for (const char* layer : {"Flour", "Sugar", "Milk", "Eggs"})
        EXPECT_FALSE(At(std::string("Canvas/Bowl/") + layer).ActiveSelf()) << layer;
    EXPECT_TRUE(At("Canvas/Bowl/Whisk").ActiveSelf());
    EXPECT_TRUE(At("Canvas/Bowl/Batter").ActiveSelf());
    EXPECT_FALSE(At("Canvas/Bowl/Swirl").ActiveSelf());
    EXPECT_FALSE(At("Canvas/Title").ActiveSelf());
    EXPECT_FALSE(Item(3).ActiveSelf());
    EXPECT_FALSE(Item(4).ActiveSelf());

    // Loader phase: the bar fills in 5 s while the dish fades in over 4 s.
    SceneObject& bar = At("Canvas/Loader/Bar");
    EXPECT_TRUE(At("Canvas/Loader").ActiveSelf());
    EXPECT_TRUE(At("Canvas/Bowl/Beater").ActiveSelf());
    EXPECT_NEAR(bar.LocalScale().x, 0, 0.02f);
    engine.RunFor(2);
    EXPECT_NEAR(bar.LocalScale().x, 0.4f, 0.02f);
    EXPECT_NEAR(Alpha("Canvas/Bowl/Ready"), 0.5f, 0.02f);
    engine.RunFor(2);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Bowl/Ready"), 1);
    EXPECT_FALSE(At("Canvas/NextBtn").ActiveSelf());
    engine.RunFor(1);
    EXPECT_FALSE(At("Canvas/Loader").ActiveSelf());
    EXPECT_TRUE(At("Canvas/NextBtn").ActiveSelf());

    // OnComplete: raised once (the finish sound plays once, the message shows).
    EXPECT_TRUE(At("Canvas/WellDone").ActiveSelf());
    EXPECT_EQ(Channel("levelFinishSrc").PlaySerial(), 1);
    engine.RunFor(5);
    EXPECT_EQ(Channel("levelFinishSrc").PlaySerial(), 1);
    EXPECT_FALSE(ContentErrors()) << LogText();

    // The next button takes a press.
    Tap(At("Canvas/NextBtn"));
    EXPECT_EQ(Channel("btnClickSrc").PlaySerial(), 1);
}

}  // namespace
