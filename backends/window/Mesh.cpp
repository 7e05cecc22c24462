#include "backends/window/Mesh.h"

#include <algorithm>
#include <cmath>

namespace win {

namespace {

// SDL's software renderer miscomputes the texture inside triangles much
// larger than this (it reads outside the picture); turned quads are drawn
// in cells no longer than this on screen.
constexpr float kLongestCell = 256;

SDL_Vertex between(const SDL_Vertex corner[4], float s, float t) {
    auto mix = [&](float a0, float a1, float a3) { return a0 + s * (a1 - a0) + t * (a3 - a0); };
    const SDL_Vertex& a = corner[0];
    return {{mix(a.position.x, corner[1].position.x, corner[3].position.x),
             mix(a.position.y, corner[1].position.y, corner[3].position.y)},
            a.color,
            {mix(a.tex_coord.x, corner[1].tex_coord.x, corner[3].tex_coord.x),
             mix(a.tex_coord.y, corner[1].tex_coord.y, corner[3].tex_coord.y)}};
}

int cellsAlong(const SDL_FPoint& from, const SDL_FPoint& to) {
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    return std::max(1, static_cast<int>(std::ceil(length / kLongestCell)));
}

}  // namespace

void Mesh::add(const Quad& quad) {
    const auto& [toPixels, size, uv, color] = quad;
    if (!(size.width > 0 && size.height > 0)) return;
    // Corners counter-clockwise from the node's lower left; the picture's top
    // row is at the top of the node (y = height).
    const struct { float x, y, u, v; } local[4] = {
        {0, 0, uv.u0, uv.v1},
        {size.width, 0, uv.u1, uv.v1},
        {size.width, size.height, uv.u1, uv.v0},
        {0, size.height, uv.u0, uv.v0},
    };
    SDL_Vertex corner[4];
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 p = toPixels.apply({local[i].x, local[i].y});
        corner[i] = {{p.x, p.y}, color, {local[i].u, local[i].v}};
    }
    const bool upright =
        corner[0].position.y == corner[1].position.y && corner[1].position.x == corner[2].position.x;
    if (upright) {
        addRectangle(corner);
        return;
    }
    const int across = cellsAlong(corner[0].position, corner[1].position);
    const int down = cellsAlong(corner[0].position, corner[3].position);
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            const float s0 = float(i) / across, s1 = float(i + 1) / across;
            const float t0 = float(j) / down, t1 = float(j + 1) / down;
            const SDL_Vertex cell[4] = {between(corner, s0, t0), between(corner, s1, t0),
                                        between(corner, s1, t1), between(corner, s0, t1)};
            // Corners of their own, so that no cell of a quarter-turned quad
            // passes for an upright rectangle (see addRectangle).
            for (int k : {0, 1, 2, 0, 2, 3}) {
                indices_.push_back(static_cast<int>(vertices_.size()));
                vertices_.push_back(cell[k]);
            }
        }
    }
}

// An upright rectangle, split along its diagonal from the top left to the
// bottom right: SDL's software renderer recognises that pair of triangles and
// copies the rectangle whole, which is fast. That copy cuts its edges to
// whole pixels one by one, so they are put on pixel edges first, where they
// cover the pixels whose centres they hold, as triangles do.
void Mesh::addRectangle(const SDL_Vertex corner[4]) {
    SDL_Vertex snapped[4];
    for (int i = 0; i < 4; ++i) {
        snapped[i] = corner[i];
        snapped[i].position = {std::ceil(corner[i].position.x - 0.5f),
                               std::ceil(corner[i].position.y - 0.5f)};
    }
    const float left = std::min(snapped[0].position.x, snapped[1].position.x);
    const float top = std::min(snapped[1].position.y, snapped[2].position.y);
    if (snapped[0].position.x == snapped[1].position.x || snapped[1].position.y == snapped[2].position.y)
        return;  // thinner than a pixel centre: nothing to cover
    int at[4] = {};  // top left, top right, bottom right, bottom left
    for (int i = 0; i < 4; ++i) {
        const bool isLeft = snapped[i].position.x == left, isTop = snapped[i].position.y == top;
        at[isTop ? (isLeft ? 0 : 1) : (isLeft ? 3 : 2)] = i;
    }
    const int first = static_cast<int>(vertices_.size());
    for (int i : at) vertices_.push_back(snapped[i]);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void Mesh::draw(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!empty()) {
        SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace win
