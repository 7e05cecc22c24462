#include "Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "SceneRenderer.h"
#include "SdlHandles.h"
#include "Window.h"

namespace win {

namespace {

constexpr int kLargestSide = 16384;

bool validSize(eng::Size s, int& width, int& height) {
    width = static_cast<int>(std::lround(s.width));
    height = static_cast<int>(std::lround(s.height));
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

}  // namespace

bool savePng(const Pixels& pixels, const std::string& path, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.data.size() != static_cast<std::size_t>(pixels.width) * pixels.height) {
        error = "no pixels to save";
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(pixels.data.data()), pixels.width, pixels.height, 32, pixels.width * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

// Destroyed bottom up: the scene's textures, then the renderer, then its surface.
struct OffscreenView::Impl {
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<SceneRenderer> scene;
};

OffscreenView::OffscreenView(eng::Size surface) : impl_(std::make_unique<Impl>()) {
    int width = 0, height = 0;
    if (!validSize(surface, width, height)) {
        error_ = "bad surface size " + std::to_string(surface.width) + " x " +
                 std::to_string(surface.height);
        return;
    }
    // A software renderer on a plain surface needs no display and no SDL_Init.
    impl_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (impl_->surface) impl_->renderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
    if (!impl_->renderer) {
        error_ = SDL_GetError();
        return;
    }
    impl_->scene = std::make_unique<SceneRenderer>(impl_->renderer.get());
}

OffscreenView::~OffscreenView() = default;

bool OffscreenView::ok() const { return impl_->scene != nullptr; }

void OffscreenView::draw(eng::Scene* scene) {
    if (!ok()) return;
    impl_->scene->draw(scene);
    SDL_RenderFlush(impl_->renderer.get());
}

Pixels OffscreenView::read() const {
    Pixels out;
    if (!ok()) return out;
    out.width = impl_->surface->w;
    out.height = impl_->surface->h;
    out.data.resize(static_cast<std::size_t>(out.width) * out.height);
    SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data.data(),
                         out.width * 4);
    return out;
}

bool OffscreenView::savePng(const std::string& path, std::string& error) const {
    if (!ok()) {
        error = error_;
        return false;
    }
    if (IMG_SavePNG(impl_->surface.get(), path.c_str()) != 0) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

bool screenshot(eng::Scene* scene, eng::Size surface, const std::string& path, std::string& error) {
    OffscreenView view(surface);
    if (!view.ok()) {
        error = view.error();
        return false;
    }
    view.draw(scene);
    return view.savePng(path, error);
}

}  // namespace win
