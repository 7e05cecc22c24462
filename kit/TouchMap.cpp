#include "kit/TouchMap.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"

eng::Rect boxAround(const std::vector<const eng::Node*>& nodes, const eng::Node& space) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const eng::Node* node : nodes) {
        const eng::Rect w = node->worldBox();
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
    return {x0, y0, x1 - x0, y1 - y0};
}

TouchArea rectArea(std::string name, eng::Rect accepts, std::vector<const eng::Node*> drawn, int touch) {
    return {std::move(name), [accepts](eng::Vec2 p) { return accepts.containsPoint(p); }, std::move(drawn),
            touch};
}
