#include "kit/WaitingChild.h"

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {

constexpr int kEyesZ = 3;
constexpr float kBlinkShort = 2, kBlinkLong = 3, kBlinkClosed = 0.2f;
constexpr float kBreath = 0.5f;

}  // namespace

eng::Sprite* addWaitingChild(eng::Node* parent, const std::string& picture,
                             const std::string& closedEyes, eng::Vec2 at, int z,
                             const ChildLook& look) {
    using namespace eng::act;
    eng::Sprite* child = createSprite(parent, picture, at, look.scale, z);
    child->setAnchorPoint({0.5f, 0});
    const eng::Size size = child->contentSize();
    eng::Sprite* eyes = createSprite(child, closedEyes, {size.width / 2, size.height / 2}, 1.0f, kEyesZ);
    const float open = eng::deviceRandom() % 2 ? kBlinkLong : kBlinkShort;
    eyes->runAction(repeatForever(sequence({hide(), delay(open), show(), delay(kBlinkClosed)})));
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
    return figure.containsPoint(child.convertToNodeSpace(parent->convertToWorldSpace(inParent)));
}
