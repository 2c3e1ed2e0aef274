// AudioChannel in simulated time: play and restart, clip end and loop, pause, one-shots on
// top, stop, and mute and volume as properties apart from playback.
#include <gtest/gtest.h>

#include "platform/components/AudioChannel.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Every test starts with one object whose channel already holds the song but has not been started,
// so a test that wants playback calls Play itself.
class AudioChannelTest : public kitchen_test::EngineFixture {
protected:
    AudioChannel* ch = nullptr;
    const AudioClip* song = nullptr;  // 1 s
    const AudioClip* blip = nullptr;  // 0.25 s

    void SetUp() override {
        song = &engine.GetResources().AddClip("song", 1.0f);
        blip = &engine.GetResources().AddClip("blip", 0.25f);
        // The builder lambda captures nothing, so the channel can't be handed out of it and is
        // looked up by object name once the scene is loaded.
        LoadBuilt("S", [](Scene& s) { s.CreateObject("speaker").AddComponent<AudioChannel>(); });
        ch = engine.Find("speaker")->GetComponent<AudioChannel>();
        ch->clip = song;
    }
};

struct EndCase {
    const char* name;
    bool loop;
    float seconds;
    bool playing;
};

// Joins the shared fixture to gtest's value parameters, so each EndCase runs against a fresh
// channel.
class ClipEndTest : public AudioChannelTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEndTest, NonLoopingClipStopsAtItsEndAndALoopGoesOn) {
    ch->loop = GetParam().loop;
    ch->Play();
    Seconds(GetParam().seconds);
    EXPECT_EQ(ch->IsPlaying(), GetParam().playing);
    if (GetParam().loop) {
        // After 3.5 s the position must still be below the 1 s length, so it has to wrap; a plain
        // running total would read 3.5 here.
        EXPECT_LT(ch->Time(), song->length);
    }
}

// The two single plays are sampled on either side of the 1 s end, and the loop is sampled past
// three whole lengths.
INSTANTIATE_TEST_SUITE_P(Cases, ClipEndTest,
                         ::testing::Values(EndCase{"OnceBeforeEnd", false, 0.9f, true},
                                           EndCase{"OnceAfterEnd", false, 1.05f, false},
                                           EndCase{"LoopAfterSeveralLengths", true, 3.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioChannelTest, PlayRestartsFromTheBeginningAlsoWhilePlaying) {
    ch->Play();
    Seconds(0.5f);
    EXPECT_NEAR(ch->Time(), 0.5f, 0.02f);
    // The serial goes up by one on a Play even when the clip is already running, which tells a
    // restart apart from a clip that simply continues.
    int serial = ch->PlaySerial();
    ch->Play();
    EXPECT_EQ(ch->Time(), 0.0f);
    EXPECT_EQ(ch->PlaySerial(), serial + 1);
    // Without the restart the clip would have reached 0.5 + 0.9 = 1.4 s, beyond its 1 s end.
    Seconds(0.9f);
    EXPECT_TRUE(ch->IsPlaying()) << "the restart plays a whole length";
}

TEST_F(AudioChannelTest, PauseHoldsTheClipUnPauseContinuesAndPlayRestarts) {
    ch->Play();
    Seconds(0.5f);
    ch->Pause();
    float at = ch->Time();
    // The wait is longer than the whole clip, so a position that kept moving during the pause
    // could not go unnoticed.
    Seconds(2);
    EXPECT_FALSE(ch->IsPlaying());
    EXPECT_TRUE(ch->IsPaused());
    EXPECT_EQ(ch->Time(), at);
    ch->UnPause();
    Seconds(0.3f);
    EXPECT_TRUE(ch->IsPlaying());
    EXPECT_NEAR(ch->Time(), at + 0.3f, 0.02f);
    // Pausing again at about 0.8 s shows that Play, unlike UnPause, drops the held position and
    // begins at 0.
    ch->Pause();
    ch->Play();
    EXPECT_EQ(ch->Time(), 0.0f);
    EXPECT_TRUE(ch->IsPlaying());
}

TEST_F(AudioChannelTest, OneShotsPlayOnTopCountAsPlayingAndEndOnTheirOwn) {
    ch->PlayOneShot(blip);
    EXPECT_TRUE(ch->IsPlaying()) << "a one-shot alone counts";
    EXPECT_FALSE(ch->IsClipPlaying());
    Seconds(0.1f);
    // Starting the second blip 0.1 s later separates the ends: 0.25 s for the first and 0.35 s for
    // the second. The checks at 0.3 s and 0.4 s therefore find one and then none.
    ch->PlayOneShot(blip, 0.5f);
    ch->Play();
    EXPECT_EQ(ch->OneShots().size(), 2u) << "Play leaves one-shots alone";
    Seconds(0.2f);
    EXPECT_EQ(ch->OneShots().size(), 1u);
    Seconds(0.1f);
    EXPECT_TRUE(ch->OneShots().empty());
    EXPECT_TRUE(ch->IsPlaying()) << "the clip plays on";

    ch->PlayOneShot(blip);
    // Both the song and a new blip are running here, so Stop has to end the two kinds of playback.
    ch->Stop();
    EXPECT_FALSE(ch->IsPlaying());
    EXPECT_TRUE(ch->OneShots().empty());
    ch->PlayOneShot(nullptr);
    EXPECT_FALSE(ch->IsPlaying());
}

TEST_F(AudioChannelTest, TakingTheClipAwayEndsPlaybackOnTheNextPlay) {
    ch->Play();
    ch->clip = nullptr;
    ch->Play();
    EXPECT_FALSE(ch->IsPlaying());
    // Later updates must not start anything either, not just the Play call itself.
    Frames(2);
    EXPECT_FALSE(ch->IsPlaying());
}

TEST_F(AudioChannelTest, MuteAndVolumeAreIndependentOfEachOtherAndOfPlayback) {
    // Looping keeps the 1 s clip alive through the 1.5 s wait; otherwise its natural end would
    // make IsPlaying false.
    ch->loop = true;
    ch->Play();
    ch->volume = 0.4f;
    ch->mute = true;
    Seconds(1.5f);
    EXPECT_TRUE(ch->IsPlaying()) << "muted channels keep time";
    EXPECT_FALSE(ch->IsAudible());
    EXPECT_EQ(ch->volume, 0.4f);
    ch->mute = false;
    EXPECT_TRUE(ch->IsAudible());
    // Zero volume alone makes the channel inaudible and leaves the mute flag as it was.
    ch->volume = 0;
    EXPECT_FALSE(ch->IsAudible());
    EXPECT_FALSE(ch->mute);
}

TEST_F(AudioChannelTest, DeactivatingTheObjectStopsTheChannel) {
    ch->Play();
    ch->PlayOneShot(blip);
    // No frame is stepped before the checks, so clip and one-shots must already have ended when
    // SetActive returns.
    engine.Find("speaker")->SetActive(false);
    EXPECT_FALSE(ch->IsPlaying());
    EXPECT_TRUE(ch->OneShots().empty());
}

}  // namespace
