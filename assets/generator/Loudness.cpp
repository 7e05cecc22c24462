/*
 * Reads and writes WAV files, measures how loud a sound is, and levels voices. `levelVoice` ties
 * the measuring together: it takes a gain from `integratedLoudness`, finds both ends of the speech
 * with `onsetSample`, cuts and fades, then alternates gain and soft limiter. The functions share
 * no state; each works on the `Pcm` it is given, and the filters' memory lives for one measurement
 * only.
 */
#include "assets/generator/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>

namespace pack {

namespace {

constexpr double kPeakCeiling = 0.89;   // -1 dBFS
constexpr double kKnee = 0.6;           // above this the soft limiter bends
constexpr double kKeptBefore = 0.008;   // seconds kept before the voice starts, faded in
constexpr double kKeptAfter = 0.08;     // and after it ends, faded out
// A speaker's output quieter than this is no voice: raising it would only make noise loud.
constexpr double kQuietestVoiceLufs = -60;

// Reads a little-endian number, highest byte first: the bytes 34 12 (hex) give 0x1234. The cast to
// unsigned char matters, since a negative char would fill the upper bits with ones. Nothing here
// checks the range, so callers must make sure that `at + bytes` lies within the string.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

void put(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// One filter section of the loudness weighting.
struct Biquad {
    // The coefficients are already divided by a0, so `step` needs no division. z1 and z2 carry the
    // past from sample to sample: feed samples in order and start each sound with fresh sections.
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x) {
        const double y = b0 * x + z1;
        // z1 takes the old z2, so these two updates must not be swapped.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a head's high shelf, then a low cut), for any rate.
std::vector<Biquad> kWeighting(int rate) {
    // The tangent makes up for the way the digital transform bends frequencies, so each corner
    // lands at the same pitch whatever the rate. The low cut's 1, -2, 1 add up to zero, which
    // removes a constant offset from the measurement.
    const double fs = rate;
    double K = std::tan(std::numbers::pi * 1681.974450955533 / fs);
    const double Q1 = 0.7071752369554196, Vh = std::pow(10.0, 3.999843853973347 / 20), Vb = std::pow(Vh, 0.4996667741545416);
    double a0 = 1 + K / Q1 + K * K;
    const Biquad shelf{(Vh + Vb * K / Q1 + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q1 + K * K) / a0,
                       2 * (K * K - 1) / a0, (1 - K / Q1 + K * K) / a0};
    K = std::tan(std::numbers::pi * 38.13547087602444 / fs);
    const double Q2 = 0.5003270373238773;
    a0 = 1 + K / Q2 + K * K;
    const Biquad lowCut{1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q2 + K * K) / a0};
    return {shelf, lowCut};
}

// The floor keeps silence from becoming minus infinity: a mean square of 0 gives about -120.7,
// below the -70 gate.
double toLufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-12)); }

double peak(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void softLimit(std::vector<float>& s) {
    for (float& v : s) {
        const double a = std::fabs(v);
        if (a <= kKnee) continue;
        // At the knee the curve has slope 1, so quiet and bent parts join without a corner, and
        // tanh keeps the result from passing the ceiling. A sample of 0.89 becomes 0.6 + 0.29 *
        // tanh(1), about 0.82.
        const double bent = kKnee + (kPeakCeiling - kKnee) * std::tanh((a - kKnee) / (kPeakCeiling - kKnee));
        v = static_cast<float>(std::copysign(bent, v));
    }
}

// Linear fades over the first and last samples, so a trimmed end never clicks.
void fadeEnds(std::vector<float>& s, std::size_t in, std::size_t out) {
    // With `in` at 4 the factors are 0, 0.25, 0.5 and 0.75. A length of 0 skips the loop, so there
    // is no division by zero.
    for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void scale(std::vector<float>& s, double gain) {
    for (float& v : s) v = static_cast<float>(v * gain);
}

}  // namespace

std::optional<Pcm> readWav(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and is turned away here with the same message.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = path + " is not a WAV file";
        return std::nullopt;
    }
    int channels = 0, bits = 0;
    Pcm pcm;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        // The stated size is cut to the bytes really left, so a truncated file gives the samples
        // it has and `le` never reads past the end.
        const std::size_t size = std::min<std::size_t>(le(b, at + 4, 4), b.size() - at - 8);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            channels = static_cast<int>(le(b, body + 2, 2));
            pcm.rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
            if (le(b, body, 2) != 1 || bits != 16 || channels < 1) break;
        } else if (id == "data" && channels > 0) {
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            pcm.samples.reserve(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(le(b, body + (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * 2, 2));
                // Dividing by 32768 maps the lowest value to exactly -1. A stereo frame of 16384
                // and 0 averages to 8192, which is 0.25.
                pcm.samples.push_back(static_cast<float>(sum / channels / 32768.0));
            }
            return pcm;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by a filler byte, so the
        // walk moves on 6.
        at = body + size + (size & 1);
    }
    error = path + " is not 16-bit PCM";
    return std::nullopt;
}

bool writeWav(const std::string& path, const Pcm& pcm, std::string& error) {
    std::string b = "RIFF";
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    // This size leaves out the first 8 bytes of the file: 44 bytes of header less 8 is 36.
    put(b, 36 + dataBytes, 4);
    b += "WAVEfmt ";
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, 1, 2);
    put(b, static_cast<std::uint32_t>(pcm.rate), 4);
    put(b, static_cast<std::uint32_t>(pcm.rate) * 2, 4);
    put(b, 2, 2);
    put(b, 16, 2);
    b += "data";
    put(b, dataBytes, 4);
    for (float v : pcm.samples) {
        // The clamp and the factor 32767 keep full scale within 16 bits; 32768 would not fit.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put(b, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
    }
    std::ofstream f(path, std::ios::binary);
    f << b;
    // Closing first flushes the buffer, so a write that fails only then is still seen by the test
    // below.
    f.close();
    if (!f) error = "cannot write " + path;
    return static_cast<bool>(f);
}

double integratedLoudness(const Pcm& pcm) {
    if (pcm.rate <= 0 || pcm.samples.empty()) return -70;
    auto filters = kWeighting(pcm.rate);
    std::vector<double> weighted;
    weighted.reserve(pcm.samples.size());
    for (float v : pcm.samples) {
        double x = v;
        for (auto& f : filters) x = f.step(x);
        weighted.push_back(x * x);
    }
    // 400 ms blocks, each starting 100 ms after the last.
    const std::size_t block = static_cast<std::size_t>(pcm.rate * 0.4), hop = block / 4;
    std::vector<double> blocks;
    if (weighted.size() <= block) {
        double sum = 0;
        for (double w : weighted) sum += w;
        blocks.push_back(sum / static_cast<double>(weighted.size()));
    }
    // At 48000 Hz a block is 19200 samples and the hop 4800. The size test keeps a short sound,
    // already measured whole above, from being counted twice; a tail that fills no block is left
    // out.
    for (std::size_t start = 0; weighted.size() > block && start + block <= weighted.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += weighted[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // Averages energies, not decibels, over the blocks louder than the gate; 0 means that none
    // passed.
    const auto gatedMean = [&blocks](double gateLufs) {
        double sum = 0;
        int n = 0;
        for (double z : blocks)
            if (toLufs(z) > gateLufs) sum += z, ++n;
        return n ? sum / n : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -70;
    // The second gate sits 10 below the first mean, so pauses do not pull the result down. With
    // half the blocks at -20 and half at -50 the first mean is about -23, the gate -33, and the
    // result -20.
    const double relative = gatedMean(toLufs(absolute) - 10);
    return relative > 0 ? toLufs(relative) : -70;
}

std::size_t onsetSample(const Pcm& pcm, double dbfs) {
    const auto window = static_cast<std::size_t>(std::max(1, pcm.rate / 100));
    // The threshold is multiplied by the window once, so the running sum of squares needs no
    // division per sample. For -30 dBFS at 48000 Hz that is 0.001 * 480 = 0.48.
    const double least = std::pow(10.0, dbfs / 10) * static_cast<double>(window);
    double sum = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
        if (i >= window) sum -= static_cast<double>(pcm.samples[i - window]) * pcm.samples[i - window];
        // This is the last sample of the window, not its first; the sound itself may begin up to
        // 10 ms earlier.
        if (sum >= least) return i;
    }
    return pcm.samples.size();
}

double leadingSilence(const Pcm& pcm) {
    return pcm.rate > 0 ? static_cast<double>(onsetSample(pcm, kHeardDbfs)) / pcm.rate : 0;
}

Pcm levelVoice(const Pcm& voice) {
    // Where the voice starts and ends is judged at the loudness it will have.
    Pcm level = voice;
    // A voice measured at -24 needs 6 dB, a factor of about 2. Without this step the fixed onset
    // levels would cut quiet recordings more than loud ones.
    scale(level.samples, std::pow(10.0, (kVoiceLufs - integratedLoudness(voice)) / 20));
    const auto first = level.samples.begin() + static_cast<std::ptrdiff_t>(onsetSample(level, kOnsetDbfs));
    // Searching the reversed copy finds the end of the voice. It uses the lower `kHeardDbfs`, so a
    // word that dies away keeps more of its tail than the onset level would leave.
    Pcm reversed{level.rate, {level.samples.rbegin(), level.samples.rend()}};
    const auto last = level.samples.end() - static_cast<std::ptrdiff_t>(onsetSample(reversed, kHeardDbfs));
    Pcm out{voice.rate, {}};
    // The original is measured, since `level` has already been raised. Silence, or a voice that
    // never reaches the onset level, returns no samples but keeps its rate.
    if (integratedLoudness(voice) < kQuietestVoiceLufs || first >= last) return out;
    const auto before = static_cast<std::ptrdiff_t>(kKeptBefore * voice.rate);
    const auto after = static_cast<std::ptrdiff_t>(kKeptAfter * voice.rate);
    // No more is kept than exists: at 48000 Hz 384 samples are wanted, but a voice starting at
    // sample 100 gets just those 100. The fades below use these real lengths, so what lies between
    // `first` and `last` keeps its full strength.
    const auto from = first - std::min(before, first - level.samples.begin());
    const auto to = last + std::min(after, level.samples.end() - last);
    out.samples.assign(from, to);
    fadeEnds(out.samples, static_cast<std::size_t>(first - from), static_cast<std::size_t>(to - last));
    // The limiter takes a little loudness off the loudest voices: the next
    // pass gives it back.
    for (int pass = 0; pass < 3; ++pass) {
        scale(out.samples, std::pow(10.0, (kVoiceLufs - integratedLoudness(out)) / 20));
        // Below the knee the limiter would change nothing, so the loudness is already right.
        // Otherwise a pass ends with the limiter, never with the gain, which is what keeps the
        // peaks under the ceiling.
        if (peak(out.samples) <= kKnee) break;
        softLimit(out.samples);
    }
    return out;
}

}  // namespace pack
