#pragma once
// Pictures as textures of one renderer, loaded once per resolved file.
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "SdlHandles.h"

namespace win {

struct Picture {
    SDL_Texture* texture = nullptr;  // nullptr: missing or unreadable, draw nothing
    int width = 0, height = 0;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    const Picture& get(const std::string& file);

private:
    Picture load(const std::string& file, const std::string& path);

    SDL_Renderer* renderer_;
    // Names map to files through the search path; when the path changes the
    // names are looked up again, the loaded files stay.
    std::vector<std::string> searchPath_;
    std::unordered_map<std::string, Picture> byName_;
    std::unordered_map<std::string, Picture> byPath_;
    std::vector<TexturePtr> owned_;
};

}  // namespace win
