#pragma once
// Sound files made on the spot, as long as a test needs: MP3 frames with
// headers only (the reader never decodes), and a WAV of any length.
#include <cstdint>
#include <string>

namespace enginetest {

// MPEG-2.5 layer III frames at 8 kbit/s and 8 kHz: 72 bytes, 0.072 s each.
inline constexpr double kMp3FrameSeconds = 0.072;

inline std::string mp3Lasting(double seconds) {
    std::string frame(72, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xE3';  // MPEG-2.5, layer III, no CRC
    frame[2] = '\x18';  // 8 kbit/s, 8 kHz, no padding
    frame[3] = '\xC0';  // mono
    std::string out = "ID3\x04";
    out += std::string("\0\0\0\0\0\x01", 6);  // an ID3 tag of one byte
    out += '\0';
    for (double t = 0; t + kMp3FrameSeconds / 2 < seconds; t += kMp3FrameSeconds) out += frame;
    return out;
}

// A WAV of one byte a second: `seconds` bytes of data.
inline std::string wavLasting(uint32_t seconds) {
    auto le32 = [](uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
    };
    std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(1) + le32(1) + std::string("\x01\x00\x08\x00", 4);
    std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(seconds) +
                       std::string(seconds, '\x80');
    if (seconds & 1) body += '\0';
    return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

}  // namespace enginetest
