#pragma once
// Pictures far larger than any the game takes, made on the spot: valid
// files of a few hundred kilobytes that would decode to gigabytes.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "tests/support/Files.h"

namespace testpictures {

inline void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xFF);
}

inline void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A whole black 1-bit grey PNG of w x h: every row compressed, so that a
// decoder reads it to the end. Zero rows shrink about a thousand times.
inline std::string blackPng(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    put32(header, w);
    put32(header, h);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::string row(1 + (w + 7) / 8, '\0');  // filter byte, then the bits
    std::string idat;
    char out[1 << 16];
    for (uint32_t y = 0; y <= h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < h ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            idat.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

// A real picture whose header claims another size (its check sum made right).
inline std::string patchedPng(uint32_t w, uint32_t h) {
    std::string png = testfiles::readTestData("media_button.png");
    std::string sized;
    put32(sized, w);
    put32(sized, h);
    png.replace(16, 8, sized);
    std::string crc;
    put32(crc, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    png.replace(29, 4, crc);
    return png;
}

// The start of a baseline JPEG: its frame header, and nothing to decode.
inline std::string jpegHeader(uint16_t w, uint16_t h) {
    std::string jpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7);
    jpeg += {static_cast<char>(h >> 8), static_cast<char>(h & 0xFF), static_cast<char>(w >> 8),
             static_cast<char>(w & 0xFF)};
    jpeg += std::string("\x01\x01\x11\x00\xFF\xD9", 6);
    return jpeg;
}

}  // namespace testpictures
