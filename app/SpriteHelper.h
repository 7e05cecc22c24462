#pragma once
// Builds sprites and fires the event-complete burst with a random cheer for
// the grid chooser. It holds no state; one instance, SH, lives for the whole
// process and is never added to a scene.
#include <string>

#include "engine/Node.h"

namespace eng {
class ParticleEmitter;
class Sprite;
}  // namespace eng

class SpriteHelper : public eng::Layer {
public:
    SpriteHelper() = default;
    std::string className() const override { return "SpriteHelper"; }

    // A sprite of the picture, scaled, placed and added to `parent` at z-order 0.
    eng::Sprite* GetSprite(eng::Node* parent, float scale, const std::string& file,
                           eng::Vec2 position);
    // Half the node's content size: its centre in its own coordinates.
    eng::Vec2 GetMid(const eng::Node* node) const;
    // One of the two event bursts at `position` on `parent` (z-order 50) and
    // one of the twelve cheers. The emitter goes once it has finished.
    eng::ParticleEmitter* PlayParticleComp(eng::Node* parent, eng::Vec2 position);
};

extern SpriteHelper& SH;
