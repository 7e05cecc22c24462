#pragma once
// The pixels of one render texture, painted from its stamps with our own
// drawing, so a multiplying stamp multiplies colour and alpha alike on every
// renderer: where the brush is transparent the canvas opens.
#include "backends/draw/PixelTypes.h"

#include <cstddef>

#include "backends/draw/PictureCache.h"

namespace eng {
class RenderTexture;
struct Stamp;
}  // namespace eng

namespace win {

class Canvas {
public:
    Canvas(int width, int height);
    bool ok() const { return pixels_ != nullptr; }
    // Paints the stamps not painted yet, all of them after a clear.
    void update(const eng::RenderTexture& source, PictureCache& pictures);
    const Bitmap* pixels() const { return pixels_.get(); }
    // Goes up whenever the pixels change.
    unsigned revision() const { return revision_; }

    // A copy of the pixels on a renderer's texture, kept by whoever shows it there.
    struct ScreenCopy {
        GpuTexturePtr texture;
        unsigned revision = 0;
    } screenCopy;

private:
    void paint(const eng::Stamp& stamp, PictureCache& pictures);

    BitmapPtr pixels_;
    bool started_ = false;
    unsigned generation_ = 0;
    std::size_t painted_ = 0;
    unsigned revision_ = 1;
};

}  // namespace win
