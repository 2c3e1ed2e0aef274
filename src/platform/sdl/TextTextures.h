// TextTextures: text rendered with a system font (DejaVu Sans Bold, else DejaVu Sans) into
// white textures that the renderer tints. Fonts are opened once per pixel size; a rendered
// text is kept while it is drawn and dropped a while after it was last drawn.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {
class DebugLog;
}

namespace platform::sdl {

class TextTextures {
public:
    explicit TextTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    enum class Align { Left, Center, Right };
    struct Rendered {
        SDL_Texture* texture = nullptr;  // null for empty text or when no font is available
        int w = 0, h = 0;                // texture size in pixels
    };
    // `text` (lines split at '\n', aligned among themselves) at a glyph height of `pixelSize`.
    Rendered Get(const std::string& text, int pixelSize, Align align, DebugLog& log);
    // Ends a frame: drops texts not drawn for a while.
    void EndFrame();
    // The font file in use, empty when none was found.
    static std::string FontFile();

private:
    struct Entry {
        Rendered rendered;
        long lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, DebugLog& log);

    SDL_Renderer* _renderer;
    std::map<int, TTF_Font*> _fonts;
    std::map<std::tuple<std::string, int, Align>, Entry> _texts;
    long _frame = 0;
    bool _reportedNoFont = false;
};

}  // namespace platform::sdl
