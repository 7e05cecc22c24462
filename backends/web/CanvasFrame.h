#pragma once
// A frame drawn by our own rasteriser into plain memory and put on the
// page's canvas (Module.canvas) as it stands: what a native screenshot
// would hold, pixel for pixel. A canvas of another shape than the layout
// shows the play area centred, the scene's backgrounds beside it.
#include <memory>

#include "backends/draw/PixelTypes.h"
#include "backends/draw/SceneRenderer.h"
#include "backends/draw/SurfaceTarget.h"
#include "backends/draw/Viewport.h"
#include "engine/Geometry.h"

namespace eng {
class Scene;
}

namespace web {

class CanvasFrame {
public:
    // A canvas of width x height pixels for a game laid out for `layout`.
    CanvasFrame(int width, int height, eng::Size layout);
    bool ok() const { return frame_ != nullptr; }
    // The canvas was resized: later frames are drawn at its new size.
    void resize(int width, int height);
    // Where the play area stands on the canvas now, for the touches.
    win::Viewport viewport() const;
    void draw(eng::Scene* scene) { renderer_->draw(scene); }
    // What the drawing draws from, and what its render textures stamp.
    win::PictureCache& pictures() { return target_->pictures(); }
    win::PictureCache& stampPictures() { return renderer_->stampPictures(); }
    // The last frame drawn, onto the canvas.
    void show();

private:
    // Destroyed bottom up: the renderer's canvases, the target's pictures, the surface.
    win::BitmapPtr frame_;
    std::unique_ptr<win::SurfaceTarget> target_;
    std::unique_ptr<win::SceneRenderer> renderer_;
    eng::Size layout_;
};

}  // namespace web
