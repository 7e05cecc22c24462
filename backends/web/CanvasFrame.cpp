#include "backends/web/CanvasFrame.h"

#include <emscripten.h>

#include "engine/Director.h"

namespace web {

namespace {

// Bytes R, G, B, A, as ImageData wants them; the bytes stay in the program's
// memory, which putImageData copies from.
EM_JS(void, jsPutFrame, (const void* rgba, int width, int height), {
    const canvas = Module.canvas;
    if (width !== canvas.width || height !== canvas.height) return;
    const kept = Module.canvasFrame;
    if (!kept || kept.image.data.buffer !== HEAPU8.buffer || kept.pointer !== rgba ||
        kept.image.width !== width || kept.image.height !== height) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        Module.canvasFrame = {image: new ImageData(bytes, width, height), pointer: rgba};
    }
    canvas.getContext('2d', {alpha: false}).putImageData(Module.canvasFrame.image, 0, 0);
});

}  // namespace

CanvasFrame::CanvasFrame(int width, int height, eng::Size layout)
    : frame_(win::makeBitmap(width, height)), layout_(layout) {
    if (!frame_) return;
    target_ = std::make_unique<win::SurfaceTarget>(frame_.get());
    renderer_ = std::make_unique<win::SceneRenderer>(*target_);
    renderer_->setLayout(layout);
}

void CanvasFrame::resize(int width, int height) {
    win::BitmapPtr frame = win::makeBitmap(width, height);
    if (!frame) return;
    target_->retarget(frame.get());
    frame_ = std::move(frame);
}

win::Viewport CanvasFrame::viewport() const {
    return win::Viewport::fit(layout_, eng::Director::instance().designSize(), frame_->w, frame_->h);
}

// The web's pixels are the canvas's bytes, and a bitmap's rows lie end to end.
void CanvasFrame::show() { jsPutFrame(frame_->pixels, frame_->w, frame_->h); }

}  // namespace web
