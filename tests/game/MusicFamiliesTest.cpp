// Each family of screens plays its own piece of music on the shipped content: home and menu,
// the cooking steps, the decoration boards and the celebrations. A screen of the family that
// already plays keeps the piece playing where it is; the music steps back under the fanfare.
#include <string>

#include "audio/AudioManager.h"
#include "game/GameKit.h"
#include "platform/components/AudioChannel.h"

using namespace platform;

namespace {

struct Visit {
    const char* scene;
    const char* piece;  // the clip the music plays there
    bool restarts;      // whether the piece starts again from its beginning
};

// One walk over the families, in the order a child meets them and back.
const Visit kWalk[] = {
    {"Home", "music_home", false},
    {"Menu", "music_home", false},
    {"Level1_Mix", "music_cooking", true},
    {"Level2_Bake", "music_cooking", false},
    {"Level11_Fry", "music_cooking", false},
    {"Decorate_Cupcake", "music_decorating", true},
    {"Decorate_PotPie", "music_decorating", false},
    {"Level1_Done", "music_celebration", true},
    {"Level13_Done", "music_celebration", false},
    {"Menu", "music_home", true},
};

class MusicFamiliesTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        Seconds(0.5f);
    }
    AudioChannel& Music() { return *At("Audio/bgmSrc").GetComponent<AudioChannel>(); }
};

TEST_F(MusicFamiliesTest, EachFamilyPlaysItsPieceAndAScreenOfTheSameFamilyKeepsItPlaying) {
    ASSERT_NE(Music().clip, nullptr);
    EXPECT_EQ(Music().clip->name, "music_home") << "the first scene starts the home piece";
    EXPECT_TRUE(Music().IsClipPlaying());
    for (const Visit& visit : kWalk) {
        SCOPED_TRACE(visit.scene);
        int serial = Music().PlaySerial();
        Seconds(2);
        float before = Music().Time();
        ASSERT_TRUE(engine.LoadScene(visit.scene));
        Frames(2);
        ASSERT_EQ(Scene(), visit.scene);
        ASSERT_NE(Music().clip, nullptr);
        EXPECT_EQ(Music().clip->name, visit.piece);
        EXPECT_TRUE(Music().IsClipPlaying());
        EXPECT_EQ(Music().PlaySerial() != serial, visit.restarts);
        if (!visit.restarts) {
            EXPECT_GT(Music().Time(), before) << "the piece plays on from where it was";
        }
    }
}

TEST_F(MusicFamiliesTest, TheMusicStepsBackUnderTheFanfareAndComesBackAfterIt) {
    AudioManager& audio = *At("Audio").GetComponent<AudioManager>();
    AudioChannel& fanfare = *audio.levelFinishSrc.Get();
    const float full = Music().volume;
    ASSERT_GT(full, 0);
    fanfare.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(Music().volume, full * audio.duckVolume);
    audio.BGMVolumeControl();  // a settings change during the fanfare keeps the music ducked
    EXPECT_FLOAT_EQ(Music().volume, full * audio.duckVolume);
    Seconds(fanfare.clip->length + 0.1f);
    EXPECT_FALSE(fanfare.IsClipPlaying());
    EXPECT_FLOAT_EQ(Music().volume, full);
}

struct PatternCase {
    const char* scene;
    int piece;
};

TEST_F(MusicFamiliesTest, ScenePatternsPickTheFirstMatchingPiece) {
    AudioManager& audio = *At("Audio").GetComponent<AudioManager>();
    const PatternCase cases[] = {{"Start", 0},      {"Level13_Pie", 1}, {"Level10_Plate", 1}, {"Level12_Done", 3},
                                 {"Decorate_X", 2}, {"Level", -1},      {"Diagnostics", -1},  {"Level1_Mixer", -1}};
    for (const PatternCase& c : cases) EXPECT_EQ(audio.PieceOfScene(c.scene), c.piece) << c.scene;
}

}  // namespace
