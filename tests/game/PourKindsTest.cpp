// Every ingredient of the shipped mixing screens pours with the sound of what it is: each
// screen played from the first scene's audio manager, every item in drag order dropped on the
// bowl through the pointer, and the loop that starts heard (or the drop sound of an instant
// item), then the loop while the loader bar fills. The table is the one in docs/sound-levels.md.
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundClips.h"
#include "game/GameKit.h"
#include "platform/components/AudioChannel.h"
#include "stations/NewMixingManager.h"

using namespace platform;

namespace {

constexpr const char* kLiquid = "pour_loop";
constexpr const char* kPowder = "pour_powder_loop";
constexpr const char* kPieces = "pieces_loop";
constexpr const char* kWhisk = "mix_loop";
constexpr const char* kDrop = "drop";

struct MixScreen {
    const char* scene;
    std::vector<const char*> sounds;  // per item in drag order
    const char* loader = "";          // while the loader bar fills after the last item
};
void PrintTo(const MixScreen& s, std::ostream* os) { *os << s.scene; }

class PourKindsTest : public kitchen_test::GameFixture, public ::testing::WithParamInterface<MixScreen> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        Seconds(1.5f);
        ASSERT_EQ(Scene(), "Home") << LogText();
    }

    NewMixingManager& Station() {
        for (const auto& c : At("Station").Components())
            if (auto* mix = dynamic_cast<NewMixingManager*>(c.get())) return *mix;
        throw std::runtime_error("no mixing station on " + Scene());
    }
};

TEST_P(PourKindsTest, EachIngredientPoursWithTheSoundOfItsKind) {
    const MixScreen& screen = GetParam();
    engine.LoadScene(screen.scene);
    Seconds(1.5f);
    ASSERT_EQ(Scene(), screen.scene) << LogText();
    NewMixingManager& station = Station();
    AudioManager* audio = AudioManager::instance.Get().Get();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(station.TableItems.size(), screen.sounds.size());
    for (size_t i = 0; i < screen.sounds.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const int loops = audio->LoopSnd->PlaySerial(), drops = audio->dropSrc->PlaySerial();
        DragOnto(*station.TableItems[i], *station.BowlHit);
        std::string heard;
        if (audio->LoopSnd->PlaySerial() > loops && audio->LoopSnd->IsClipPlaying()) heard = audio->LoopSnd->clip->name;
        if (audio->dropSrc->PlaySerial() > drops) heard += heard.empty() ? kDrop : "+drop";
        EXPECT_EQ(heard, screen.sounds[i]);
        Seconds(station.AnimTime[i] + 0.1f);
    }
    ASSERT_TRUE(station.Loader->ActiveSelf()) << "the loader phase";
    auto playing = [&] { return audio->LoopSnd->IsClipPlaying() ? audio->LoopSnd->clip->name : std::string(); };
    EXPECT_EQ(playing(), screen.loader) << "while the bar fills";
    Seconds(5);
    EXPECT_EQ(playing(), "") << "after the bar";
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, PourKindsTest,
    ::testing::Values(MixScreen{"Level1_Mix", {kPowder, kPowder, kLiquid, kLiquid, kWhisk}, kWhisk},
                      MixScreen{"Level2_Mix", {kPieces, kPowder, kLiquid, kPowder, kPieces, kWhisk}, kWhisk},
                      MixScreen{"Level3_Mix", {kPieces, kPowder, kLiquid, kPowder, kLiquid, kWhisk}, kWhisk},
                      MixScreen{"Level4_Mix", {kLiquid, kPieces, kPowder, kLiquid, kPowder, kWhisk}, kWhisk},
                      MixScreen{"Level5_Mix", {kPieces, kLiquid, kLiquid, kWhisk}, kWhisk},
                      MixScreen{"Level6_Mix", {kPieces, kPieces, kPieces, kLiquid, kWhisk}},
                      MixScreen{"Level7_Mix", {kPieces, kPieces, kPieces, kLiquid, kWhisk}},
                      MixScreen{"Level8_Mix", {kPieces, kLiquid, kDrop, kWhisk}},
                      MixScreen{"Level9_Mix", {kLiquid, kPowder, kLiquid, kPieces, kWhisk}},
                      MixScreen{"Level11_Mix", {kLiquid, kPowder, kLiquid, kPowder, kWhisk}},
                      MixScreen{"Level12_Mix", {kLiquid, kPieces, kLiquid, kPieces, kWhisk}},
                      MixScreen{"Level13_Mix", {kLiquid, kPieces, kLiquid, kPieces, kWhisk}}),
    [](const auto& info) { return std::string(info.param.scene); });

// The names the stations play are clips the content has.
TEST(PourKindsClipsTest, EveryPourKindAndStepClipIsShipped) {
    Engine engine;
    ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << kitchen_test::ContentProblems(engine);
    for (const sound_clip::PourKind& k : sound_clip::kPourKinds)
        EXPECT_NE(engine.GetResources().FindClip(k.clip), nullptr) << k.kind << ": " << k.clip;
    for (const char* clip :
         {sound_clip::kSizzle, sound_clip::kFreezeHum, sound_clip::kScrape, sound_clip::kOvenDing, sound_clip::kBake,
          sound_clip::kChop, sound_clip::kDip, sound_clip::kBrush, sound_clip::kShake, sound_clip::kScoop})
        EXPECT_NE(engine.GetResources().FindClip(clip), nullptr) << clip;
}

}  // namespace
