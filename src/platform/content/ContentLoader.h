// ContentLoader: fills an engine's resources and build list from a content folder:
//   sprites/sprites.json   sprite manifest        sounds/clips.json    audio clip manifest
//   animations/*.json      one animation each     templates/**/*.json  object templates
//   scenes/build_list.json the scene build list (scene files stay on disk until loaded)
// Formats: docs/scene-files.md. Every problem is logged as a line starting "Content: " that
// names the file; a missing or damaged manifest is skipped and the rest still loads, a bad
// entry inside a manifest is skipped and the other entries load.
#pragma once

#include <string>

namespace platform {

class ObjectHost;

class ContentLoader {
public:
    explicit ContentLoader(ObjectHost& engine) : _engine(engine) {}

    // Loads everything under `contentDir` (sprites first: animations refer to them). True
    // when nothing was reported.
    bool LoadAll(const std::string& contentDir);

    // Each loads one part; false when it reported a problem.
    bool LoadSprites(const std::string& manifest);
    bool LoadClips(const std::string& manifest);
    bool LoadAnimation(const std::string& file);
    bool LoadAnimations(const std::string& folder);
    bool LoadTemplates(const std::string& folder);
    bool LoadBuildList(const std::string& file);

    // Problems reported so far.
    int Problems() const { return _problems; }

private:
    void Report(std::string line);

    ObjectHost& _engine;
    int _problems = 0;
};

}  // namespace platform
