#include "app/SpriteHelper.h"

#include <string>

#include "app/Helpers.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

// Never destroyed: it must outlive every scene, and a node torn down during
// static destruction would reach engine singletons that are already gone.
SpriteHelper& SH = *new SpriteHelper();

eng::Sprite* SpriteHelper::GetSprite(eng::Node* parent, float scale, const std::string& file,
                                     eng::Vec2 position) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setScale(scale);
    sprite->setPosition(position);
    parent->addChild(sprite, 0);
    return sprite;
}

eng::Vec2 SpriteHelper::GetMid(const eng::Node* node) const {
    const eng::Size size = node->contentSize();
    return {size.width / 2, size.height / 2};
}

eng::ParticleEmitter* SpriteHelper::PlayParticleComp(eng::Node* parent, eng::Vec2 position) {
    const int burst = eng::randomInt(1, 2);
    eng::ParticleEmitter* emitter =
        eng::ParticleEmitter::create("EventParticle" + std::to_string(burst) + ".plist");
    emitter->setPosition(position);
    emitter->setAutoRemoveOnFinish(true);  // one burst a tap: gone once it has had its say
    parent->addChild(emitter, 50);
    const int cheer = eng::randomInt(1, 12);
    PlaySFX("EventCompleteSFX" + std::to_string(cheer) + ".mp3");
    return emitter;
}
