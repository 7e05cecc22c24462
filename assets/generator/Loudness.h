#pragma once
// Mono sound as numbers: WAV files in and out, loudness as people hear it
// (integrated loudness with K-weighting and gating, in LUFS), and the
// levelling every voice gets so that all of them sound equally loud.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pack {

struct Pcm {
    int rate = 0;
    std::vector<float> samples;   // -1 to 1; several channels are averaged into one
};

// Every voice, in every language, plays at this loudness.
inline constexpr double kVoiceLufs = -18.0;
// A sound is heard from the first moment its last 10 ms reach this level
// (RMS, dBFS): single crackles in a silence do not count.
inline constexpr double kHeardDbfs = -36.0;
// Levelling cuts what comes before a voice reaches this louder level: some
// voices breathe a noise near -40 dBFS before they speak, and that is no speech.
inline constexpr double kOnsetDbfs = -30.0;

// 16-bit PCM WAV; nothing (and why in `error`) for anything else.
std::optional<Pcm> readWav(const std::string& path, std::string& error);
bool writeWav(const std::string& path, const Pcm& pcm, std::string& error);

// Integrated loudness in LUFS; -70 for silence. A sound shorter than one
// 400 ms block is measured as one block.
double integratedLoudness(const Pcm& pcm);
// The first sample at which the last 10 ms reach `dbfs`; the length when they never do.
std::size_t onsetSample(const Pcm& pcm, double dbfs);
// Seconds before the sound is heard (kHeardDbfs).
double leadingSilence(const Pcm& pcm);

// Trims the silence before and after the voice (keeping a breath of it,
// faded, at each end), brings it to kVoiceLufs and keeps its peaks under -1 dBFS with a
// soft knee, so a shouted praise is not clipped.
Pcm levelVoice(const Pcm& voice);

}  // namespace pack
