// The mediation handler's debug panel: layout, labels, font sizes, its buttons and the
// frame-rate readout.
#include <gtest/gtest.h>

#include "mediation/MediationFixture.h"
#include "platform/engine/Engine.h"

using namespace platform;
using kitchen_test::MediationFixture;

namespace {

class DebugPanelTest : public MediationFixture {
protected:
    void SetUp() override {
        MediationFixture::SetUp();
        // The base set-up comes first because it gives the SDK its one-frame delays. The
        // rectangles expected in the layout test belong to this screen size, and the frame-rate
        // label spans it completely.
        engine.SetScreenSize({1000, 600});
    }
    // Returns the first match or null. The pointer refers into the GUI's own list, so use it
    // before another frame is run.
    const Gui::Command* FindCommand(Gui::Command::Kind kind, const std::string& text) {
        for (auto& c : engine.GetGui().Commands())
            if (c.kind == kind && c.text == text) return &c;
        return nullptr;
    }
};

struct ButtonCase {
    const char* label;
    GuiRect rect;
};

TEST_F(DebugPanelTest, PanelLayoutLabelsAndFontSizes) {
    StartHandler(true);
    Tovo_MediationHandler::OutputMessage("ready");
    Seconds(5.0f);  // the smoothed frame time settles on 1/60 s

    auto& commands = engine.GetGui().Commands();
    // One frame-rate label, seven buttons and one message label make nine. The count is asserted
    // because front() and back() below rely on the readout being drawn first and the message last.
    ASSERT_EQ(commands.size(), 9u);
    const Gui::Command& fps = commands.front();
    EXPECT_EQ(fps.kind, Gui::Command::Kind::Label);
    EXPECT_EQ(fps.text, "60 fps");
    EXPECT_EQ(fps.rect.width, 1000);
    EXPECT_EQ(fps.rect.height, 600);
    EXPECT_EQ(fps.style.alignment, GuiAlign::LowerRight);
    EXPECT_EQ(fps.style.fontSize, 36);
    EXPECT_EQ(fps.style.textColor, (Color{0, 0, 0.5f, 1}));

    const ButtonCase buttons[] = {
        {"Request\nBanner", {100, 30, 350, 90}},        {"Destroy\nBanner", {100, 135, 350, 90}},
        {"Request\nInterstitial", {100, 240, 350, 90}}, {"Show\nInterstitial", {100, 345, 350, 90}},
        {"Destroy\nInterstitial", {100, 450, 350, 90}}, {"Request\nRewarded Video", {550, 240, 350, 90}},
        {"Show\nRewarded Video", {550, 345, 350, 90}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.label);
        const Gui::Command* c = FindCommand(Gui::Command::Kind::Button, b.label);
        ASSERT_NE(c, nullptr);
        // The tolerance absorbs float rounding in the computed positions.
        EXPECT_NEAR(c->rect.x, b.rect.x, 1e-3);
        EXPECT_NEAR(c->rect.y, b.rect.y, 1e-3);
        EXPECT_NEAR(c->rect.width, b.rect.width, 1e-3);
        EXPECT_NEAR(c->rect.height, b.rect.height, 1e-3);
        EXPECT_EQ(c->style.fontSize, 35);
    }

    const Gui::Command& message = commands.back();
    EXPECT_EQ(message.kind, Gui::Command::Kind::Label);
    EXPECT_EQ(message.text, "ready");
    EXPECT_NEAR(message.rect.x, 550, 1e-3);
    EXPECT_NEAR(message.rect.y, 555, 1e-3);
    EXPECT_NEAR(message.rect.width, 350, 1e-3);
    EXPECT_NEAR(message.rect.height, 30, 1e-3);
    // Compared with a default style, so the message must keep the standard size while the buttons
    // use 35.
    EXPECT_EQ(message.style.fontSize, GuiStyle{}.fontSize);
}

struct PressCase {
    const char* label;
    std::vector<std::string> calls;  // what the press asks of the SDK
};

TEST_F(DebugPanelTest, EachButtonRunsItsOperationWhenPressed) {
    // The rows depend on their order. The banner is destroyed in the second row, so showing the
    // interstitial later adds no "destroy banner" call, and each show relies on an ad that an
    // earlier request or reload has filled.
    const PressCase cases[] = {
        {"Request\nBanner", {"load banner test-banner"}},
        {"Destroy\nBanner", {"destroy banner test-banner"}},
        {"Request\nInterstitial", {"destroy interstitial test-interstitial", "load interstitial test-interstitial"}},
        {"Show\nInterstitial", {"show interstitial test-interstitial"}},
        {"Destroy\nInterstitial", {"destroy interstitial test-interstitial"}},
        {"Request\nRewarded Video", {"load rewarded test-rewarded"}},
        {"Show\nRewarded Video", {"show rewarded test-rewarded"}},
    };
    StartHandler(true);
    Frames(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Only calls after this point are compared. The reload that follows a closed ad happens in
        // the settling frames at the end of a round and so is not counted against the next press.
        size_t before = sdk.Calls().size();
        engine.GetGui().PressButton(c.label);
        engine.Step();
        std::vector<std::string> made(sdk.Calls().begin() + static_cast<long>(before), sdk.Calls().end());
        EXPECT_EQ(made, c.calls);
        Frames(5);  // the ad's events settle before the next press
    }
    // The two rewarded presses after "Destroy Interstitial" create no new interstitial, so the
    // handler still holds the destroyed one.
    EXPECT_TRUE(handler->interstitial->IsDestroyed());
}

TEST_F(DebugPanelTest, HiddenPanelDrawsNothingWhileTheFrameTimeIsStillSmoothed) {
    StartHandler(false);
    // About 6.7 seconds of hidden frames let the smoothed time settle on 1/30 s. The panel is then
    // visible for a single frame before the label is read, so "30 fps" is possible only if
    // smoothing went on while nothing was drawn.
    for (int i = 0; i < 200; ++i) engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(engine.GetGui().Commands().empty());
    handler->ShowTestSuite = true;
    engine.Step(1.0f / 30.0f);
    ASSERT_FALSE(engine.GetGui().Commands().empty());
    EXPECT_EQ(engine.GetGui().Commands().front().text, "30 fps");
}

}  // namespace
