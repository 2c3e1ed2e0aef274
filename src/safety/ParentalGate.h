// ParentalGate: a full-screen panel between the child and everything that leaves the game
// (a web or store page, a rewarded video). It asks a multiplication written in words ("seven
// times four"), answered by tapping one of four numbers; a pre-reader cannot read it, an adult
// passes in seconds. `questionsToPass` right answers in a row pass it and run what was asked;
// a wrong answer brings a new question, and `wrongAnswersToClose` wrong answers close it. A
// gate closed or failed runs nothing. Questions come from the engine's random numbers.
//
// One lives in the first scene and survives scene loads; its panel is drawn over every scene.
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

    platform::Ref<platform::SceneObject> panel;               // the full-screen panel; active while asking
    platform::Ref<platform::Text> question;                   // shows the question in words
    std::vector<platform::Ref<platform::Text>> answerLabels;  // the four answer buttons' numbers
    int questionsToPass = 3;  // in a row: a child tapping at random gets through one time in twenty
    int wrongAnswersToClose = 3;
    int smallestFactor = 2;  // factors are drawn from [smallestFactor, largestFactor], at most 12
    int largestFactor = 9;
    bool gateRewardedVideos = true;  // rewarded videos from menu and decoration buttons ask first

    // Shows the panel with a new question; `onPass` runs once the gate is passed. While the
    // panel is up, a second request is dropped (logged).
    void Open(std::function<void()> onPass, std::string what);
    bool IsOpen() const;
    // The answer button in `slot` (0-based) was tapped.
    void Answer(int slot);
    // The close button: the panel goes, nothing runs.
    void Close();
    // Opens `url` (a web or store page) after a pass.
    void OpenUrl(std::string url);

    // The current question: its factors and the number under each answer button.
    int FactorA() const { return _a; }
    int FactorB() const { return _b; }
    const std::vector<int>& Choices() const { return _choices; }
    int RightSlot() const;

    // Asks the run's gate before `action`; without a gate nothing runs (logged).
    static void Ask(std::function<void()> action, std::string what);
    // Before a rewarded video from a button: asks while the gate's `gateRewardedVideos` is on;
    // runs `start` at once without a gate or with the setting off.
    static void BeforeRewardedVideo(std::function<void()> start);

    // "seven" for 7; numbers 0 to 12.
    static std::string InWords(int n);

    void OnCreate() override;

private:
    void NewQuestion();
    void Finish(bool passed, const std::string& why);

    std::function<void()> _onPass;
    std::string _what;
    int _a = 0, _b = 0;
    std::vector<int> _choices;
    int _right = 0;
    int _wrong = 0;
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
