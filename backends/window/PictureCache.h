#pragma once
// Pictures loaded once per resolved file, as 32-bit ARGB pixels for our own
// drawing or as textures of one SDL renderer.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "SdlHandles.h"

namespace win {

// The columns [first, end) of a picture row that are not wholly clear.
struct RowSpan {
    uint16_t first = 0, end = 0;
};

// A picture's pixels (ARGB8888) and, if known, each row's span.
struct Texels {
    const SDL_Surface* surface = nullptr;
    const RowSpan* rows = nullptr;
};

struct Picture {
    SDL_Texture* texture = nullptr;  // with a renderer
    SDL_Surface* pixels = nullptr;   // without one
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets anything through
    std::shared_ptr<const std::vector<RowSpan>> rows;  // with pixels
    bool missing() const { return !texture && !pixels; }  // missing or unreadable: draw nothing
    Texels texels() const { return {pixels, rows ? rows->data() : nullptr}; }
};

class PictureCache {
public:
    // Textures of `renderer`, or pixels when it is nullptr.
    explicit PictureCache(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    const Picture& get(const std::string& file);

private:
    Picture load(const std::string& file, const std::string& path);

    SDL_Renderer* renderer_;
    // Names map to files through the search path; when the path changes the
    // names are looked up again, the loaded files stay.
    std::vector<std::string> searchPath_;
    std::unordered_map<std::string, Picture> byName_;
    std::unordered_map<std::string, Picture> byPath_;
    std::vector<TexturePtr> textures_;
    std::vector<SurfacePtr> surfaces_;
};

}  // namespace win
