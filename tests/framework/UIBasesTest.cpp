// UI component bases through the frame loop: the on/off state and its event, a button base
// that hears presses only while enabled, the toggle base listening from its enable hook, the
// image and text setters, and a missing element reported as a content error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ButtonBase.h"
#include "framework/ui/ElementBases.h"
#include "framework/ui/ToggleBase.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace Brindle::UI::Api;
using Brindle::Common::Api::Callback;

namespace {

// Builds one "UI" scene per test, drives its components by taps and direct calls, and compares the
// recorded reactions with an exact list. The derived classes' hooks write through this pointer and
// the fixture's event subscribers write to the same vector, so one list shows both what ran and in
// which order. SetUp must point it at the fixture's journal before a hook runs, and TearDown
// resets it because that vector dies with the fixture.
std::vector<std::string>* gJournal = nullptr;

class JournalButton final : public ButtonBase {
protected:
    void OnClick() override { gJournal->push_back("OnClick"); }
};

class JournalToggle final : public ToggleBase {
protected:
    void OnValueChanged(bool isOn) override {
        gJournal->push_back(std::string("OnValueChanged ") + (isOn ? "on" : "off"));
    }
};

class UIBasesTest : public kitchen_test::EngineFixture {
protected:
    std::vector<std::string> journal;
    JournalButton* button = nullptr;
    JournalToggle* toggle = nullptr;
    ImageBase* image = nullptr;
    TextBase* text = nullptr;

    void SetUp() override {
        gJournal = &journal;
        LoadBuilt("UI", [this](Scene& s) {
            auto& b = kitchen_test::AddBox(s, "Button", {-3, 0, 0}, {2, 2});
            b.AddComponent<Button>();
            button = b.AddComponent<JournalButton>();
            auto& t = kitchen_test::AddBox(s, "Toggle", {3, 0, 0}, {2, 2});
            // The Toggle has to share the object with JournalToggle; the last test shows the
            // content error logged without it.
            t.AddComponent<Toggle>();
            toggle = t.AddComponent<JournalToggle>();
            auto& i = kitchen_test::AddBox(s, "Image", {0, 3, 0});
            image = i.AddComponent<ImageBase>();
            auto& l = s.CreateObject("Label");
            l.AddComponent<Text>();
            text = l.AddComponent<TextBase>();
        });
        // Subscribing waits until the scene is built, because the builder above is what fills in
        // button and toggle.
        button->OnClickedEvent().Subscribe(Callback<>([this] { journal.push_back("OnClickedEvent"); }));
        toggle->OnValueChangedEvent().Subscribe(Callback<bool>(
            [this](bool on) { journal.push_back(std::string("OnValueChangedEvent ") + (on ? "on" : "off")); }));
    }
    void TearDown() override { gJournal = nullptr; }
};

TEST_F(UIBasesTest, ToggleOnAFreshComponentTurnsTheStateOnAndTellsSubscribers) {
    std::vector<bool> told;
    button->OnStateChanged().Subscribe(Callback<bool>([&](bool s) { told.push_back(s); }));
    // A fresh component reports State false although it is enabled, so the first Toggle turns the
    // state on and leaves it enabled; only the second one disables it. Subscribers hear true, then
    // false.
    EXPECT_FALSE(button->State());
    EXPECT_TRUE(button->Enabled());
    button->Toggle();
    EXPECT_TRUE(button->State());
    EXPECT_TRUE(button->Enabled());
    button->Toggle();
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(UIBasesTest, ButtonPressRunsTheActionThenTheEventOnlyWhileEnabled) {
    Tap(button->Object());
    EXPECT_EQ(journal, (std::vector<std::string>{"OnClick", "OnClickedEvent"}));
    journal.clear();

    // State is already false on a fresh button, so SetState(false) has to take effect even when
    // the value doesn't change, or the next tap would still be heard.
    button->SetState(false);
    Tap(button->Object());
    EXPECT_TRUE(journal.empty());
    button->Click();  // from code: both, whatever the state
    EXPECT_EQ(journal, (std::vector<std::string>{"OnClick", "OnClickedEvent"}));
    journal.clear();

    button->SetState(true);
    // The repeated call would reveal a second registration: one tap would then journal four
    // entries instead of two.
    button->SetState(true);
    Tap(button->Object());
    EXPECT_EQ(journal, (std::vector<std::string>{"OnClick", "OnClickedEvent"})) << "listeners added once";
}

TEST_F(UIBasesTest, ToggleChangesReachTheDerivedClassAndTheEventWhileEnabled) {
    Tap(toggle->Object());  // on by default: a tap turns it off
    EXPECT_EQ(journal, (std::vector<std::string>{"OnValueChanged off", "OnValueChangedEvent off"}));
    journal.clear();

    toggle->SetState(false);
    Tap(toggle->Object());
    EXPECT_TRUE(journal.empty());
    toggle->SetState(true);
    // The expected "off" fits an element that keeps flipping while nobody listens: the first tap
    // turns it off, the unheard second one on, and this one off again.
    Tap(toggle->Object());
    EXPECT_EQ(journal, (std::vector<std::string>{"OnValueChanged off", "OnValueChangedEvent off"}));
}

TEST_F(UIBasesTest, ImageAndTextSettersChangeTheirElements) {
    const Sprite& bell = engine.GetResources().AddSprite("bell", {1, 1});
    image->SetSprite(&bell);
    // The addresses are compared, so the element must hold this very sprite and not an equal copy.
    EXPECT_EQ(image->ImageComponent()->sprite, &bell);
    text->SetText("Ding");
    EXPECT_EQ(text->TextComponent()->text, "Ding");
}

TEST_F(UIBasesTest, AMissingElementIsAContentErrorNamingTheObject) {
    engine.ActiveScene().CreateObject("Bare").AddComponent<JournalToggle>();
    EXPECT_TRUE(LogHasFragment("on 'Bare' needs a Toggle on the same object")) << LogText();
}

}  // namespace
