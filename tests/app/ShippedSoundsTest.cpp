// Every clip the content names decodes through SDL_mixer, lasts as long as its manifest says
// and has no click at its edges: a one-shot starts and ends near silence, a loop's end meets
// its own beginning.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/content/ContentLoader.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Largest step at an edge, as a share of full scale: a jump above it is heard as a click. A
// loop's seam may also step as far as the clip's own steps mostly do (noise steps far from one
// sample to the next): no further than its 99.9th percentile of steps between samples.
constexpr float kOneShotEdge = 0.03f;
constexpr float kLoopSeam = 0.06f;

class ShippedSoundsTest : public kitchen_test::EngineFixture {
protected:
    kitchen_test::SdlNoDisplay sdl;
};

TEST_F(ShippedSoundsTest, EveryClipDecodesWithItsLengthAndNoClickAtItsEdges) {
    ASSERT_TRUE(ContentLoader(engine).LoadClips(std::string(KITCHEN_SOURCE_DIR) + "/content/sounds/clips.json"))
        << LogText();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) GTEST_SKIP() << "no dummy audio device: " << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    int checked = 0;
    for (const auto& [name, clip] : engine.GetResources().Clips()) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV(clip->file.c_str());
        ASSERT_NE(chunk, nullptr) << clip->file << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(int16_t);
        const size_t frames = count / channels;
        EXPECT_NEAR(static_cast<double>(frames) / frequency, clip->length, 0.02) << clip->file;
        auto level = [&](size_t frame) {
            int peak = 0;
            for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(int{samples[frame * channels + c]}));
            return peak / 32768.0f;
        };
        auto ownSteps = [&] {
            std::vector<float> steps;
            for (size_t f = 1; f < frames; ++f)
                for (int c = 0; c < channels; ++c)
                    steps.push_back(std::abs(samples[f * channels + c] - samples[(f - 1) * channels + c]) / 32768.0f);
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            return steps[steps.size() * 999 / 1000];
        };
        auto seam = [&] {
            float jump = 0;
            for (int c = 0; c < channels; ++c)
                jump = std::max(jump, std::abs(samples[(frames - 1) * channels + c] - samples[c]) / 32768.0f);
            return jump;
        };
        bool loop = clip->stream || name.ends_with("_loop");
        if (loop) {
            EXPECT_LE(seam(), std::max(kLoopSeam, ownSteps())) << "the loop's end does not meet its beginning";
        } else {
            EXPECT_LE(level(0), kOneShotEdge) << "starts with a click";
            EXPECT_LE(level(frames - 1), kOneShotEdge) << "ends with a click";
        }
        Mix_FreeChunk(chunk);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    Mix_CloseAudio();
}

}  // namespace
