// The scene reader on any text, with the game's classes and content: a scene that reads is
// built and runs 4 frames; one that does not read leaves no objects.
#include <cstdint>

#include "FuzzSupport.h"
#include "game/GameClasses.h"
#include "headless/GameStart.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/SceneFile.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = kitchen_fuzz::Text(data, size);
    platform::Engine engine;
    engine.SetScreenSize({kitchen::kScreenWidth, kitchen::kScreenHeight});
    RegisterGameClasses(engine.Classes());
    platform::ContentLoader(engine).LoadAll(kitchen_fuzz::kContent);
    bool read = false;
    engine.Director().SetFileReader([&](platform::Scene& scene, const std::string&, std::string& error) {
        const size_t persistent = engine.Director().Persistent().Roots().size();
        read = platform::scenefile::ReadText(engine, scene, text, "fuzz.json", error);
        if (!read) {
            kitchen_fuzz::Check(scene.Roots().empty(), "a failed read leaves no objects");
            kitchen_fuzz::Check(engine.Director().Persistent().Roots().size() == persistent,
                                "a failed read leaves no persistent objects");
            kitchen_fuzz::Check(!error.empty(), "a failed read says why");
        }
        return read;
    });
    engine.Scenes().AddFile("Fuzz", "fuzz.json");
    engine.LoadScene("Fuzz");
    for (int i = 0; i < 4; ++i) engine.Step(1.0f / 60.0f);
    return 0;
}
