// The loudness meter reads known signals as the broadcast standard says it
// must, and levelling brings any voice to the target, trimmed and unclipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "assets/generator/Loudness.h"

namespace {

// `seconds` of silence, then a sine of `amplitude` for `toneSeconds`, then silence again.
pack::Pcm tone(int rate, double hz, double amplitude, double toneSeconds, double silenceSeconds = 0) {
    pack::Pcm pcm{rate, {}};
    const auto quiet = static_cast<std::size_t>(silenceSeconds * rate);
    pcm.samples.assign(quiet, 0.0f);
    for (int i = 0; i < static_cast<int>(toneSeconds * rate); ++i)
        pcm.samples.push_back(static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate)));
    pcm.samples.insert(pcm.samples.end(), quiet, 0.0f);
    return pcm;
}

struct MeterCase {
    const char* name;
    int rate;
    double hz, amplitude, seconds, lufs;
};

// A full-scale 1 kHz sine reads -3.01 LUFS at any rate; a tenth of it 20 LU less.
constexpr std::array<MeterCase, 5> kMeterCases{{
    {"FullScale48k", 48000, 1000, 1.0, 2.0, -3.01},
    {"FullScale44k", 44100, 1000, 1.0, 2.0, -3.01},
    {"Tenth32k", 32000, 1000, 0.1, 2.0, -23.01},
    {"ShorterThanABlock", 44100, 1000, 0.1, 0.25, -23.01},
    {"Silence", 44100, 1000, 0.0, 1.0, -70.0},
}};

class Meter : public ::testing::TestWithParam<MeterCase> {};

TEST_P(Meter, ReadsTheKnownLoudness) {
    const MeterCase& c = GetParam();
    EXPECT_NEAR(pack::integratedLoudness(tone(c.rate, c.hz, c.amplitude, c.seconds)), c.lufs, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Loudness, Meter, ::testing::ValuesIn(kMeterCases),
                         [](const ::testing::TestParamInfo<MeterCase>& info) { return std::string(info.param.name); });

TEST(Loudness, GatingIgnoresTheSilenceAroundASound) {
    // Averaged over all five seconds it would read -30; only the blocks that
    // reach into the tone's edges still count, a little.
    EXPECT_NEAR(pack::integratedLoudness(tone(44100, 1000, 0.1, 1.0, 2.0)), -23.01, 1.5);
}

TEST(Loudness, LeadingSilenceIsTheTimeBeforeTheSoundIsHeard) {
    EXPECT_NEAR(pack::leadingSilence(tone(44100, 440, 0.5, 0.5, 0.25)), 0.25, 0.001);
    // A single crackle in the silence is not the voice starting.
    pack::Pcm crackle = tone(44100, 440, 0.5, 0.5, 0.25);
    crackle.samples[100] = 0.2f;
    EXPECT_NEAR(pack::leadingSilence(crackle), 0.25, 0.001);
    EXPECT_NEAR(pack::leadingSilence(tone(44100, 440, 0.0, 0.5)), 0.5, 0.001);
}

struct LevelCase {
    const char* name;
    double amplitude, silence;
};

constexpr std::array<LevelCase, 3> kLevelCases{{
    {"QuietWithLongSilences", 0.02, 0.6},
    {"LoudAndClipping", 0.99, 0.1},
    {"AtOnce", 0.3, 0.0},
}};

class Levelling : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levelling, BringsTheVoiceToTheTargetTrimmedAndUnderTheCeiling) {
    const LevelCase& c = GetParam();
    const pack::Pcm level = pack::levelVoice(tone(44100, 300, c.amplitude, 0.8, c.silence));
    EXPECT_NEAR(pack::integratedLoudness(level), pack::kVoiceLufs, 0.3);
    EXPECT_LT(pack::leadingSilence(level), 0.010);
    EXPECT_LT(level.samples.size() / 44100.0, 0.8 + 0.1) << "the silence after it is kept short";
    float peak = 0;
    for (float v : level.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Loudness, Levelling, ::testing::ValuesIn(kLevelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(Loudness, NothingAudibleLevelsToNothing) {
    EXPECT_TRUE(pack::levelVoice(tone(44100, 300, 0.001, 0.5, 0.1)).samples.empty());
}

}  // namespace
