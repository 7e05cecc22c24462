/*
 * Chooses how frames are drawn and builds the matching presenter. settleRenderer turns Auto into a
 * definite choice, makeRenderer creates the SDL renderer for it, and makePresenter builds the
 * drawing on top, so the same settled value must go to both. Each frame calls draw and then
 * present. The presenters borrow the SDL renderer and hold textures made by it, so it must outlive
 * them.
 */
#include "backends/window/Presenter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "backends/window/InAChild.h"

namespace win {

namespace {

// scene_ is built from target_, so target_ must stay declared before it.
class GpuPresenter final : public Presenter {
public:
    GpuPresenter(SDL_Renderer* renderer, std::size_t budget)
        : renderer_(renderer), target_(renderer, budget), scene_(target_) {}
    const char* name() const override { return "gpu"; }
    void draw(eng::Scene* scene) override { scene_.draw(scene); }
    void present() override { SDL_RenderPresent(renderer_); }

private:
    PictureCache& pictures() override { return target_.pictures(); }
    SceneRenderer& sceneRenderer() override { return scene_; }

    SDL_Renderer* renderer_;
    SdlTarget target_;
    SceneRenderer scene_;
};

// The size starts at 1 x 1 and is clamped, so a failed query or an empty output still asks for a
// valid surface: 0 x 600 becomes 1 x 600. The result is null only when SDL cannot create the
// surface.
SurfacePtr frameSurface(SDL_Renderer* renderer) {
    SDL_Point size{1, 1};
    SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, std::max(size.x, 1), std::max(size.y, 1), 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
}

// Member order matters here: target_ draws onto the surface frame_ owns, and scene_ is built from
// target_.
class OwnPresenter final : public Presenter {
public:
    OwnPresenter(SDL_Renderer* renderer, SurfacePtr frame, std::size_t budget)
        : renderer_(renderer), frame_(std::move(frame)), target_(frame_.get(), budget), scene_(target_) {}
    const char* name() const override { return "own"; }

    void draw(eng::Scene* scene) override {
        // Must come first: it may replace both the frame and the texture used below.
        fitWindow();
        if (!texture_) return;
        scene_.draw(scene);
        SDL_UpdateTexture(texture_.get(), nullptr, frame_->pixels, frame_->pitch);
    }
    void present() override {
        // Null rectangles stretch the texture over the whole output, whatever size the frame has.
        if (texture_) SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    PictureCache& pictures() override { return target_.pictures(); }
    SceneRenderer& sceneRenderer() override { return scene_; }

    // The frame follows the window's size; pictures stay decoded.
    void fitWindow() {
        SDL_Point size{0, 0};
        SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
        // The first call gets past this even when the sizes match, because no texture exists yet.
        if (texture_ && size.x == frame_->w && size.y == frame_->h) return;
        if (size.x != frame_->w || size.y != frame_->h) {
            if (SurfacePtr bigger = frameSurface(renderer_)) {
                // The move frees the old surface while target_ still points at it, so retarget
                // must follow before anything draws. If no new surface could be made, the old
                // frame stays in use and present stretches it.
                frame_ = std::move(bigger);
                target_.retarget(frame_.get());
            }
        }
        // Sized from the frame, not from the window, so that the full upload in draw fits.
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         frame_->w, frame_->h));
    }

    SDL_Renderer* renderer_;
    SurfacePtr frame_;
    TexturePtr texture_;
    SurfaceTarget target_;
    SceneRenderer scene_;
};

// Takes a copy to lower its case, then looks for substrings: "LLVMpipe (256 bits)" matches
// "llvmpipe".
bool mentionsSoftware(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 5> kEmulations{"llvmpipe", "softpipe", "swrast", "software",
                                                          "swiftshader"};
    return std::any_of(kEmulations.begin(), kEmulations.end(),
                       [&](std::string_view e) { return text.find(e) != std::string::npos; });
}

}  // namespace

// Rules out SDL's own software renderer first, then an OpenGL driver that names an emulation. An
// OpenGL that cannot say who draws counts as no card; a renderer of another kind that is not
// software counts as one.
bool hasGraphicsCard(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const std::string_view name = info.name ? info.name : "";
    if ((info.flags & SDL_RENDERER_SOFTWARE) || name == "software") return false;
    if (name.starts_with("opengl")) {
        // The renderer's context is current: ask it who draws.
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* who = getString ? getString(kGlRenderer) : nullptr;
        return who && !mentionsSoftware(reinterpret_cast<const char*>(who));
    }
    return true;
}

namespace {

// Whether SDL's accelerated renderer has a card behind it, asked in a child
// process: what an emulated card loads and allocates (a hundred MiB and
// more) goes away with the child. The child opens its own connection to the
// display.
bool graphicsCardInAChild() {
    constexpr int kWaitMs = 5000;  // a display that hangs: no card
    return askInAChild(
        [] {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
            WindowPtr probe(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN));
            // Declared after the window, so it is destroyed before it. A failure at any step
            // answers false.
            RendererPtr renderer(probe ? SDL_CreateRenderer(probe.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr);
            return renderer && hasGraphicsCard(renderer.get());
        },
        kWaitMs);
}

}  // namespace

// An explicit choice is returned as it is, without starting a child process.
Renderer settleRenderer(Renderer choice) {
    if (choice != Renderer::Auto) return choice;
    return graphicsCardInAChild() ? Renderer::Gpu : Renderer::Own;
}

RendererPtr makeRenderer(SDL_Window* window, Renderer settled) {
    // Our own frames go straight to the window's pixels, not through a card.
    if (settled == Renderer::Own) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererPtr renderer;
    // A failed accelerated renderer falls through to the software one. The settled choice stays
    // Gpu, so makePresenter then still builds a GpuPresenter, drawing through SDL's software
    // renderer.
    if (settled == Renderer::Gpu)
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    return renderer;
}

// Returns null when the first frame surface cannot be made; the caller must check.
std::unique_ptr<Presenter> makePresenter(SDL_Renderer* renderer, Renderer settled, std::size_t pictureBudget) {
    if (settled == Renderer::Gpu) return std::make_unique<GpuPresenter>(renderer, pictureBudget);
    SurfacePtr frame = frameSurface(renderer);
    if (!frame) return nullptr;
    return std::make_unique<OwnPresenter>(renderer, std::move(frame), pictureBudget);
}

}  // namespace win
