#pragma once
// The pixel types our own drawing works on. On the desktop they are SDL's,
// so the window uploads them as they are; the web build has no SDL, and
// there they are plain structs of ours with the same fields. Drawing only
// ever reads the fields and calls the functions below, so it is one code
// path on both.
//
// A pixel is a 32-bit word with alpha in its top byte. The desktop's is
// ARGB, as SDL's textures take it; the web's holds the bytes R, G, B, A,
// as the canvas takes them, so a frame goes to the page as it is. Every
// drawing operation treats the three colours alike, so only the words made
// from a colour (pixelOf) and the decoded pictures differ.
#include <cstdint>
#include <memory>
#include <string>

#if defined(__EMSCRIPTEN__)

namespace win {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
struct PixelPoint {
    int x = 0, y = 0;
};
struct Color8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};
// 32-bit pixel rows of `pitch` bytes.
struct Bitmap {
    int w = 0, h = 0, pitch = 0;
    void* pixels = nullptr;
};
struct BitmapDeleter {
    void operator()(Bitmap* b) const;
};
using BitmapPtr = std::unique_ptr<Bitmap, BitmapDeleter>;

// There is no renderer of SDL's on the web: pictures are only ever pixels.
struct GpuRenderer;
struct GpuTexture;
struct GpuTextureDeleter {
    void operator()(GpuTexture*) const {}
};
using GpuTexturePtr = std::unique_ptr<GpuTexture, GpuTextureDeleter>;

}  // namespace win

#else

#include <SDL.h>

namespace win {

struct SdlPixelsDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

using PixelRect = SDL_Rect;
using PixelPoint = SDL_Point;
using Color8 = SDL_Color;
using Bitmap = SDL_Surface;
using BitmapPtr = std::unique_ptr<SDL_Surface, SdlPixelsDeleter>;
using GpuRenderer = SDL_Renderer;
using GpuTexture = SDL_Texture;
using GpuTexturePtr = std::unique_ptr<SDL_Texture, SdlPixelsDeleter>;

}  // namespace win

#endif

namespace win {

// A new bitmap, all clear; nullptr when there is no memory for it.
BitmapPtr makeBitmap(int width, int height);
// The picture as a texture of `renderer` (nullptr, with the reason, when it cannot be).
GpuTexturePtr uploadBitmap(GpuRenderer* renderer, const Bitmap& bitmap, std::string& error);

inline uint32_t* bitmapRow(Bitmap& b, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch);
}
inline const uint32_t* bitmapRow(const Bitmap& b, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * b.pitch);
}
inline uint32_t pixelOf(Color8 c) {
#if defined(__EMSCRIPTEN__)
    return uint32_t(c.a) << 24 | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
#else
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
#endif
}

// The overlap of two rectangles; false when it is empty (out is then unset).
inline bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
    const int left = a.x > b.x ? a.x : b.x, top = a.y > b.y ? a.y : b.y;
    const int right = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const int bottom = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    if (right <= left || bottom <= top) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

// Every pixel of `rect` (nullptr: all of them) set to `pixel`.
void fillBitmap(Bitmap& bitmap, const PixelRect* rect, uint32_t pixel);

}  // namespace win
