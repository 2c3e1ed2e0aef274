/*
 * Get answers from a cache keyed by text, clamped size and alignment; on a miss it takes a font
 * from Font, renders a surface and turns that into a texture. Get stamps the entry it serves with
 * the frame counter, and EndFrame advances that counter and destroys entries whose stamp is too
 * old, so it belongs once at the end of a frame. The cache owns the textures it hands out: callers
 * neither destroy them nor hold them across frames without asking again.
 */
#include "platform/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/DebugLog.h"

namespace platform::sdl {

namespace {
// An entry last served in frame 10 survives until the counter reaches 131, since 131 - 10 = 121 is
// the first difference above 120.
constexpr long kKeepFrames = 120;
constexpr int kMinPixels = 4, kMaxPixels = 400;
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
}  // namespace

TextTextures::~TextTextures() {
    for (auto& [key, e] : _texts) SDL_DestroyTexture(e.rendered.texture);
    for (auto& [size, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

std::string TextTextures::FontFile() {
    std::error_code ec;
    for (const char* f : kFontFiles)
        if (std::filesystem::exists(f, ec)) return f;
    return {};
}

TTF_Font* TextTextures::Font(int pixelSize, DebugLog& log) {
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    std::string file = FontFile();
    if (!file.empty()) font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr && !_reportedNoFont) {
        _reportedNoFont = true;
        log.Write(file.empty()
                      ? std::string("Renderer: no font found (install fonts-dejavu-core); text is not drawn")
                      : "Renderer: cannot open the font " + file + " (" + TTF_GetError() + "); text is not drawn");
    }
    // A null font is stored as well, so a size that failed to open is not looked up on disk again.
    _fonts.emplace(pixelSize, font);
    return font;
}

TextTextures::Rendered TextTextures::Get(const std::string& text, int pixelSize, Align align, DebugLog& log) {
    if (text.empty()) return {};
    // Clamping before the key is built lets out-of-range sizes share an entry: 1 and 4 both become
    // 4.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    auto key = std::make_tuple(text, pixelSize, align);
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUsed = _frame;
        return it->second.rendered;
    }
    Rendered r;
    if (TTF_Font* font = Font(pixelSize, log)) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (text.find('\n') != std::string::npos) {
            // The alignment is state of the font, which the texts of this size share, so it is set
            // anew before each wrapped rendering.
            TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
        } else {
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        if (surface != nullptr) {
            r.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            r.w = surface->w;
            r.h = surface->h;
            SDL_FreeSurface(surface);
            if (r.texture) {
                SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // Failures are kept too, so a text that cannot be drawn is not tried again every frame.
    _texts.emplace(std::move(key), Entry{r, _frame});
    return r;
}

void TextTextures::EndFrame() {
    ++_frame;
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
