/*
 * Sends clouds across the sky from right to left. One function launches a single cloud that
 * removes itself on arrival; the other puts an endless timer on the parent that calls the launcher
 * it is given, so the two meet only through that callback.
 */
#include "kit/Cloud.h"

#include <utility>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {

// Starts beyond the right edge, ends beyond the left one, near the top.
constexpr double kStartX = 1200, kStartSpread = 300;
constexpr double kEndX = -300, kEndSpread = -100;
constexpr double kSkyY = 740, kSkySpread = 50;

eng::Vec2 point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

eng::Sprite* driftCloud(eng::Node* parent, const CloudDrift& drift) {
    // Separate statements fix the order of the draws; as arguments of point() their order would be
    // unspecified.
    const double u1 = eng::deviceRandomOver2Pow32();
    const double u2 = eng::deviceRandomOver2Pow32();
    const double u3 = eng::deviceRandomOver2Pow32();
    const double u4 = eng::deviceRandomOver2Pow32();
    const eng::Vec2 from = point(kStartX + kStartSpread * u1, kSkyY + kSkySpread * u2);
    // The end spread is negative: u3 = 0.5 gives x = -300 - 50 = -350.
    const eng::Vec2 to = point(kEndX + kEndSpread * u3, kSkyY + kSkySpread * u4);
    eng::Sprite* cloud = createSprite(parent, "MS_Cloud1.png", from, 1.0f, drift.z);
    cloud->runAction(eng::act::sequence({eng::act::moveTo(drift.seconds, to), eng::act::removeSelf()}));
    return cloud;
}

void keepCloudsComing(eng::Node* parent, const CloudDrift& drift, std::function<void()> launch) {
    // The wait comes first, so the first launch is drift.every seconds away.
    parent->runAction(eng::act::repeatForever(
        eng::act::sequence({eng::act::delay(drift.every), eng::act::call(std::move(launch))})));
}
