/*
 * Puts a multiplication test in front of an action, which Open keeps until the test is passed.
 * Ask, OpenUrl and BeforeRewardedVideo lead to Open; Digit then fills _typed, HoldDown starts a
 * timed hold, and OnUpdate submits the answer when the hold is long enough. Submit brings another
 * question or calls Finish, through which a pass, a close and a timeout all go. Finish hides the
 * panel and records the result in GateLockout, whose stored rest Open reads before it asks again.
 */
#include "safety/ParentalGate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/GateLockout.h"
#include "safety/LinkOut.h"
#include "safety/ScreenCovers.h"

platform::RunStatic<platform::Ref<ParentalGate>> ParentalGate::Instance;

namespace {

constexpr int kLargestWordNumber = 12;
constexpr int kSmallestAnswer = 10;  // two digits to type, always
constexpr size_t kDigits = 2;

// Rounds up, so a rest with 0.2 s to go reads "1 s" and not "0 s".
std::string WholeSeconds(double s) { return std::to_string(static_cast<long>(std::ceil(s))) + " s"; }

}  // namespace

std::string ParentalGate::InWords(int n) {
    static const char* const kWords[] = {"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                         "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    // The table has entries for 0 to 12, so this check also keeps the index inside it;
    // kLargestWordNumber and the table have to change together.
    if (n < 0 || n > kLargestWordNumber) throw platform::ContentError("no word for " + std::to_string(n));
    return kWords[n];
}

void ParentalGate::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
    if (auto* p = panel.Get()) p->SetActive(false);
    if (auto* r = restPanel.Get()) r->SetActive(false);
    ScreenCovers::Add(panel.Get());
    ScreenCovers::Add(restPanel.Get());
}

bool ParentalGate::IsOpen() const { return panel.Get() != nullptr && panel->ActiveSelf(); }
bool ParentalGate::IsResting() const { return restPanel.Get() != nullptr && restPanel->ActiveSelf(); }

double ParentalGate::RestSecondsLeft() const {
    platform::Engine& engine = GetEngine();
    return GateLockout(engine.Prefs(), engine.Clock(), lockoutSeconds).SecondsLeft();
}

void ParentalGate::Open(std::function<void()> onPass, std::string what) {
    platform::SceneObject& p = *platform::Require(panel.Get(), "ParentalGate.panel");
    if (IsOpen()) {
        GetEngine().Log().Write("Parental gate already open; " + what + " dropped");
        return;
    }
    if (double left = RestSecondsLeft(); left > 0) return ShowRest(what, left);
    _onPass = std::move(onPass);
    _what = std::move(what);
    _right = 0;
    _wrong = 0;
    // Runs after _right is cleared, because it sets the pass marks from that count, and before the
    // panel is shown, so a wrong number of labels throws while the panel is still hidden.
    NewQuestion();
    _openedAt = GetEngine().Time();
    p.SetActive(true);
    GetEngine().Log().Write("Parental gate asks before " + _what);
}

void ParentalGate::ShowRest(const std::string& what, double left) {
    GetEngine().Log().Write("Parental gate resting, " + WholeSeconds(left) + " left (ParentalGate.lockoutSeconds); " +
                            what + " not done");
    platform::Require(restPanel.Get(), "ParentalGate.restPanel")->SetActive(true);
    // Set before OnUpdate, which would otherwise measure from an earlier showing and could take
    // the picture away at once. That call also sets the bar now instead of at the next frame.
    _restShownAt = GetEngine().Time();
    OnUpdate();
}

void ParentalGate::CloseRest() {
    if (auto* r = restPanel.Get()) r->SetActive(false);
}

void ParentalGate::NewQuestion() {
    if (typedLabels.size() != kDigits) throw platform::ContentError("ParentalGate.typedLabels needs two labels");
    int low = std::clamp(smallestFactor, 2, kLargestWordNumber);
    // The upper bound is raised to at least 4 so that the loop can end: factors limited to 2 and 3
    // never reach 10, while 4 x 4 is 16. A draw such as 2 x 3 = 6 is thrown away and both factors
    // are drawn again.
    int high = std::clamp(largestFactor, std::max(low, 4), kLargestWordNumber);  // 4 x 4 has two digits
    platform::Random& rng = GetEngine().Rng();
    do {
        _a = rng.Range(low, high + 1);
        _b = rng.Range(low, high + 1);
    } while (_a * _b < kSmallestAnswer);
    platform::Require(sum.Get(), "ParentalGate.sum")->text = std::to_string(_a) + " x " + std::to_string(_b);
    if (auto* words = question.Get()) words->text = InWords(_a) + " times " + InWords(_b);
    for (size_t i = 0; i < passMarks.size(); ++i)
        if (auto* mark = passMarks[i].Get()) mark->SetActive(static_cast<int>(i) < _right);
    _typed.clear();
    _holding = false;
    ShowTyped();
}

void ParentalGate::ShowTyped() {
    for (size_t i = 0; i < typedLabels.size(); ++i)
        platform::Require(typedLabels[i].Get(), "ParentalGate.typedLabels[" + std::to_string(i) + "]")->text =
            i < _typed.size() ? std::string(1, _typed[i]) : "";
    if (auto* bar = holdBar.Get()) bar->fillAmount = 0;
}

void ParentalGate::Digit(int digit) {
    if (!IsOpen() || digit < 0 || digit > 9) return;
    if (_typed.size() >= kDigits) _typed.clear();
    _typed += static_cast<char>('0' + digit);
    // A digit typed during a hold ends it, so the answer can't change under a running hold.
    _holding = false;
    ShowTyped();
}

void ParentalGate::HoldDown() {
    if (!IsOpen() || _typed.size() < kDigits) return;
    _holding = true;
    _holdStart = GetEngine().Time();
}

void ParentalGate::HoldUp() {
    if (!_holding) return;
    // A release is the end of the hold; the frame's own update may not have seen it yet.
    OnUpdate();
    _holding = false;
    if (auto* bar = holdBar.Get()) bar->fillAmount = 0;
}

void ParentalGate::OnUpdate() {
    if (IsResting()) {
        GetEngine().RequestFrame();  // the rest's bar empties
        const double left = RestSecondsLeft();
        if (auto* bar = restBar.Get()) {
            GateLockout lockout(GetEngine().Prefs(), GetEngine().Clock(), lockoutSeconds);
            const double step = lockout.CurrentStep();
            // The share of the step still to go, so the bar starts full: 30 s left of 120 s gives
            // 0.25.
            bar->fillAmount = step > 0 ? static_cast<float>(left / step) : 0.0f;
        }
        // This limits the picture only; the rest itself goes on after it is hidden.
        if (GetEngine().Time() - _restShownAt >= restShowSeconds) CloseRest();
    }
    if (!IsOpen()) return;
    // Tested before the hold, and measured from Open, not from the latest question: with 60 s, a
    // hold begun at 58 s that needs 3 s is cut off by the close.
    if (GetEngine().Time() - _openedAt >= openSeconds)
        return Finish(false, "Parental gate closed after " + WholeSeconds(openSeconds) +
                                 " unanswered (ParentalGate.openSeconds); " + _what + " not done");
    if (!_holding) {
        // A front end that sleeps while nothing moves wakes to close the gate in time.
        GetEngine().RequestFrameAt(_openedAt + openSeconds);
        return;
    }
    GetEngine().RequestFrame();  // the hold bar fills
    const double held = GetEngine().Time() - _holdStart;
    if (auto* bar = holdBar.Get()) bar->fillAmount = static_cast<float>(std::min(1.0, held / holdSeconds));
    // Submit clears _holding, so one press gives at most one answer.
    if (held >= holdSeconds) Submit();
}

void ParentalGate::Submit() {
    _holding = false;
    const bool right = _typed == std::to_string(Answer());
    if (right) {
        if (++_right >= questionsToPass) return Finish(true, "Parental gate passed");
    } else {
        // Right answers must come in a row, but wrong ones add up over the whole opening: with
        // both limits at 2, right, wrong, right, wrong closes the gate.
        _right = 0;
        if (++_wrong >= wrongAnswersToClose)
            return Finish(false, "Parental gate closed after " + std::to_string(_wrong) +
                                     " wrong answers (ParentalGate.wrongAnswersToClose); " + _what + " not done");
    }
    NewQuestion();
}

void ParentalGate::Close() {
    if (!IsOpen()) return;
    Finish(false, "Parental gate closed; " + _what + " not done");
}

void ParentalGate::Finish(bool passed, const std::string& why) {
    // Moved out first, so the member is already empty when the action runs, and an action that
    // opens the gate again can store its own onPass without this call wiping it.
    std::function<void()> action = std::move(_onPass);
    _onPass = nullptr;
    _holding = false;
    platform::Require(panel.Get(), "ParentalGate.panel")->SetActive(false);
    platform::Engine& engine = GetEngine();
    engine.Log().Write(why);
    GateLockout lockout(engine.Prefs(), engine.Clock(), lockoutSeconds);
    if (passed) {
        lockout.Passed();
        // The last step: the panel is down and the failures are cleared, so an Open called from
        // the action finds neither an open gate nor a rest.
        if (action) action();
        return;
    }
    const double rest = lockout.Failed();
    engine.Log().Write("Parental gate rests for " + WholeSeconds(rest) + " (failure " +
                       std::to_string(lockout.FailsToday()) + " today)");
}

void ParentalGate::OpenUrl(std::string url) {
    // The address is captured by value because the pass comes in a later call, when the parameter
    // is gone.
    Open([url] { LinkOut::Leave(url); }, "opening " + url);
}

void ParentalGate::Ask(std::function<void()> action, std::string what) {
    ParentalGate* gate = Instance.Get().Get();
    if (gate == nullptr) {
        if (auto* engine = platform::Engine::Current())
            engine->Log().Write("No parental gate in this run; " + what + " not done");
        return;
    }
    gate->Open(std::move(action), std::move(what));
}

void ParentalGate::BeforeRewardedVideo(std::function<void()> start) {
    ParentalGate* gate = Instance.Get().Get();
    if (gate == nullptr) return Ask(std::move(start), "a rewarded video");  // refused and logged
    // With the setting off, start runs inside this call, even while the gate rests.
    if (!gate->gateRewardedVideos) return start();
    gate->Open(std::move(start), "a rewarded video");
}

void GatedButton::Press() {
    // Held as a Ref, not as a plain pointer: the gate outlives scene loads and the button may be
    // gone by the time of the pass, in which case nothing is raised.
    platform::Ref<GatedButton> self(this);
    ParentalGate::Ask(
        [self] {
            if (GatedButton* button = self.Get()) button->onPassed.Raise();
        },
        "'" + Object().Name() + "'");
}

// Several of these names reappear in the log and error texts above, so a renamed field needs those
// changed as well.
void ParentalGate::Bind(platform::ClassBuilder<ParentalGate>& b) {
    b.Field("panel", &ParentalGate::panel);
    b.Field("sum", &ParentalGate::sum);
    b.Field("question", &ParentalGate::question);
    b.Field("typedLabels", &ParentalGate::typedLabels);
    b.Field("keys", &ParentalGate::keys);
    b.Field("holdButton", &ParentalGate::holdButton);
    b.Field("holdBar", &ParentalGate::holdBar);
    b.Field("passMarks", &ParentalGate::passMarks);
    b.Field("restPanel", &ParentalGate::restPanel);
    b.Field("restBar", &ParentalGate::restBar);
    b.Field("questionsToPass", &ParentalGate::questionsToPass);
    b.Field("wrongAnswersToClose", &ParentalGate::wrongAnswersToClose);
    b.Field("smallestFactor", &ParentalGate::smallestFactor);
    b.Field("largestFactor", &ParentalGate::largestFactor);
    b.Field("holdSeconds", &ParentalGate::holdSeconds);
    b.Field("openSeconds", &ParentalGate::openSeconds);
    b.Field("lockoutSeconds", &ParentalGate::lockoutSeconds);
    b.Field("restShowSeconds", &ParentalGate::restShowSeconds);
    b.Field("gateRewardedVideos", &ParentalGate::gateRewardedVideos);
    b.Method("Digit", &ParentalGate::Digit);
    b.Method("HoldDown", &ParentalGate::HoldDown);
    b.Method("HoldUp", &ParentalGate::HoldUp);
    b.Method("Close", &ParentalGate::Close);
    b.Method("CloseRest", &ParentalGate::CloseRest);
    b.Method("OpenUrl", &ParentalGate::OpenUrl);
}

void GatedButton::Bind(platform::ClassBuilder<GatedButton>& b) {
    b.Field("onPassed", &GatedButton::onPassed);
    b.Method("Press", &GatedButton::Press);
}

PLATFORM_COMPILE_CLASS(ParentalGate);
PLATFORM_COMPILE_CLASS(GatedButton);
