// Tests over the game's real content: starting the game on an engine as the front ends do,
// a temporary folder for a preference file, objects of the running scenes by path, and a
// fixture with the steps the level tests share.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/GameContent.h"
#include "platform/content/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"
#include "support/EngineFixture.h"

namespace kitchen_test {

using platform::SceneObject;

inline const std::string kGameContent = std::string(KITCHEN_SOURCE_DIR) + "/content";

// Screen, the game's classes and everything under `contentDir` (the level table too); true
// when nothing was reported.
inline bool LoadGameContent(platform::Engine& engine, const std::string& contentDir = kGameContent) {
    engine.SetScreenSize({1280, 720});
    RegisterGameClasses(engine.Classes());
    return ::LoadGameContent(engine, contentDir);
}

// The object at `path` from a root of any loaded scene or the persistent scene.
inline platform::SceneObject& ObjectAt(const platform::Engine& engine, const std::string& path) {
    if (platform::SceneObject* obj = engine.Director().FindPath(path)) return *obj;
    throw std::runtime_error("no object " + path + " in scene " + engine.ActiveScene().Name());
}

// Log lines that show broken content: failed scene loads, content errors, content reports.
inline std::string ContentProblems(platform::Engine& engine) {
    std::string found;
    for (const auto& line : engine.Log().Lines())
        if (line.find("Content error") != std::string::npos || line.find("was not loaded") != std::string::npos ||
            line.rfind("Content: ", 0) == 0 || line.find("could not be found") != std::string::npos)
            found += line + "\n";
    return found;
}

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kitchen-game-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

// A fixture over the shipped content: objects by path, the active scene, and the way from a
// level's done screen back to the menu.
class GameFixture : public EngineFixture {
protected:
    platform::SceneObject& At(const std::string& path) { return ObjectAt(engine, path); }
    std::string Scene() const { return engine.ActiveScene().Name(); }

    // Taps the done screen's menu button. This early in a run the ad pacing skips the
    // interstitial: one skip line, the menu at once, no loading cover, no ad.
    void DoneScreenToMenu() {
        const int skips = SkipLines();
        Tap(At("Canvas/ToMenu"));
        Frames(1);
        ASSERT_EQ(Scene(), "Menu") << LogText();
        EXPECT_EQ(SkipLines(), skips + 1) << LogText();
        EXPECT_FALSE(At("LoadingScreen/Cover").ActiveSelf());
        EXPECT_FALSE(LogHas("HandleInterstitialOpened event received")) << LogText();
    }

    int SkipLines() {
        int n = 0;
        for (const auto& line : engine.Log().Lines()) n += line.rfind("Interstitial skipped: ", 0) == 0 ? 1 : 0;
        return n;
    }

    // Types `answer` on the open parental gate's keys and holds its tick for `holdFor` seconds
    // (the gate's hold time and a frame when not given), all through the pointer.
    void AnswerParentalGate(int answer, float holdFor = -1) {
        ParentalGate* gate = ParentalGate::Instance.Get().Get();
        ASSERT_NE(gate, nullptr);
        for (char c : std::to_string(answer)) Tap(At("ParentalGate/Panel/Key" + std::string(1, c)));
        const platform::Vec2 tick = ScreenOf(At("ParentalGate/Panel/Hold"));
        engine.PointerDown(tick);
        Frames(1);
        Seconds(holdFor >= 0 ? holdFor : gate->holdSeconds + 1.0f / 60.0f);
        engine.PointerUp(tick);
        Frames(1);
    }

    // Answers the open parental gate right, through the pointer, until it lets the request
    // through.
    void PassParentalGate() {
        ParentalGate* gate = ParentalGate::Instance.Get().Get();
        ASSERT_NE(gate, nullptr);
        for (int i = 0; i < 10 && gate->IsOpen(); ++i) ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(gate->Answer()));
        ASSERT_FALSE(gate->IsOpen()) << LogText();
        EXPECT_TRUE(LogHas("Parental gate passed")) << LogText();
    }

    // Plays the decoration board on screen to its done screen `doneScene`: category n gets the
    // slot that holds item drops[n], each drop through the pointer onto the dish; then Done
    // (and the next button a board shows after Done, if it has one).
    void DecorateToDone(const std::vector<int>& drops, const std::string& doneScene) {
        for (size_t n = 0; n < drops.size(); ++n) {
            Tap(At("Canvas/Category" + std::to_string(n)));
            Seconds(0.1f);
            DragOnto(At("Canvas/Panel2/Slots/" + std::to_string(drops[n])), At("Canvas/Hit"));
            EXPECT_TRUE(At("Canvas/Dish/Place" + std::to_string(n)).ActiveSelf()) << "category " << n;
            EXPECT_EQ(At("Canvas/DoneBtn").ActiveSelf(), n + 1 == drops.size()) << "category " << n;
        }
        ASSERT_TRUE(At("Canvas/DoneBtn").ActiveSelf());
        Tap(At("Canvas/DoneBtn"));
        if (SceneObject* next = engine.ActiveScene().FindPath("Canvas/NextBtn"); next && next->ActiveSelf()) {
            Seconds(1);
            Tap(*next);
        }
        Seconds(0.5f);
        ASSERT_EQ(engine.ActiveScene().Name(), doneScene) << LogText();
    }
};

}  // namespace kitchen_test
