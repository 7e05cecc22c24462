/*
 * Finds a picture by name, loads its file on first use and remembers the outcome, failures
 * included. get() looks in byName_ first, then resolves the name and looks in byPath_, so two
 * names for one file share one load. load() makes a texture or plain pixels, owned by textures_ or
 * surfaces_; the Picture entries merely point at them and are valid as long as the cache lives.
 */
#include "PictureCache.h"

#include <SDL_image.h>

#include "engine/Pictures.h"

namespace win {

const Picture& PictureCache::get(const std::string& file) {
    auto& assets = eng::Assets::instance();
    if (assets.searchPath() != searchPath_) {
        searchPath_ = assets.searchPath();
        // References handed out by get() point into this map, so none may be kept across a change
        // of the search path.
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
    // A missing file is stored as an empty Picture too, so it is reported once per name until the
    // search path changes.
    return byName_.emplace(file, picture).first->second;
}

namespace {

bool everyPixelOpaque(const SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

// Pictures wider than a span can count are drawn without spans.
std::shared_ptr<const std::vector<RowSpan>> rowSpans(const SDL_Surface& s) {
    if (s.w > UINT16_MAX) return nullptr;
    auto spans = std::make_shared<std::vector<RowSpan>>(static_cast<std::size_t>(s.h));
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        // Alpha values 0, 0, 9, 255, 0 give the span [2, 4). A wholly clear row of width 5 gives
        // [5, 5), which is empty.
        int first = 0, end = s.w;
        while (first < end && row[first] < 0x01000000u) ++first;
        while (end > first && row[end - 1] < 0x01000000u) --end;
        (*spans)[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
    }
    return spans;
}

}  // namespace

Picture PictureCache::load(const std::string& file, const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    // One pixel format for every picture: 32-bit ARGB copies and blends fast,
    // in SDL and in our own drawing.
    SurfacePtr surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                              : nullptr);
    TexturePtr texture(surface && renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface.get())
                                            : nullptr);
    // Having no texture is a failure only when there is a renderer to make one for.
    if (!surface || (renderer_ && !texture)) {
        eng::Assets::instance().reportMissing(file, SDL_GetError());
        return {};
    }
    Picture picture{texture.get(), nullptr, surface->w, surface->h, everyPixelOpaque(*surface), nullptr};
    if (texture) {
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        // Moving the owner into the list leaves the SDL object where it is, so the pointer already
        // in picture stays good.
        textures_.push_back(std::move(texture));
    } else {
        picture.pixels = surface.get();
        picture.rows = rowSpans(*surface);
        surfaces_.push_back(std::move(surface));
    }
    return picture;
}

}  // namespace win
