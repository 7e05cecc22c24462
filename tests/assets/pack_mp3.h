/*
 * walkMp3 jumps from header to header by the length each one implies, so a cut shows up as a
 * header out of place or an end that misses the file's. Either gives nullopt; otherwise frames and
 * playing time are added up. The audio inside the frames is not decoded.
 */
#pragma once
// Walks the frames of an MP3 file, so the tests know it is a whole, playable
// stream and how long it plays.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace packtest {

struct Mp3Info {
    int frames = 0;
    int sampleRate = 0;
    double seconds = 0;
};

inline std::optional<Mp3Info> walkMp3(const std::string& bytes) {
    static constexpr std::array<int, 16> kRate1{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr std::array<int, 16> kRate2{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr std::array<int, 3> kHz1{44100, 48000, 32000}, kHz2{22050, 24000, 16000}, kHz25{11025, 12000, 8000};
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t pos = 0;
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0) {  // a tag before the frames
        // The tag's size has seven bits to a byte and leaves out its own 10-byte header: size
        // bytes 0, 0, 2, 1 mean 257, so the frames start at 267.
        pos = 10 + ((at(6) & 127u) << 21 | (at(7) & 127u) << 14 | (at(8) & 127u) << 7 | (at(9) & 127u));
    }
    Mp3Info info;
    while (pos + 4 <= bytes.size()) {
        if (bytes.compare(pos, 3, "TAG") == 0 && bytes.size() - pos == 128) break;  // a trailing tag
        if (at(pos) != 0xFF || (at(pos + 1) & 0xE0) != 0xE0) return std::nullopt;
        const int version = (at(pos + 1) >> 3) & 3;   // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        const int layer = (at(pos + 1) >> 1) & 3;     // 1: layer III
        const int rateIndex = at(pos + 2) >> 4, hzIndex = (at(pos + 2) >> 2) & 3, padding = (at(pos + 2) >> 1) & 1;
        // This also guards the lookups below: hzIndex 3 would run past the three-entry tables, and
        // rate indexes 0 and 15 give no usable length.
        if (version == 1 || layer != 1 || hzIndex == 3 || rateIndex == 0 || rateIndex == 15) return std::nullopt;
        const bool mpeg1 = version == 3;
        const int kbps = (mpeg1 ? kRate1 : kRate2)[static_cast<std::size_t>(rateIndex)];
        const int hz = (mpeg1 ? kHz1 : version == 2 ? kHz2 : kHz25)[static_cast<std::size_t>(hzIndex)];
        // The division rounds down before padding is added: 128 kbps at 44100 Hz gives 417 bytes,
        // or 418 padded.
        const std::size_t length = static_cast<std::size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / hz + padding);
        if (info.sampleRate != 0 && info.sampleRate != hz) return std::nullopt;
        info.sampleRate = hz;
        ++info.frames;
        info.seconds += (mpeg1 ? 1152.0 : 576.0) / hz;
        pos += length;
    }
    // If the last frame is cut short, pos lies past the end and the unsigned difference wraps to a
    // huge number, so it is not 128 and compare is never called out of range.
    if (pos != bytes.size() && !(bytes.size() - pos == 128 && bytes.compare(pos, 3, "TAG") == 0)) return std::nullopt;
    if (info.frames == 0) return std::nullopt;
    return info;
}

}  // namespace packtest
