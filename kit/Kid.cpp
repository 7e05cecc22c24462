/*
 * Starts two endless loops that do not depend on each other: the blink runs on the added eyes and
 * the breathing on the child, so stopping the actions of one leaves the other going.
 */
#include "kit/Kid.h"

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {

constexpr float kOpenShort = 2, kOpenLong = 3, kClosed = 0.2f;
constexpr float kBreathHalf = 0.5f;

}  // namespace

eng::Sprite* addBlinkingEyes(eng::Sprite* kid, const std::string& eyesPicture, int eyesZ) {
    using namespace eng::act;
    const eng::Size size = kid->contentSize();
    eng::Sprite* eyes = createSprite(kid, eyesPicture, {size.width / 2, size.height / 2}, 1.0f, eyesZ);
    const float open = eng::deviceRandom() % 2 ? kOpenLong : kOpenShort;
    // hide() comes first, or the closed eyes would show during the first wait.
    eyes->runAction(repeatForever(sequence({hide(), delay(open), show(), delay(kClosed)})));
    return eyes;
}

void breathe(eng::Sprite* kid, float scale, float swellScaleY) {
    using namespace eng::act;
    kid->runAction(repeatForever(sequence({
        scaleTo(kBreathHalf, scale, swellScaleY),
        scaleTo(kBreathHalf, scale),
    })));
}
