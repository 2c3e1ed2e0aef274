// Left alone, every shipped screen draws only what moves and never looks dead. Each level
// screen, board (also with its first panel open), done screen and the menu is watched for 16 s
// after it settled, stepped frame by frame as a window that sleeps whenever the engine says
// nothing is due:
// - no frame inside such a sleep shows a change (the window would have missed it);
// - while a hint hand is out it moves on every frame: its sweep restarts without a pause;
// - of the frames without a hand out, at most half show a change (two thirds on a done screen,
//   where the friend's hop and the menu button's pulse take turns), so the window mostly sleeps;
// - something moves at least every 2.5 s (the menu may stand still).
#include <algorithm>
#include <regex>
#include <string>

#include "game/GameKit.h"

using platform::SceneObject;
using platform::Vec3;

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
        int frames = 0, missed = 0;
        int handFrames = 0, handStill = 0;  // frames with the hand out, those where it did not move
        int bareFrames = 0, bareDrawn = 0;  // frames without a hand out, those that show a change
        double longestStill = 0;
    };

    SceneObject* HandOut() {
        SceneObject* hand = engine.Director().FindPath("Canvas/Hand");
        return hand != nullptr && hand->ActiveInHierarchy() ? hand : nullptr;
    }

    Watched Watch() {
        Watched w;
        engine.VisibleChange();
        double sleepUntil = engine.Time() + engine.SecondsToNextFrame(), stillSince = engine.Time();
        const SceneObject* hand = HandOut();
        Vec3 handWas = hand != nullptr ? hand->Position() : Vec3{};
        for (; w.frames < kWatchSeconds / kDt; ++w.frames) {
            engine.Step(kDt);
            const bool changed = engine.VisibleChange();
            if (changed && engine.Time() < sleepUntil - 1e-9) ++w.missed;
            sleepUntil = engine.Time() + engine.SecondsToNextFrame();
            if (changed) {
                w.longestStill = std::max(w.longestStill, engine.Time() - stillSince);
                stillSince = engine.Time();
            }
            const SceneObject* now = HandOut();
            if (now != nullptr && hand != nullptr) {
                ++w.handFrames;
                if (now->Position() == handWas) ++w.handStill;
            } else if (now == nullptr) {
                ++w.bareFrames;
                if (changed) ++w.bareDrawn;
            }
            hand = now;
            if (now != nullptr) handWas = now->Position();
        }
        w.longestStill = std::max(w.longestStill, engine.Time() - stillSince);
        return w;
    }

    void Check(const std::string& screen, const Watched& w, bool mayStandStill, double drawnShare) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(w.missed, 0) << "frames with a change inside a sleep";
        EXPECT_EQ(w.handStill, 0) << "frames the hand stood still of " << w.handFrames << " with it out";
        EXPECT_LE(w.bareDrawn, w.bareFrames * drawnShare) << "frames drawn without a hand out";
        if (!mayStandStill) {
            EXPECT_LE(w.longestStill, 2.5) << "nothing moved for that long";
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

TEST_F(IdleScreensTest, EveryScreenDrawsOnlyWhatMovesAndNeverLooksDead) {
    const std::regex step("Level[0-9]+_[A-Za-z0-9]+|Decorate_[A-Za-z]+");
    int screens = 0, boards = 0, swept = 0;
    for (int i = 0; i < engine.Scenes().Count(); ++i) {
        const std::string name = engine.Scenes().At(i)->name;
        if (name != "Menu" && !std::regex_match(name, step)) continue;
        Open(name);
        const bool done = name.ends_with("_Done");
        Watched w = Watch();
        Check(name, w, name == "Menu", done ? 2.0 / 3 : 0.5);
        ++screens;
        swept += w.handFrames > 0;
        if (!name.starts_with("Decorate_")) continue;
        // The first category's panel open: the hand shows its first topping.
        Tap(At("Canvas/Category0"));
        engine.RunFor(1, kDt);
        w = Watch();
        Check(name + " with its panel open", w, false, 0.5);
        EXPECT_GT(w.handFrames, 0) << name << ": the hand shows a topping";
        ++boards;
    }
    EXPECT_GT(screens, 40);
    EXPECT_GT(boards, 10);
    EXPECT_GT(swept, 20) << "screens watched with a hand sweeping";
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

}  // namespace
