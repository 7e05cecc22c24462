/*
 * Simulates particles frame by frame. An emitter takes its config from a file or a caller, has it
 * cut to the engine's limits and starts at once; entering the running scene schedules update,
 * which ages and moves the live particles, then adds new ones, then may remove the emitter. The
 * counter live_ is shared by all emitters and must change together with particles_, whether
 * particles are born, die, are cleared or go with their emitter. In Free mode positions and
 * velocities are held in world space, otherwise in the emitter's own space.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Pictures.h"
#include "engine/Random.h"

namespace eng {

namespace {

// A value spread evenly over base ± variance.
float spread(float base, float variance) { return base + variance * (random01() * 2 - 1); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Channels run from 0 to 1, so a wide variance piles up at the ends of the range instead of
// leaving it.
Color4 spreadColor(const Color4& base, const Color4& variance) {
    return {clamp01(spread(base.r, variance.r)), clamp01(spread(base.g, variance.g)),
            clamp01(spread(base.b, variance.b)), clamp01(spread(base.a, variance.a))};
}

// The transform without its translation: for directions and accelerations.
Vec2 applyLinear(const Affine& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

}  // namespace

ParticleConfig withinLimits(ParticleConfig c, std::string& clamped) {
    clamped.clear();
    auto cut = [&clamped](auto& value, auto limit, const char* name) {
        // Written as a negation so that a NaN also returns here and is left unchanged. A
        // maxParticles of 2500 passes on, is named in `clamped` and becomes 1000.
        if (!(value > limit)) return;
        if (!clamped.empty()) clamped += ", ";
        clamped += name;
        value = limit;
    };
    cut(c.maxParticles, kMaxParticles, "maxParticles");
    cut(c.emissionRate, kMaxEmissionRate, "emissionRate");
    cut(c.life, kMaxParticleLife, "life");
    cut(c.lifeVar, kMaxParticleLife, "lifeVar");
    return c;
}

ParticleEmitter::ParticleEmitter() = default;

// The particles die with the emitter, so their share of the common count is given back.
ParticleEmitter::~ParticleEmitter() { live_ -= particles_.size(); }

// file_ has to be set before this call, because the warning below names it and is remembered under
// it. Emitters made from a config have no file and share one entry, so they warn once between
// them.
void ParticleEmitter::setConfig(const ParticleConfig& config) {
    std::string clamped;
    config_ = withinLimits(config, clamped);
    // Said once a file: a burst made at every tap would say it at every tap.
    static auto* told = new std::set<std::string>();
    if (!clamped.empty() && told->insert(file_).second)
        log(kLogWarn, "assets", (file_.empty() ? "particle config" : file_) + ": " + clamped +
                                    " cut down to the engine's limits");
    // start() does nothing until this is set, so it must come first.
    usable_ = true;
    start();
}

void ParticleEmitter::clearParticles() {
    // Subtract before clearing; afterwards the size would be 0 and the shared count would stay too
    // high.
    live_ -= particles_.size();
    particles_.clear();
}

// Returns an emitter even when the file fails. Without setConfig, usable_ stays false, so start()
// and restart() cannot make it emit.
ParticleEmitter* ParticleEmitter::create(const std::string& plistFile) {
    auto* emitter = new ParticleEmitter();
    emitter->autorelease();
    emitter->file_ = plistFile;
    const auto text = Assets::instance().readText(plistFile);
    ParticleConfig config;
    std::string error;
    if (!text) {
        Assets::instance().reportMissing(plistFile, "no such particle file");
    } else if (!parseParticlePlist(*text, config, error)) {
        Assets::instance().reportMissing(plistFile, error);
    } else {
        emitter->setConfig(config);
    }
    return emitter;
}

ParticleEmitter* ParticleEmitter::createWithConfig(const ParticleConfig& config) {
    auto* emitter = new ParticleEmitter();
    emitter->autorelease();
    emitter->setConfig(config);
    return emitter;
}

void ParticleEmitter::setPositionType(PositionType t) {
    const bool wasFree = positionType_ == PositionType::Free;
    const bool becomesFree = t == PositionType::Free;
    positionType_ = t;
    // Relative and Grouped share a space, so switching between them converts nothing.
    if (wasFree == becomesFree) return;
    // Live particles keep their place on screen across the change of space.
    const Affine convert = becomesFree ? nodeToWorldTransform() : worldToNodeTransform();
    for (Particle& p : particles_) {
        p.pos = convert.apply(p.pos);
        // Velocity takes the turn and scale but not the translation, which would add the emitter's
        // position to a speed.
        p.velocity = applyLinear(convert, p.velocity);
    }
}

Vec2 ParticleEmitter::localPosition(const Particle& p) const {
    return positionType_ == PositionType::Free ? worldToNodeTransform().apply(p.pos) : p.pos;
}

// Forgets the elapsed time and any fraction of a particle still owed, but leaves live particles
// alone.
void ParticleEmitter::start() {
    if (!usable_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::stop() { active_ = false; }

void ParticleEmitter::restart() {
    clearParticles();
    start();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleEmitter::update(float dt) {
    // Also turns away a NaN, for which every comparison is false.
    if (!(dt > 0)) return;
    const bool free = positionType_ == PositionType::Free;
    const Affine toWorld = free ? nodeToWorldTransform() : Affine::identity();
    // Ageing comes before emission, so a newborn is first moved in the next frame. In Free mode
    // gravity is turned and scaled like the emitter, to match velocities held in world space.
    age(dt, free ? applyLinear(toWorld, config_.gravity) : config_.gravity);
    if (active_) emit(dt, toWorld);
    if (autoRemove_ && !active_ && particles_.empty() && parent()) {
        // Kept alive to the end of the frame: the caller may still hold us.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleEmitter::age(float dt, Vec2 gravity) {
    // erase_if returns how many particles it removed, which keeps the shared count in step.
    live_ -= std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.life;
    });
    for (Particle& p : particles_) {
        // Velocity changes first and the move uses the new value: from rest, with a gravity of
        // -100 and a dt of 0.1, the speed becomes -10 and the particle moves by -1.
        p.velocity = p.velocity + gravity * dt;
        p.pos = p.pos + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.color = {clamp01(p.color.r + p.colorDelta.r * dt), clamp01(p.color.g + p.colorDelta.g * dt),
                   clamp01(p.color.b + p.colorDelta.b * dt), clamp01(p.color.a + p.colorDelta.a * dt)};
        p.rotation += p.spinDelta * dt;
    }
}

void ParticleEmitter::emit(float dt, const Affine& toWorld) {
    // Only the part of the frame that lies inside the emission time counts.
    const bool forever = config_.duration < 0;
    // With a duration of 1, 0.95 already elapsed and a dt of 0.1, only 0.05 seconds count. A
    // duration of 0 emits nothing and ends in the first frame.
    const float emitting = forever ? dt : std::clamp(config_.duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    // Fractions carry over between frames: at 10 a second and a dt of 0.016, each frame adds 0.16,
    // the seventh reaches 1.12, and one particle is born with 0.12 left.
    emitCounter_ += std::max(0.0f, config_.emissionRate) * emitting;
    const std::size_t capacity = static_cast<std::size_t>(std::max(config_.maxParticles, 0));
    // No more tries a frame than the emitter holds: a rate too large for a
    // float to count down, with particles that have no life, would never end.
    for (std::size_t tries = capacity;
         tries > 0 && emitCounter_ >= 1 && particles_.size() < capacity && live_ < kMaxLiveParticles; --tries) {
        emitOne(toWorld);
        emitCounter_ -= 1;
    }
    // A full emitter does not save up a burst for when space frees.
    emitCounter_ = std::min(emitCounter_, 1.0f);
    if (!forever && elapsed_ >= config_.duration) active_ = false;
}

void ParticleEmitter::emitOne(const Affine& toWorld) {
    const ParticleConfig& c = config_;
    Particle p;
    // The limits hold life and lifeVar to 30 separately, so their sum could still reach 60 without
    // this second cut.
    p.life = std::min(spread(c.life, c.lifeVar), kMaxParticleLife);
    const Vec2 offset{spread(0, c.positionVar.x), spread(0, c.positionVar.y)};
    const float angle = spread(c.angle, c.angleVar) * std::numbers::pi_v<float> / 180;
    const float speed = spread(c.speed, c.speedVar);
    const Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
    const float startSize = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    // A negative endSize keeps the particle at its own random start size, and endSizeVar is then
    // ignored.
    const float endSize = c.endSize < 0 ? startSize : std::max(0.0f, spread(c.endSize, c.endSizeVar));
    p.color = spreadColor(c.startColor, c.startColorVar);
    const Color4 endColor = spreadColor(c.endColor, c.endColorVar);
    p.rotation = spread(c.startSpin, c.startSpinVar);
    const float endSpin = spread(c.endSpin, c.endSpinVar);
    // This must precede the divisions by p.life below. The caller still counts the attempt as one
    // particle emitted.
    if (!(p.life > 0)) return;  // a particle with no life is never seen

    if (positionType_ == PositionType::Free) {
        // The world position is fixed at birth, so later moves of the emitter do not drag the
        // particle along.
        p.pos = toWorld.apply(offset);
        p.velocity = applyLinear(toWorld, velocity);
    } else {
        p.pos = offset;
        p.velocity = velocity;
    }
    p.size = startSize;
    // Changes are stored per second, so age() only multiplies by dt: going from size 10 to 4 over
    // 2 seconds gives -3.
    p.sizeDelta = (endSize - startSize) / p.life;
    p.colorDelta = {(endColor.r - p.color.r) / p.life, (endColor.g - p.color.g) / p.life,
                    (endColor.b - p.color.b) / p.life, (endColor.a - p.color.a) / p.life};
    p.spinDelta = (endSpin - p.rotation) / p.life;
    particles_.push_back(p);
    ++live_;
}

}  // namespace eng
