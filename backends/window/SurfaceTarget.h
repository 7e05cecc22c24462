#pragma once
// Drawing onto an ARGB surface of ours with our own rasteriser: what
// screenshots use, far quicker than SDL's software renderer.
#include "DrawTarget.h"

namespace win {

class SurfaceTarget final : public DrawTarget {
public:
    explicit SurfaceTarget(SDL_Surface* surface) : surface_(surface) {}
    SDL_Point size() const override { return {surface_->w, surface_->h}; }
    void clear() override;
    void clip(const SDL_Rect* rect) override;
    const Picture& picture(const std::string& file) override { return pictures_.get(file); }
    void draw(const Picture* picture, Ink ink, const std::vector<Quad>& quads) override;
    void drawCanvas(Canvas& canvas, const Quad& quad) override;
    void finish() override {}

private:
    SDL_Surface* surface_;
    SDL_Rect clip_{0, 0, surface_->w, surface_->h};
    PictureCache pictures_;
};

}  // namespace win
