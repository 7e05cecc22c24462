// The particle description reader, and an emitter run from whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Particles.h"
#include "engine/Ref.h"
#include "fuzz/Scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ParticleConfig config;
    std::string error;
    if (!eng::parseParticlePlist(text, config, error)) {
        fuzz::require(!error.empty());  // a refusal always says why
        return 0;
    }
    // An accepted file must make an emitter that runs and keeps to its cap.
    eng::ParticleEmitter* emitter = eng::ParticleEmitter::createWithConfig(config);
    emitter->retain();
    for (int frame = 0; frame < 4; ++frame) {
        emitter->update(1.0f / 60);
        fuzz::require(emitter->particles().size() <= static_cast<std::size_t>(config.maxParticles));
    }
    emitter->release();
    eng::AutoreleasePool::drain();
    return 0;
}
