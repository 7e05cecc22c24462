#pragma once
// Textured quads as triangles for SDL_RenderGeometry, so any affine
// transform (rotation, unequal scale through parents) draws exactly.
#include <SDL.h>

#include <vector>

#include "TextureCache.h"
#include "engine/Geometry.h"

namespace win {

// Part of a picture in texture coordinates 0..1, top row first.
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
Uv uvOf(const eng::Rect& pixels, const Picture& picture, bool flipX = false);

// Rotation by degrees, positive clockwise on screen (y up).
eng::Affine rotationDegrees(float degrees);

// Design space (origin lower left, y up) onto pixels (origin top left),
// stretched to fill the whole surface.
eng::Affine designToPixels(eng::Size design, int pixelWidth, int pixelHeight);

SDL_Color colorOf(eng::Color3 c, int opacity);
SDL_Color colorOf(const eng::Color4& c);

class Mesh {
public:
    // The rectangle (0, 0)-(size) of a node's space, under toPixels.
    void addQuad(const eng::Affine& toPixels, eng::Size size, const Uv& uv, SDL_Color color);
    bool empty() const { return indices_.empty(); }
    // Draws everything added since the last draw, then empties the mesh.
    void draw(SDL_Renderer* renderer, SDL_Texture* texture);

private:
    void addRectangle(const SDL_Vertex corner[4]);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace win
