// How long a sound file plays, from its frame headers (MP3) or its format
// and data chunks (WAV), without decoding a sample.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/Audio.h"

namespace eng {

namespace {

struct Frame {
    std::size_t bytes = 0;
    double seconds = 0;
};

// Bit rates in kbit/s by index: MPEG-1 layers I, II, III, then MPEG-2 and
// 2.5 layer I, and layers II and III. Index 0 (free format) and 15 are no
// frame we count on.
constexpr std::array<std::array<int, 16>, 5> kBitRates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
}};
constexpr std::array<int, 3> kSampleRates{44100, 48000, 32000};  // MPEG-1; halved for 2, quartered for 2.5

// The MPEG audio frame whose header starts at p (four bytes), or a frame of
// 0 bytes when those four bytes are no header.
Frame mpegFrame(const unsigned char* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return {};
    const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - ((p[1] >> 1) & 3);  // 1..3; 4 is reserved
    const int rateIndex = p[2] >> 4, srIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 4 || srIndex == 3) return {};
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int kbps = kBitRates[table][rateIndex];
    if (kbps == 0) return {};
    const int sampleRate = kSampleRates[srIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int samples = layer == 1 ? 384 : (layer == 3 && !mpeg1 ? 576 : 1152);
    const std::size_t bytes = layer == 1 ? std::size_t(12 * kbps * 1000 / sampleRate + padding) * 4
                                         : std::size_t(samples / 8 * kbps * 1000 / sampleRate + padding);
    return {bytes, double(samples) / sampleRate};
}

// An ID3v2 tag at the start: its whole length, header (and footer) included.
std::size_t id3Length(const unsigned char* data, std::size_t n) {
    if (n < 10 || std::memcmp(data, "ID3", 3) != 0) return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (data[i] & 0x80) return 0;
        size = size << 7 | data[i];
    }
    return 10 + size + ((data[5] & 0x10) ? 10 : 0);
}

// Every frame counts, also those after bytes that are no frame: a decoder
// skips those and plays on, so a gap must not hide what follows it.
std::optional<double> mp3Seconds(const unsigned char* data, std::size_t n) {
    std::size_t at = id3Length(data, n);
    double seconds = 0;
    bool any = false;
    while (at < n && n - at >= 4) {
        const Frame frame = mpegFrame(data + at);
        if (frame.bytes < 4 || frame.bytes > n - at) {
            ++at;
            continue;
        }
        seconds += frame.seconds;
        any = true;
        at += frame.bytes;
    }
    if (!any) return std::nullopt;
    return seconds;
}

uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// RIFF WAVE: the data chunk's length over the format chunk's bytes a second.
std::optional<double> wavSeconds(const unsigned char* data, std::size_t n) {
    if (n < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return std::nullopt;
    uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; n - at >= 8;) {
        const uint32_t size = littleEndian32(data + at + 4);
        const unsigned char* body = data + at + 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (size < 16 || n - at - 8 < 16) return std::nullopt;
            bytesPerSecond = littleEndian32(body + 8);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // A data chunk may claim more than the file holds: what plays is
            // what is there.
            if (bytesPerSecond == 0) return std::nullopt;
            const std::size_t there = std::min<std::size_t>(size, n - at - 8);
            return double(there) / bytesPerSecond;
        }
        if (n - at - 8 < size) return std::nullopt;
        at += 8 + std::size_t(size) + (size & 1);
        if (at > n) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> soundSecondsFromFile(const unsigned char* data, std::size_t n) {
    if (!data) return std::nullopt;
    if (auto wav = wavSeconds(data, n)) return wav;
    return mp3Seconds(data, n);
}

}  // namespace eng
