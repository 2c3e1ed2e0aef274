#include "safety/ParentalGate.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

platform::RunStatic<platform::Ref<ParentalGate>> ParentalGate::Instance;

namespace {

constexpr int kLargestWordNumber = 12;

}  // namespace

std::string ParentalGate::InWords(int n) {
    static const char* const kWords[] = {"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                         "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    if (n < 0 || n > kLargestWordNumber) throw platform::ContentError("no word for " + std::to_string(n));
    return kWords[n];
}

void ParentalGate::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
    if (auto* p = panel.Get()) p->SetActive(false);
}

bool ParentalGate::IsOpen() const { return panel.Get() != nullptr && panel->ActiveSelf(); }

int ParentalGate::RightSlot() const {
    auto it = std::find(_choices.begin(), _choices.end(), _a * _b);
    return static_cast<int>(it - _choices.begin());
}

void ParentalGate::Open(std::function<void()> onPass, std::string what) {
    platform::SceneObject& p = *platform::Require(panel.Get(), "ParentalGate.panel");
    if (IsOpen()) {
        GetEngine().Log().Write("Parental gate already open; " + what + " dropped");
        return;
    }
    _onPass = std::move(onPass);
    _what = std::move(what);
    _right = 0;
    _wrong = 0;
    NewQuestion();
    p.SetActive(true);
    GetEngine().Log().Write("Parental gate asks before " + _what);
}

void ParentalGate::NewQuestion() {
    if (answerLabels.size() < 2) throw platform::ContentError("ParentalGate.answerLabels needs at least two labels");
    int low = std::clamp(smallestFactor, 1, kLargestWordNumber);
    int high = std::clamp(largestFactor, low, kLargestWordNumber);
    platform::Random& rng = GetEngine().Rng();
    _a = rng.Range(low, high + 1);
    _b = rng.Range(low, high + 1);
    const int answer = _a * _b;
    // Wrong choices close to the answer, so only working it out tells them apart.
    std::vector<int> near{answer + _a, answer - _a, answer + _b, answer - _b, answer + 1,
                          answer - 1,  answer + 10, answer - 10, answer + 2};
    std::vector<int> wrong;
    for (int n : near)
        if (n > 0 && n != answer && std::find(wrong.begin(), wrong.end(), n) == wrong.end()) wrong.push_back(n);
    for (size_t i = wrong.size(); i > 1; --i)
        std::swap(wrong[i - 1], wrong[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
    _choices.assign(1, answer);
    for (size_t i = 0; _choices.size() < answerLabels.size() && i < wrong.size(); ++i) _choices.push_back(wrong[i]);
    for (size_t i = _choices.size(); i > 1; --i)
        std::swap(_choices[i - 1], _choices[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
    platform::Require(question.Get(), "ParentalGate.question")->text =
        "What is " + InWords(_a) + " times " + InWords(_b) + "?";
    for (size_t i = 0; i < answerLabels.size(); ++i) {
        platform::Text& label =
            *platform::Require(answerLabels[i].Get(), "ParentalGate.answerLabels[" + std::to_string(i) + "]");
        label.text = i < _choices.size() ? std::to_string(_choices[i]) : "";
    }
}

void ParentalGate::Answer(int slot) {
    if (!IsOpen()) return;
    bool right =
        slot >= 0 && slot < static_cast<int>(_choices.size()) && _choices[static_cast<size_t>(slot)] == _a * _b;
    if (right) {
        if (++_right >= questionsToPass) return Finish(true, "Parental gate passed");
    } else {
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
    std::function<void()> action = std::move(_onPass);
    _onPass = nullptr;
    platform::Require(panel.Get(), "ParentalGate.panel")->SetActive(false);
    GetEngine().Log().Write(why);
    if (passed && action) action();
}

void ParentalGate::OpenUrl(std::string url) {
    platform::Engine& engine = GetEngine();
    Open([&engine, url] { engine.OpenUrl(url); }, "opening " + url);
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
    if (gate == nullptr || !gate->gateRewardedVideos) return start();
    gate->Open(std::move(start), "a rewarded video");
}

void GatedButton::Press() {
    platform::Ref<GatedButton> self(this);
    ParentalGate::Ask(
        [self] {
            if (GatedButton* button = self.Get()) button->onPassed.Raise();
        },
        "'" + Object().Name() + "'");
}

void ParentalGate::Bind(platform::ClassBuilder<ParentalGate>& b) {
    b.Field("panel", &ParentalGate::panel);
    b.Field("question", &ParentalGate::question);
    b.Field("answerLabels", &ParentalGate::answerLabels);
    b.Field("questionsToPass", &ParentalGate::questionsToPass);
    b.Field("wrongAnswersToClose", &ParentalGate::wrongAnswersToClose);
    b.Field("smallestFactor", &ParentalGate::smallestFactor);
    b.Field("largestFactor", &ParentalGate::largestFactor);
    b.Field("gateRewardedVideos", &ParentalGate::gateRewardedVideos);
    b.Method("Answer", &ParentalGate::Answer);
    b.Method("Close", &ParentalGate::Close);
    b.Method("OpenUrl", &ParentalGate::OpenUrl);
}

void GatedButton::Bind(platform::ClassBuilder<GatedButton>& b) {
    b.Field("onPassed", &GatedButton::onPassed);
    b.Method("Press", &GatedButton::Press);
}

PLATFORM_COMPILE_CLASS(ParentalGate);
PLATFORM_COMPILE_CLASS(GatedButton);
