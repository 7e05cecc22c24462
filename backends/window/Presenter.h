#pragma once
// How frames reach the window. With a graphics card, SDL's renderer draws
// every quad; without one (SDL's software renderer, or an OpenGL that is a
// CPU emulating a card) our own rasteriser draws the frame into memory and
// it goes to the window as one streaming texture, one upload a frame.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/draw/SceneGate.h"
#include "backends/draw/SceneRenderer.h"
#include "backends/draw/SurfaceTarget.h"
#include "backends/window/SdlHandles.h"
#include "backends/window/SdlTarget.h"
#include "backends/window/Window.h"

namespace win {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual const char* name() const = 0;  // "gpu" or "own"
    virtual void draw(eng::Scene* scene) = 0;
    virtual void present() = 0;
    // The surface the game was laid out for: every frame keeps its shape.
    void setLayout(eng::Size layout) { sceneRenderer().setLayout(layout); }

    // Whether `next` may replace the running scene now: on the first ask its
    // pictures start decoding in the background, and the running scene goes
    // on until they are all decoded (or too long has passed).
    bool readyFor(eng::Scene* next) { return gate_.readyFor(next, pictures(), sceneRenderer().stampPictures()); }

protected:
    virtual PictureCache& pictures() = 0;
    virtual SceneRenderer& sceneRenderer() = 0;

private:
    SceneGate gate_{SceneGate::Decoding::Behind, [] { return SDL_GetTicks64(); }};
};

// True when a graphics card, not the CPU, draws for this renderer.
bool hasGraphicsCard(SDL_Renderer* renderer);

// Auto made definite: gpu where a graphics card draws for SDL, own elsewhere.
// Before video is up: the question is asked in a child process.
Renderer settleRenderer(Renderer choice);
// The window's SDL renderer for a settled choice: SDL's plainest one for our
// own drawing, which only copies one texture a frame to the window.
RendererPtr makeRenderer(SDL_Window* window, Renderer settled);
std::unique_ptr<Presenter> makePresenter(SDL_Renderer* renderer, Renderer settled, std::size_t pictureBudget);

}  // namespace win
