// The mediation handler's frame-rate smoothing and its on-screen debug panel.
#include <cmath>

#include "mediation/Tovo_MediationHandler.h"
#include "platform/engine/Engine.h"

namespace {

// One row of the button table. The action is a plain function pointer, so its lambda cannot
// capture and receives the handler as an argument.
struct PanelButton {
    const char* label;
    float left, top;  // fractions of the screen width and height
    void (*action)(Tovo_MediationHandler&);
};

}  // namespace

// Moves a tenth of the way to the newest frame time, so one slow frame barely shows: from 0.020, a
// frame of 0.030 gives 0.021.
void Tovo_MediationHandler::OnUpdate() { deltaTime += (GetEngine().DeltaTime() - deltaTime) * 0.1f; }

void Tovo_MediationHandler::OnGui() {
    // After every update of the frame and before it is drawn: a panel opened this frame
    // already has no banner over it.
    KeepBannerOffCovers();
    if (!ShowTestSuite) return;
    auto& gui = GetEngine().GetGui();
    float w = gui.ScreenWidth();
    float h = gui.ScreenHeight();

    platform::GuiStyle fpsStyle;
    fpsStyle.alignment = platform::GuiAlign::LowerRight;
    fpsStyle.fontSize = static_cast<int>(h * 0.06f);
    fpsStyle.textColor = {0.0f, 0.0f, 0.5f, 1.0f};
    long fps = deltaTime > 0 ? std::lround(1.0f / deltaTime) : 0;
    gui.Label({0, 0, w, h}, std::to_string(fps) + " fps", fpsStyle);

    platform::GuiStyle buttonStyle;
    buttonStyle.fontSize = static_cast<int>(w * 0.035f);
    static const PanelButton kButtons[] = {
        {"Request\nBanner", 0.1f, 0.05f, [](Tovo_MediationHandler& m) { m.RequestBanner("BOTTOM"); }},
        {"Destroy\nBanner", 0.1f, 0.225f, [](Tovo_MediationHandler& m) { m.DestroyBanner(); }},
        {"Request\nInterstitial", 0.1f, 0.4f, [](Tovo_MediationHandler& m) { m.RequestInterstitial(); }},
        {"Show\nInterstitial", 0.1f, 0.575f, [](Tovo_MediationHandler& m) { m.ShowInterstitial(); }},
        {"Destroy\nInterstitial", 0.1f, 0.75f, [](Tovo_MediationHandler& m) { m.DestroyInterstitial(); }},
        {"Request\nRewarded Video", 0.55f, 0.4f, [](Tovo_MediationHandler& m) { m.RequestRewardBasedVideo(); }},
        {"Show\nRewarded Video", 0.55f, 0.575f, [](Tovo_MediationHandler& m) { m.ShowRewardBasedVideo(); }},
    };
    for (const auto& button : kButtons)
        if (gui.Button({button.left * w, button.top * h, 0.35f * w, 0.15f * h}, button.label, buttonStyle))
            button.action(*this);

    gui.Label({0.55f * w, 0.925f * h, 0.35f * w, 0.05f * h}, outputMessage.Get());
}
