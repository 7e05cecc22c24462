#pragma once
// Textured quads as triangles for SDL_RenderGeometry, so any affine
// transform (rotation, unequal scale through parents) draws exactly.
#include <SDL.h>

#include <vector>

#include "backends/draw/Quad.h"

namespace win {

class Mesh {
public:
    void add(const Quad& quad);
    bool empty() const { return indices_.empty(); }
    // Draws everything added since the last draw, then empties the mesh.
    void draw(SDL_Renderer* renderer, SDL_Texture* texture);

private:
    void addRectangle(const SDL_Vertex corner[4]);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace win
