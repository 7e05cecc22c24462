// The skeleton reader, and a character played from whatever it accepts (on
// the atlas of the test character): every animation, once and looping,
// queued, over short frames and one very long one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Skeleton.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

namespace {

constexpr float kFrames[] = {1.0f / 60, 1.0f / 60, 0.5f, 1e4f, 1.0f / 60};

void requireFinite(const eng::Affine& t) {
    for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) fuzz::require(!std::isnan(v));
}

void play(eng::SkeletonNode& character) {
    for (const auto& [name, animation] : character.data().animations) {
        for (bool loop : {false, true}) {
            character.setAnimation(0, name, loop);
            character.addAnimation(0, name, !loop, 0.25f);
            for (float dt : kFrames) {
                character.update(dt);
                for (const auto& part : character.pose()) requireFinite(part.transform);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::SkeletonData parsed;
    std::string error;
    if (!eng::parseSkeleton(text, parsed, error)) {
        fuzz::require(!error.empty());  // a refusal always says why
        return 0;
    }
    fuzz::writeAsset("Fuzz.json", text);
    eng::Assets::instance().resetReports();
    eng::SkeletonNode* character = eng::SkeletonNode::create("Fuzz.json", "Hopper.atlas");
    character->retain();
    play(*character);
    (void)character->boundingBox();
    character->release();
    eng::AutoreleasePool::drain();
    return 0;
}
