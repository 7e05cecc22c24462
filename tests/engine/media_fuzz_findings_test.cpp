// Inputs the fuzzers found that the readers and the emitter mishandled; each
// case is the smallest form of the file that showed the fault.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/media_fixture.h"

namespace {

using enginetest::EngineTest;

// A rate no float can count down, for particles that live no time: the frame
// used to go on for ever.
TEST_F(EngineTest, AHugeRateOfLifelessParticlesEndsItsFrame) {
    eng::ParticleConfig config;
    std::string error;
    ASSERT_TRUE(eng::parseParticlePlist(
        "<plist><dict><key>emissionRate</key><real>3e38</real><key>life</key><real>0</real>"
        "<key>maxParticles</key><integer>10</integer></dict></plist>",
        config, error))
        << error;
    eng::ParticleEmitter* emitter = eng::ParticleEmitter::createWithConfig(config);
    emitter->update(enginetest::kFrame);
    emitter->update(enginetest::kFrame);
    EXPECT_TRUE(emitter->particles().empty());
    EXPECT_TRUE(emitter->isActive());

    // With life, the same rate fills the emitter to its cap and no further.
    config.life = 1;
    eng::ParticleEmitter* living = eng::ParticleEmitter::createWithConfig(config);
    living->update(enginetest::kFrame);
    EXPECT_EQ(living->particles().size(), 10u);
}

// A frame's numbers are pixels: anything that is not a finite number as a
// whole refuses that frame (and only that one).
TEST_F(EngineTest, AtlasFramesNeedFiniteNumbers) {
    struct Case { const char* x; bool taken; };
    constexpr Case kCases[] = {
        {"12", true}, {" -3.5 ", true}, {"nan", false}, {"nan128", false}, {"inf", false},
        {"-inf", false}, {"1e39", false}, {"12px", false}, {"2>", false}, {"", false}, {"abc", false},
    };
    std::string frames;
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        frames += "<key>f" + std::to_string(i) + "</key><array><real>" + kCases[i].x +
                  "</real><real>0</real><real>16</real><real>8</real></array>";
    std::ofstream(folder / "atlas.plist")
        << "<plist><dict><key>picture</key><string>sheet.png</string><key>frames</key><dict>" << frames
        << "</dict></dict></plist>";
    eng::Assets::instance().setSearchPath({folder.string()});
    ASSERT_TRUE(eng::SpriteFrames::instance().load("atlas.plist"));
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].x);
        const eng::SpriteFrames::Frame* frame = eng::SpriteFrames::instance().find("f" + std::to_string(i));
        ASSERT_EQ(frame != nullptr, kCases[i].taken);
        if (frame) {
            EXPECT_EQ(frame->rect.size, eng::Size(16, 8));
        }
    }
    EXPECT_EQ(eng::SpriteFrames::instance().find("f0")->rect.origin, eng::Vec2(12, 0));
    EXPECT_EQ(eng::SpriteFrames::instance().find("f1")->rect.origin, eng::Vec2(-3.5f, 0));
}

}  // namespace
