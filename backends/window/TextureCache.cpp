/*
 * Finds pictures in two steps, name to resolved path and path to texture, so two names that
 * resolve to one file share a single texture.
 */
#include "TextureCache.h"

#include <SDL_image.h>

#include "engine/Pictures.h"

namespace win {

// The reference points into byName_, so it holds only until a later call sees a changed search
// path and clears that map.
const Picture& TextureCache::get(const std::string& file) {
    auto& assets = eng::Assets::instance();
    if (assets.searchPath() != searchPath_) {
        searchPath_ = assets.searchPath();
        byName_.clear();
    }
    if (auto found = byName_.find(file); found != byName_.end()) return found->second;

    Picture picture;
    if (auto path = assets.resolve(file)) {
        auto loaded = byPath_.find(*path);
        if (loaded == byPath_.end()) loaded = byPath_.emplace(*path, load(file, *path)).first;
        picture = loaded->second;
    } else {
        assets.reportMissing(file, "not found");
    }
    // Failures are kept too, as an empty picture, so repeated calls neither retry nor report the
    // name again.
    return byName_.emplace(file, picture).first->second;
}

Picture TextureCache::load(const std::string& file, const std::string& path) {
    SurfacePtr surface(IMG_Load(path.c_str()));
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        eng::Assets::instance().reportMissing(file, SDL_GetError());
        return {};
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Picture picture{texture.get(), surface->w, surface->h};
    owned_.push_back(std::move(texture));
    return picture;
}

}  // namespace win
