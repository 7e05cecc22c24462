/*
 * Builds sprites and particle emitters, attaches them to a parent node, and starts sounds and
 * timed effects. The createSprite overloads differ in how they make and scale the sprite, then
 * share addAt for placing it. Delayed work runs as an action on a node, and the sound effects go
 * through PlaySFX.
 */
#include "app/Helpers.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

namespace {

eng::Sprite* addAt(eng::Sprite* sprite, eng::Node* parent, eng::Vec2 position, int z) {
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

std::string numbered(const char* prefix, int n, const char* suffix) {
    // The number is not padded, so 3 gives "3" and not "03"; file names must be written the same
    // way.
    return prefix + std::to_string(n) + suffix;
}

eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                          float scaleX, float scaleY, int z) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    return addAt(sprite, parent, position, z);
}

eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                          float scale, int z) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setScale(scale);
    return addAt(sprite, parent, position, z);
}

eng::Sprite* createSprite(bool fromAtlas, eng::Node* parent, const std::string& name,
                          eng::Vec2 position, float scale, int z) {
    // Five arguments without the flag select the uniform-scale overload, so this does not call
    // itself.
    if (!fromAtlas) return createSprite(parent, name, position, scale, z);
    eng::Sprite* sprite = eng::Sprite::createWithFrame(name);
    sprite->setScale(scale);
    return addAt(sprite, parent, position, z);
}

void scaleInOutEffectOnce(eng::Node* node, float delay) {
    // The scales are read at the call, not when the delay ends, and the pulse finishes on them.
    // Call this while the node is at its resting size: 0.5 grows to 0.6 and returns to 0.5.
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    const auto grownX = static_cast<float>(static_cast<double>(sx) + 0.1);
    const auto grownY = static_cast<float>(static_cast<double>(sy) + 0.1);
    node->runAction(eng::act::sequence({
        eng::act::delay(delay),
        eng::act::bounceInOut(eng::act::scaleTo(0.3f, grownX, grownY)),
        eng::act::bounceInOut(eng::act::scaleTo(0.3f, sx, sy)),
    }));
}

eng::ParticleEmitter* addParticle(const std::string& file, eng::Node* parent, eng::Vec2 position,
                                  int z, int /*unused*/) {
    // Only this exact file name brings the sound; other particle files start silently.
    if (file == "Tool_Completion_Particle.plist") PlaySFX("item_complete.mp3");
    eng::ParticleEmitter* emitter = eng::ParticleEmitter::create(file);
    emitter->setPosition(position);
    emitter->setPositionType(eng::ParticleEmitter::PositionType::Free);
    emitter->setAutoRemoveOnFinish(true);  // a burst left in place would pile up
    parent->addChild(emitter, z);
    return emitter;
}

void PlaySFX(const std::string& file) { eng::Audio::instance().playEffect(file, false, 1, 0, 1); }

void TapSound() { PlaySFX("button.mp3"); }

void playSoundAfterDelay(eng::Node* node, const std::string& file, float delay) {
    // The action runs after this function has returned, so the lambda keeps its own copy of the
    // file name; a captured reference could be dangling by then.
    node->runAction(eng::act::sequence({
        eng::act::delay(delay),
        eng::act::call([file] { PlaySFX(file); }),
    }));
}

void replace(eng::Scene* scene) { eng::Director::instance().replaceScene(scene); }
