#pragma once
// Small stateless helpers every screen uses to place pictures, pulse buttons,
// fire particles, play sound effects and switch scenes. Sound effects play
// once at pitch 1, pan 0, gain 1.
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Scene;
class Sprite;
class ParticleEmitter;
}  // namespace eng

// The middle of the 1024 x 768 screen the game is laid out on.
inline constexpr eng::Vec2 kScreenCentre{512, 384};

// prefix + n + suffix: "W4_" 3 ".mp3" -> "W4_3.mp3".
std::string numbered(const char* prefix, int n, const char* suffix);

// Picture file -> sprite at `position` with separate x / y scale, added to `parent` at z.
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                          float scaleX, float scaleY, int z);
// The same with one uniform scale.
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                          float scale, int z);
// From a frame of the loaded sprite-frame atlas when `fromAtlas`, else from the picture file.
eng::Sprite* createSprite(bool fromAtlas, eng::Node* parent, const std::string& name,
                          eng::Vec2 position, float scale, int z);

// One bouncy pulse after `delay`: up by 0.1 in both scales and back, 0.3 s each.
void scaleInOutEffectOnce(eng::Node* node, float delay);

// A free-positioned emitter added to `parent` at z, removed once it has
// finished; the completion burst also plays "item_complete.mp3". The last
// argument is not used.
eng::ParticleEmitter* addParticle(const std::string& file, eng::Node* parent, eng::Vec2 position,
                                  int z, int unused);

void PlaySFX(const std::string& file);
// The standard button click.
void TapSound();
// Plays the sound after `delay` as an action of `node`, so it dies with the node.
void playSoundAfterDelay(eng::Node* node, const std::string& file, float delay);

// Replaces the running scene at once, without a transition.
void replace(eng::Scene* scene);
