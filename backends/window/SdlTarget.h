#pragma once
// Drawing through an SDL renderer (the window's): textured triangles with
// SDL_RenderGeometry, so any affine transform draws exactly.
#include "backends/draw/DrawTarget.h"
#include "backends/window/Mesh.h"

namespace win {

class SdlTarget final : public DrawTarget {
public:
    explicit SdlTarget(SDL_Renderer* renderer, std::size_t pictureBudget = PictureCache::kNoBudget)
        : renderer_(renderer), pictures_(renderer, pictureBudget) {}
    SDL_Point size() const override;
    void clear() override;
    void clip(const SDL_Rect* rect) override;
    const Picture& picture(const std::string& file) override { return pictures_.get(file); }
    PictureCache& pictures() override { return pictures_; }
    void draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) override;
    void drawCanvas(Canvas& canvas, const Quad& quad) override;
    void finish() override;

private:
    SDL_Renderer* renderer_;
    PictureCache pictures_;
    Mesh mesh_;
};

}  // namespace win
