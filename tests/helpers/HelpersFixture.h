// Shared pieces of the helper tests: a call recorder for named callbacks and a fixture that
// steps time in exact binary fractions, so tween values can be compared exactly.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "support/EngineFixture.h"

namespace helpers_test {

// Receives callbacks by name and records them in order.
class CallRecorder : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Method("Done", &CallRecorder::Done);
        b.Method("DoneWith", &CallRecorder::DoneWith);
        b.Method("OnValue", &CallRecorder::OnValue);
        b.Method("Tick", &CallRecorder::Tick);
    }
    std::vector<std::string> calls;
    void Done() { calls.push_back("Done"); }
    void DoneWith(int n) { calls.push_back("DoneWith " + std::to_string(n)); }
    void OnValue(float v) { calls.push_back("OnValue " + std::to_string(v)); }
    void Tick() { calls.push_back("Tick"); }
};

class HelpersTest : public kitchen_test::EngineFixture {
protected:
    // Exact in binary floating point: sums of frame times stay exact.
    static constexpr float kDt = 1.0f / 64;

    // Loads a scene built by `build` and runs its first frame.
    void Build(platform::BuildList::Builder build) { LoadBuilt("Helpers", std::move(build)); }
    platform::SceneObject& Obj(const char* name) {
        platform::SceneObject* o = engine.FindIncludingInactive(name);
        if (o == nullptr) throw std::runtime_error(std::string("test scene lacks ") + name);
        return *o;
    }
    void Run(float seconds) { engine.RunFor(seconds, kDt); }
};

inline void ExpectVec(const platform::Vec3& got, const platform::Vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace helpers_test
