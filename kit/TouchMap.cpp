/*
 * Measures pictures in an activity's coordinates and turns rectangles into touch areas.
 * pictureArea measures its picture through boxAround and hands the box to rectArea, which wraps it
 * in a point test.
 */
#include "kit/TouchMap.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"

eng::Rect boxAround(const std::vector<const eng::Node*>& nodes, const eng::Node& space, float margin) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const eng::Node* node : nodes) {
        const eng::Rect w = node->worldBox();
        // All four corners are converted, since a space rotated against the world can put the
        // extremes on any of them.
        const eng::Vec2 corners[] = {{w.minX(), w.minY()}, {w.maxX(), w.maxY()},
                                     {w.minX(), w.maxY()}, {w.maxX(), w.minY()}};
        for (eng::Vec2 c : corners) {
            const eng::Vec2 p = space.convertToNodeSpace(c);
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
}

TouchArea rectArea(std::string name, eng::Rect accepts, std::vector<const eng::Node*> drawn, int touch) {
    // The test keeps its own copy of the rectangle, so it does not follow a picture that moves
    // later.
    return {std::move(name), [accepts](eng::Vec2 p) { return accepts.containsPoint(p); }, std::move(drawn),
            touch};
}

TouchArea pictureArea(std::string name, const eng::Node& picture, const eng::Node& space, int touch) {
    return rectArea(std::move(name), boxAround({&picture}, space), {&picture}, touch);
}
