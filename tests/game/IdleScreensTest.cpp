// Left alone, every shipped screen rests and never looks dead. Each level screen, board (also
// with its first panel open), done screen and the menu is watched for 16 s after it settled,
// stepped frame by frame as a window that sleeps whenever the engine says nothing is due:
// - no frame inside such a sleep shows a change (the window would have missed it);
// - at most half of the frames show a change (two thirds on a done screen, where the friend's
//   hop and the menu button's pulse take turns), so the window mostly sleeps;
// - something moves at least every 2.5 s (the menu may stand still), and a hint hand that
//   shows comes back, again and again, fully opaque each time.
#include <algorithm>
#include <regex>
#include <string>

#include "game/GameKit.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"

using platform::SceneObject;

namespace {

constexpr float kDt = 1.0f / 64;
constexpr float kWatchSeconds = 16;

class IdleScreensTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }

    struct Watched {
        int frames = 0, drawn = 0, missed = 0;
        double longestStill = 0;
        int handShowings = 0;  // the hand came into view
        float dimmestShowing = 1;
    };

    // The hint hand's opacity as drawn; 0 when it is not there.
    float HandAlpha() {
        SceneObject* hand = engine.Director().FindPath("Canvas/Hand");
        if (hand == nullptr || !hand->ActiveInHierarchy()) return 0;
        const auto* image = hand->GetComponent<platform::Image>();
        return (image != nullptr ? image->DisplayAlpha() : 1) * platform::GroupAlpha(*hand);
    }

    Watched Watch() {
        Watched w;
        engine.VisibleChange();
        double sleepUntil = engine.Time() + engine.SecondsToNextFrame(), stillSince = engine.Time();
        float handWas = HandAlpha();
        for (; w.frames < kWatchSeconds / kDt; ++w.frames) {
            engine.Step(kDt);
            const bool changed = engine.VisibleChange();
            if (changed && engine.Time() < sleepUntil - 1e-9) ++w.missed;
            sleepUntil = engine.Time() + engine.SecondsToNextFrame();
            if (changed) {
                ++w.drawn;
                w.longestStill = std::max(w.longestStill, engine.Time() - stillSince);
                stillSince = engine.Time();
            }
            const float hand = HandAlpha();
            if (hand > 0 && handWas == 0) {
                ++w.handShowings;
                w.dimmestShowing = std::min(w.dimmestShowing, hand);
            }
            handWas = hand;
        }
        w.longestStill = std::max(w.longestStill, engine.Time() - stillSince);
        return w;
    }

    void Check(const std::string& screen, const Watched& w, bool mayStandStill, double drawnShare) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(w.missed, 0) << "frames with a change inside a sleep";
        EXPECT_LE(w.drawn, w.frames * drawnShare) << "frames drawn of " << w.frames;
        if (!mayStandStill) {
            EXPECT_LE(w.longestStill, 2.5) << "nothing moved for that long";
        }
        if (w.handShowings > 0) {
            EXPECT_GE(w.handShowings, 3) << "the hand comes back over and over";
            EXPECT_GT(w.dimmestShowing, 0.99f) << "fully opaque when it comes back";
        }
    }

    void Open(const std::string& scene) {
        ASSERT_TRUE(engine.LoadScene(scene)) << scene;
        engine.Step(kDt);
        ASSERT_EQ(Scene(), scene);
        // Settled: the plate's first hint after 4 s, a done screen's friend past its meal.
        engine.RunFor(6, kDt);
    }
};

TEST_F(IdleScreensTest, EveryScreenRestsAndNeverLooksDead) {
    const std::regex step("Level[0-9]+_[A-Za-z0-9]+|Decorate_[A-Za-z]+");
    int screens = 0, boards = 0;
    for (int i = 0; i < engine.Scenes().Count(); ++i) {
        const std::string name = engine.Scenes().At(i)->name;
        if (name != "Menu" && !std::regex_match(name, step)) continue;
        Open(name);
        const bool done = name.ends_with("_Done");
        Check(name, Watch(), name == "Menu", done ? 2.0 / 3 : 0.5);
        ++screens;
        if (!name.starts_with("Decorate_")) continue;
        // The first category's panel open: the hand shows its first topping.
        Tap(At("Canvas/Category0"));
        engine.RunFor(1, kDt);
        Check(name + " with its panel open", Watch(), false, 0.5);
        ++boards;
    }
    EXPECT_GT(screens, 40);
    EXPECT_GT(boards, 10);
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

}  // namespace
