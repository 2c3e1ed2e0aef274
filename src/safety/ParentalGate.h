// ParentalGate: a full-screen panel between the child and everything that leaves the game
// (a web or store page, a rewarded video, the grown-ups' corner). It asks a multiplication, as
// numerals ("7 x 4") and in words ("seven times four"); the grown-up types the two-digit
// answer on a number pad and then holds the tick for `holdSeconds`. Neither can be done by
// tapping at random: a tap on a key picks one of ten, and a tap on the tick does nothing until
// it has been held. `questionsToPass` right answers in a row pass it and run what was asked; a
// wrong answer brings a new question, and `wrongAnswersToClose` wrong ones close it, as does
// `openSeconds` without a pass (so a child left tapping starts again only after a rest). Factors
// are drawn from the engine's random numbers so that every answer has two digits.
//
// A gate closed or failed runs nothing and rests (GateLockout: `lockoutSeconds`, 30 s, 2 min,
// then 10 min, until a pass or a new day). Asked while it rests, it shows `restPanel`, a calm
// picture with a bar of the time left, which a tap or `restShowSeconds` take away.
//
// One lives in the first scene and survives scene loads; its panels are drawn over every scene.
//
// Putting it in front of something:
//   - a button in a scene: bind onClick to ParentalGate.OpenUrl with the address, or put a
//     GatedButton on the button (its onPassed holds the bindings to run after a pass);
//   - code: ParentalGate::Ask(action), or ParentalGate::BeforeRewardedVideo(start), which asks
//     only while `gateRewardedVideos` is on (the rewarded-video relays already use it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/components/Image.h"
#include "platform/components/Widgets.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ParentalGate : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ParentalGate>& b);

    // The gate of this run: the latest one created.
    static platform::RunStatic<platform::Ref<ParentalGate>> Instance;

    platform::Ref<platform::SceneObject> panel;                   // the full-screen panel; active while asking
    platform::Ref<platform::Text> sum;                            // the question in numerals, "7 x 4"
    platform::Ref<platform::Text> question;                       // the question in words (optional)
    std::vector<platform::Ref<platform::Text>> typedLabels;       // the two boxes of the typed answer
    std::vector<platform::Ref<platform::SceneObject>> keys;       // the number pad, keys[d] types d
    platform::Ref<platform::SceneObject> holdButton;              // the tick, held to answer
    platform::Ref<platform::Image> holdBar;                       // fills while the tick is held (optional)
    std::vector<platform::Ref<platform::SceneObject>> passMarks;  // one shown per right answer (optional)
    platform::Ref<platform::SceneObject> restPanel;               // the calm picture while the gate rests
    platform::Ref<platform::Image> restBar;                       // the rest's time left (optional)
    int questionsToPass = 2;
    int wrongAnswersToClose = 2;
    int smallestFactor = 2;  // factors are drawn from [smallestFactor, largestFactor], at most 12
    int largestFactor = 9;
    float holdSeconds = 3;
    float openSeconds = 60;  // left open this long unpassed, it closes (and rests) by itself
    std::vector<float> lockoutSeconds{30, 120, 600};
    float restShowSeconds = 4;
    bool gateRewardedVideos = true;  // rewarded videos from menu and decoration buttons ask first

    // Shows the panel with a new question; `onPass` runs once the gate is passed. While the
    // gate rests it shows the rest picture instead and drops the request; while the panel is
    // up, a second request is dropped too (both logged).
    void Open(std::function<void()> onPass, std::string what);
    bool IsOpen() const;
    bool IsResting() const;  // the rest picture is up
    // Seconds before the gate opens again after a close or a failure; 0 when it may open.
    double RestSecondsLeft() const;

    // A key of the number pad: the digit goes into the next box; a third digit starts again.
    void Digit(int digit);
    // The tick pressed and released: held for `holdSeconds` with two digits typed, it answers.
    void HoldDown();
    void HoldUp();
    // The close button: the panel goes, nothing runs, the gate rests.
    void Close();
    // Takes the rest picture away.
    void CloseRest();
    // Opens `url` (a web or store page) after a pass, through LinkOut.
    void OpenUrl(std::string url);

    // The current question, its answer and what has been typed so far.
    int FactorA() const { return _a; }
    int FactorB() const { return _b; }
    int Answer() const { return _a * _b; }
    const std::string& Typed() const { return _typed; }

    // Asks the run's gate before `action`; without a gate nothing runs (logged).
    static void Ask(std::function<void()> action, std::string what);
    // Before a rewarded video from a button: asks while the gate's `gateRewardedVideos` is on,
    // runs `start` at once with the setting off; without a gate no video starts (logged).
    static void BeforeRewardedVideo(std::function<void()> start);

    // "seven" for 7; numbers 0 to 12.
    static std::string InWords(int n);

    void OnCreate() override;
    void OnUpdate() override;

private:
    void NewQuestion();
    void ShowTyped();
    void Submit();
    void Finish(bool passed, const std::string& why);
    void ShowRest(const std::string& what, double left);

    std::function<void()> _onPass;
    std::string _what;
    int _a = 0, _b = 0;
    std::string _typed;
    int _right = 0;
    int _wrong = 0;
    bool _holding = false;
    double _holdStart = 0;
    double _openedAt = 0;
    double _restShownAt = 0;
};

// GatedButton: put on a button whose action leaves the game; bind the button's onClick to
// GatedButton.Press and move the button's bindings into onPassed. They run after a pass.
class GatedButton : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<GatedButton>& b);

    platform::SceneEvent onPassed;

    void Press();
};

PLATFORM_EXTERN_CLASS(ParentalGate);
PLATFORM_EXTERN_CLASS(GatedButton);
