// Test fixture: a fresh program run per test, scenes built in code, simulated frames and
// pointer input through the engine's real input path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"

namespace kitchen_test {

class EngineFixture : public ::testing::Test {
protected:
    platform::Engine engine;

    // Adds a scene built by `build` to the build list, loads it and runs one frame, so its
    // creation, enable and scene-start hooks have run.
    void LoadBuilt(const std::string& name, platform::BuildList::Builder build) {
        if (engine.Scenes().IndexOf(name) < 0) engine.Scenes().AddBuilder(name, std::move(build));
        engine.LoadScene(name);
        engine.Step();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    void Seconds(float s) { engine.RunFor(s); }

    platform::Vec2 ScreenOf(const platform::SceneObject& obj) {
        auto p = engine.ScreenPointOf(obj);
        EXPECT_TRUE(p.has_value()) << obj.Name();
        return p.value_or(platform::Vec2{});
    }

    // Presses on `obj` and releases on the same spot, one frame each.
    void Tap(const platform::SceneObject& obj) {
        auto p = ScreenOf(obj);
        engine.PointerDown(p);
        engine.Step();
        engine.PointerUp(p);
        engine.Step();
    }

    // Presses on `item`, moves the pointer in `steps` frames to `to` (screen pixels), releases.
    void DragTo(const platform::SceneObject& item, platform::Vec2 to, int steps = 6) {
        auto from = ScreenOf(item);
        engine.PointerDown(from);
        engine.Step();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            engine.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            engine.Step();
        }
        engine.PointerUp(to);
        engine.Step();
    }
    void DragOnto(const platform::SceneObject& item, const platform::SceneObject& target, int steps = 6) {
        DragTo(item, ScreenOf(target), steps);
    }

    bool LogHas(const std::string& line) const { return const_cast<platform::Engine&>(engine).Log().Contains(line); }
    int LogCount(const std::string& line) const { return const_cast<platform::Engine&>(engine).Log().Count(line); }
    bool LogHasFragment(const std::string& f) const {
        return const_cast<platform::Engine&>(engine).Log().ContainsFragment(f);
    }
    std::string LogText() const {
        std::string all;
        for (auto& l : const_cast<platform::Engine&>(engine).Log().Lines()) all += l + "\n";
        return all;
    }
};

// Adds a visible, pressable box: an image of `size` world units at `pos` under `parent`.
inline platform::SceneObject& AddBox(platform::Scene& scene, const std::string& name, platform::Vec3 pos,
                                     platform::Vec2 size = {1, 1}, platform::SceneObject* parent = nullptr) {
    auto& obj = scene.CreateObject(name, parent);
    obj.SetPosition(pos);
    auto* rect = obj.AddComponent<platform::UiRect>();
    rect->size = size;
    obj.AddComponent<platform::Image>();
    return obj;
}

}  // namespace kitchen_test
