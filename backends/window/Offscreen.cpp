/*
 * Draws scenes into a surface in memory and turns the result into pixels or a PNG file. An
 * OffscreenView builds the surface, a drawing target on it and then the scene renderer; ok() holds
 * once that last part exists, and the other methods check it first. read() and savePng() take
 * whatever the surface holds at that moment. Both ways of saving meet in savePngSurface(), which
 * encodes into a string before any file is written.
 */
#include "backends/window/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "backends/draw/SceneRenderer.h"
#include "backends/draw/SurfaceTarget.h"
#include "backends/window/SdlHandles.h"
#include "backends/window/SdlTarget.h"
#include "backends/window/Window.h"
#include "engine/Files.h"

namespace win {

namespace {

constexpr int kLargestSide = 16384;

// Sizes are rounded before the check: 0.4 becomes 0 and is refused, 16384.4 becomes 16384 and
// passes. Both outputs are written even when the answer is false.
bool validSize(eng::Size s, int& width, int& height) {
    width = static_cast<int>(std::lround(s.width));
    height = static_cast<int>(std::lround(s.height));
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

// A PNG encoded into memory first: only a whole file is then put in place.
Sint64 growingSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
// Asking for the position is a seek by 0 from the current place. Writes only append, so that place
// and the end are both the string's size; any other seek fails.
Sint64 growingSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asked where it stands: the encoder writes straight through.
    return offset == 0 && whence != RW_SEEK_SET ? growingSize(rw) : -1;
}
size_t growingRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t growingWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not of bytes.
    return count;
}
int growingClose(SDL_RWops* rw) {
    // Frees the stream alone; the string belongs to savePngSurface() and is still needed after the
    // close.
    SDL_FreeRW(rw);
    return 0;
}

bool savePngSurface(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->size = growingSize;
    rw->seek = growingSeek;
    rw->read = growingRead;
    rw->write = growingWrite;
    rw->close = growingClose;
    rw->hidden.unknown.data1 = &png;
    // The final 1 hands rw over to be closed by the encoder, so it must not be closed or freed
    // again here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    constexpr unsigned kPictureMode = 0644;
    return eng::replaceFile(path, png, kPictureMode, error);
}

}  // namespace

bool savePng(const Pixels& pixels, const std::string& path, std::string& error) {
    // The surface made below reads the vector's memory directly, so the count has to match: 10 x 5
    // needs exactly 50 entries.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.data.size() != static_cast<std::size_t>(pixels.width) * pixels.height) {
        error = "no pixels to save";
        return false;
    }
    // Borrows the pixels without copying them, so they must outlive the surface. RGBA32 means the
    // bytes r, g, b, a in memory order on any machine, which is how Rgba lays them out.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(pixels.data.data()), pixels.width, pixels.height, 32, pixels.width * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    return savePngSurface(surface.get(), path, error);
}

// Destroyed bottom up: the scene's canvases, the target's pictures, the
// renderer, then the surface under them all.
struct OffscreenView::Impl {
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<DrawTarget> target;
    std::unique_ptr<SceneRenderer> scene;
};

OffscreenView::OffscreenView(eng::Size surface, Drawing drawing) : impl_(std::make_unique<Impl>()) {
    int width = 0, height = 0;
    if (!validSize(surface, width, height)) {
        error_ = "bad surface size " + std::to_string(surface.width) + " x " +
                 std::to_string(surface.height);
        return;
    }
    // A plain surface needs no display and no SDL_Init, nor does SDL's
    // software renderer on it.
    impl_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (impl_->surface && drawing == Drawing::SdlRenderer) {
        impl_->renderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
        if (impl_->renderer) impl_->target = std::make_unique<SdlTarget>(impl_->renderer.get());
    } else if (impl_->surface) {
        impl_->target = std::make_unique<SurfaceTarget>(impl_->surface.get());
    }
    // Reached with no target when either the surface or the SDL renderer could not be made; scene
    // then stays empty and ok() is false.
    if (!impl_->target) {
        error_ = SDL_GetError();
        return;
    }
    impl_->scene = std::make_unique<SceneRenderer>(*impl_->target);
}

OffscreenView::~OffscreenView() = default;

bool OffscreenView::ok() const { return impl_->scene != nullptr; }

void OffscreenView::draw(eng::Scene* scene) {
    if (ok()) impl_->scene->draw(scene);
}

Pixels OffscreenView::read() const {
    Pixels out;
    if (!ok()) return out;
    const SDL_Surface& s = *impl_->surface;
    out.width = s.w;
    out.height = s.h;
    out.data.reserve(static_cast<std::size_t>(s.w) * s.h);
    for (int y = 0; y < s.h; ++y) {
        // Rows are found through the pitch, since SDL may pad them beyond width * 4 bytes.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            const Uint32 p = row[x];
            // ARGB8888 keeps alpha in the top byte of the number: 0xFF102030 becomes r 0x10, g
            // 0x20, b 0x30, a 0xFF.
            out.data.push_back({Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)});
        }
    }
    return out;
}

bool OffscreenView::savePng(const std::string& path, std::string& error) const {
    if (!ok()) {
        error = error_;
        return false;
    }
    return savePngSurface(impl_->surface.get(), path, error);
}

bool screenshot(eng::Scene* scene, eng::Size surface, const std::string& path, std::string& error) {
    // The view lives for this one call, so every screenshot starts from a new surface.
    OffscreenView view(surface);
    if (!view.ok()) {
        error = view.error();
        return false;
    }
    view.draw(scene);
    return view.savePng(path, error);
}

}  // namespace win
