// Start-up of the window front end, shared by the window and its benchmark: the game starts,
// runs its first frame and decodes the sprites of that frame on a second thread while this
// thread connects to the display and opens the window with its renderer. The two take about
// as long, and the first frame comes up sooner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/Window.h"

namespace platform {
class Engine;
}
namespace platform::sdl {
class Renderer;
class SdlLibraries;
}  // namespace platform::sdl

namespace kitchen {

// The display connection and the window; `why` says what is missing when there is none.
struct Display {
    std::unique_ptr<platform::sdl::SdlLibraries> video;
    std::unique_ptr<platform::sdl::Window> window;
    std::string why;
};
// Starts SDL's video and opens the game's window of `shape` (the main thread's part);
// `scale` is called with the window's output scale as soon as it is known, before the window
// opens.
Display OpenDisplay(const platform::sdl::WindowShape& shape, const std::function<void(float)>& scale = {});

// The sprites of the first frame, decoded ahead; their surfaces are freed unless adopted.
struct FirstFrame {
    std::vector<platform::sdl::SpriteTextures::Raster> rasters;
    bool sceneFound = true;  // false: `scene` is not in the build list
    FirstFrame() = default;
    FirstFrame(FirstFrame&&) = default;
    FirstFrame& operator=(FirstFrame&& other);
    ~FirstFrame() { Free(); }
    void Free();
};
// Starts the game from `content` on `engine`, runs its first frame, goes to `scene` when one
// is given and decodes the sprites the next drawing will use, at the output scale `scale`
// gives (waited for only then). Calls no renderer: it may run on another thread while nothing
// else touches `engine`.
FirstFrame PrepareFirstFrame(platform::Engine& engine, const std::string& content, const std::string& scene,
                             const std::function<float()>& scale = {});

// Both at once: the display on this thread, the game on a second one.
struct WindowStart {
    Display display;
    FirstFrame first;
};
WindowStart StartWindowAndGame(platform::Engine& engine, const std::string& content, const std::string& scene,
                               const platform::sdl::WindowShape& shape = {});

// Makes the textures of the decoded sprites on `renderer`, so its first Draw need not decode.
void AdoptFirstFrame(FirstFrame& first, platform::sdl::Renderer& renderer);

}  // namespace kitchen
