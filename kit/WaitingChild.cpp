/*
 * Builds a child that stands, breathes and blinks, and tests whether a point lies on its drawn
 * figure.
 */
#include "kit/WaitingChild.h"

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "kit/BlinkOverlay.h"

namespace {

constexpr int kEyesZ = 3;
constexpr float kBreath = 0.5f;

}  // namespace

eng::Sprite* addWaitingChild(eng::Node* parent, const std::string& picture,
                             const std::string& closedEyes, eng::Vec2 at, int z,
                             const ChildLook& look) {
    eng::Sprite* child = createSprite(parent, picture, at, look.scale, z);
    // With the anchor at the feet, the breath stretches the child upwards and the feet stay put.
    child->setAnchorPoint({0.5f, 0});
    addBlinkOverlay(child, closedEyes, kEyesZ);
    startBreathing(child, look);
    return child;
}

void startBreathing(eng::Node* child, const ChildLook& look) {
    using namespace eng::act;
    child->runAction(repeatForever(sequence({
        scaleTo(kBreath, look.scale, look.breathScaleY),
        scaleTo(kBreath, look.scale),
    })));
}

bool onFigure(const eng::Node& child, eng::Rect figure, eng::Vec2 inParent) {
    const eng::Node* parent = child.parent();
    if (!parent) return false;
    // Going through world space undoes the child's position and its scale of the moment, so
    // `figure` can stay in unscaled picture pixels.
    return figure.containsPoint(child.convertToNodeSpace(parent->convertToWorldSpace(inParent)));
}
