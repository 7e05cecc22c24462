/*
 * Creates the overlay as a child of the character, then hands it to one endless action whose pace
 * is fixed before it starts.
 */
#include "kit/BlinkOverlay.h"

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {
constexpr float kOpenShort = 2, kOpenLong = 3, kClosed = 0.2f;
}  // namespace

eng::Sprite* addBlinkOverlay(eng::Node* character, const std::string& file, int z) {
    const eng::Size size = character->contentSize();
    eng::Sprite* eyes = createSprite(character, file, {size.width / 2, size.height / 2}, 1.0f, z);
    startBlink(eyes, eng::deviceRandom() % 2 ? kOpenLong : kOpenShort);
    return eyes;
}

void startBlink(eng::Node* eyes, float open) {
    using namespace eng::act;
    // hide() comes first, so a newly added overlay starts with the eyes open.
    eyes->runAction(repeatForever(sequence({hide(), delay(open), show(), delay(kClosed)})));
}
