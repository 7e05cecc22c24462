#pragma once
// Particle emitters described by property-list files.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

struct ParticleConfig {
    std::string texture;          // picture of one particle
    int maxParticles = 100;
    float emissionRate = 10;      // particles a second
    float duration = -1;          // seconds of emission; -1 forever
    float life = 1, lifeVar = 0;
    float speed = 100, speedVar = 0;
    float angle = 90, angleVar = 0;  // degrees, 0 = right, 90 = up
    Vec2 gravity;
    Vec2 positionVar;
    float startSize = 10, startSizeVar = 0, endSize = 10, endSizeVar = 0;  // -1 end: same as start
    Color4 startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    bool additive = false;
};

// What one emitter may ask for, whatever its file says (docs/engine.md):
// well above the pack's largest (160 particles, 220 a second, 17 s of life).
inline constexpr int kMaxParticles = 1000;
inline constexpr float kMaxEmissionRate = 1000;
inline constexpr float kMaxParticleLife = 30;
// Live particles of all emitters together: past it, none is born until
// some have died, so no number of emitters can pile them up.
inline constexpr std::size_t kMaxLiveParticles = 5000;

// The config within the limits above; `clamped` names what was cut down.
ParticleConfig withinLimits(ParticleConfig config, std::string& clamped);

// Reads our property-list format (an XML plist dictionary); false on a
// malformed or unreadable file, with the reason in `error`.
bool parseParticlePlist(const std::string& text, ParticleConfig& out, std::string& error);

struct Particle {
    Vec2 pos;        // in the emitter's space (relative) or the world (free)
    Vec2 velocity;   // per second, in the same space as pos
    float life = 0, age = 0;
    float size = 0, sizeDelta = 0;
    Color4 color, colorDelta;
    float rotation = 0, spinDelta = 0;
};

class ParticleEmitter : public Node {
public:
    // An unreadable or malformed file is logged once and gives an emitter that
    // shows nothing.
    static ParticleEmitter* create(const std::string& plistFile);
    static ParticleEmitter* createWithConfig(const ParticleConfig& config);
    NodeType type() const override { return NodeType::Particle; }
    std::string file() const override { return file_; }
    Rect localBounds() const override { return {}; }  // the point at its position

    // Free: particles already out stay where they are in the world when the
    // emitter moves. Relative (and Grouped, the same here): they move with it.
    enum class PositionType { Free, Relative, Grouped };
    void setPositionType(PositionType t);  // live particles keep their place
    PositionType positionType() const { return positionType_; }
    // Where a particle is in the emitter's own space, for drawing with the
    // emitter's transform; sizes are in that space too.
    Vec2 localPosition(const Particle& p) const;

    // An emitter from an unreadable file stays inactive whatever is called.
    void start();     // emission from the beginning, live particles kept
    void stop();      // emission ends; live particles finish
    void restart();   // start() after clearing: emission from the beginning
    bool isActive() const { return active_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }

    // Time passes for an emitter while it is in the running scene: it
    // schedules its update when it enters.
    void onEnter() override;
    void update(float dt) override;

    // Live particles of every emitter there is.
    static std::size_t liveParticles() { return live_; }

protected:
    ParticleEmitter();
    ~ParticleEmitter() override;

private:
    void age(float dt, Vec2 gravity);
    void emit(float dt, const Affine& toWorld);
    void emitOne(const Affine& toWorld);
    void setConfig(const ParticleConfig& config);
    void clearParticles();

    static inline std::size_t live_ = 0;

    std::string file_;
    ParticleConfig config_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    bool usable_ = false, active_ = false, autoRemove_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
};

}  // namespace eng
