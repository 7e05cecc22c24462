#pragma once
// A touch map held against the pack's pictures: each accepting area must
// take most of what is drawn for it and reach only a little beyond, and no
// point may be taken by two areas one touch chooses among.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "kit/TouchMap.h"
#include "tests/assets/pack_pixels.h"

namespace packtest {

// The share of drawn pixels an area must take, and how far (design units)
// it may reach past the drawn thing's outline on any side: less than a
// small child's fingertip (40 to 50 units on a tablet). An area is a
// picture's canvas and a finger's edge, and a fruit's canvas leaves room
// round what is drawn.
inline constexpr double kMinCover = 0.8;
inline constexpr float kMaxMargin = 32;
inline constexpr int kOpaque = 128;

// The opaque pixels of a node and its visible children, as points of `space`.
inline void opaquePoints(const eng::Node& node, const eng::Node& space, std::vector<eng::Vec2>& out) {
    if (!node.isVisible()) return;
    // A clear node (a hit box carrying its pictures) still shows its children.
    if (node.opacity() > 0 && !node.file().empty() && node.contentSize().width > 0) {
        static std::map<std::string, Pixels> cache;
        auto it = cache.find(node.file());
        if (it == cache.end()) it = cache.emplace(node.file(), load(node.file())).first;
        const Pixels& px = it->second;
        const float sx = node.contentSize().width / static_cast<float>(px.w);
        const float sy = node.contentSize().height / static_cast<float>(px.h);
        for (int y = 0; y < px.h; y += 2) {
            for (int x = 0; x < px.w; x += 2) {
                if (px.rgba(x, y)[3] < kOpaque) continue;
                const eng::Vec2 local{(x + 0.5f) * sx, (px.h - y - 0.5f) * sy};
                out.push_back(space.convertToNodeSpace(node.convertToWorldSpace(local)));
            }
        }
    }
    for (const eng::Node* child : node.children()) opaquePoints(*child, space, out);
}

// Points of the layer every area is probed at, beyond the screen's edges
// (a wide screen shows more of the layer).
inline std::vector<eng::Vec2> probeGrid() {
    std::vector<eng::Vec2> grid;
    for (float y = -200; y <= 968; y += 4)
        for (float x = -300; x <= 1324; x += 4) grid.push_back({x, y});
    return grid;
}

// `others` are the areas the same touch chooses among: where one of them
// takes a pixel of this area's picture, that thing lies over it (a heap).
inline void expectHonest(const TouchArea& area, const std::vector<const TouchArea*>& others, const eng::Node& space,
                         const std::vector<eng::Vec2>& grid) {
    std::vector<eng::Vec2> points;
    for (const eng::Node* node : area.drawn) opaquePoints(*node, space, points);
    if (area.drawnPart.size.width > 0)
        std::erase_if(points, [&](eng::Vec2 p) { return !area.drawnPart.containsPoint(p); });
    std::erase_if(points, [&](eng::Vec2 p) {
        return std::any_of(others.begin(), others.end(), [&](const TouchArea* o) { return o->takes(p); });
    });
    ASSERT_FALSE(points.empty()) << area.name << ": nothing drawn";
    const auto inside = std::count_if(points.begin(), points.end(), area.takes);
    EXPECT_GE(static_cast<double>(inside) / static_cast<double>(points.size()), kMinCover)
        << area.name << " takes " << inside << " of " << points.size() << " drawn pixels";
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (eng::Vec2 p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const eng::Rect near{x0 - kMaxMargin, y0 - kMaxMargin, x1 - x0 + 2 * kMaxMargin, y1 - y0 + 2 * kMaxMargin};
    for (eng::Vec2 p : grid) {
        if (!area.takes(p) || near.containsPoint(p)) continue;
        ADD_FAILURE() << area.name << " takes (" << p.x << ", " << p.y << "), beyond what is drawn (x " << x0
                      << ".." << x1 << ", y " << y0 << ".." << y1 << ")";
        break;
    }
}

inline void expectHonest(const TouchMap& map, const eng::Node& space) {
    const std::vector<eng::Vec2> grid = probeGrid();
    for (const TouchArea& area : map) {
        std::vector<const TouchArea*> others;
        for (const TouchArea& o : map)
            if (&o != &area && o.touch == area.touch) others.push_back(&o);
        expectHonest(area, others, space, grid);
    }
    for (std::size_t i = 0; i < map.size(); ++i) {
        for (std::size_t j = i + 1; j < map.size(); ++j) {
            if (map[i].touch != map[j].touch) continue;
            const auto both = std::find_if(grid.begin(), grid.end(),
                                           [&](eng::Vec2 p) { return map[i].takes(p) && map[j].takes(p); });
            EXPECT_EQ(both, grid.end()) << map[i].name << " and " << map[j].name << " both take ("
                                        << (both == grid.end() ? 0 : both->x) << ", "
                                        << (both == grid.end() ? 0 : both->y) << ")";
        }
    }
}

}  // namespace packtest
