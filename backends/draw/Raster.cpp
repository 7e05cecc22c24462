#include "backends/draw/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace win {

namespace {

// Two ARGB pixels as eight 16-bit channels (b, g, r, a, b, g, r, a), so each
// blend is a few vector operations for both.
using Bytes8 = uint8_t __attribute__((vector_size(8)));
using Pair = uint16_t __attribute__((vector_size(16)));

inline Pair widen(const uint32_t* two) {
    Bytes8 bytes;
    std::memcpy(&bytes, two, 8);
    return __builtin_convertvector(bytes, Pair);
}
inline void narrowTo(uint32_t* two, Pair p) {
    const Bytes8 bytes = __builtin_convertvector(p, Bytes8);
    std::memcpy(two, &bytes, 8);
}
// x / 255, rounded, for x up to 255 · 255.
inline Pair over255(Pair x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline Pair alphas(Pair p) { return __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7); }

constexpr Pair kAlphaLanes{0, 0, 0, 255, 0, 0, 0, 255};
constexpr Pair kColourLanes{255, 255, 255, 0, 255, 255, 255, 0};

template <RasterOp op>
inline Pair combine(Pair s, Pair d) {
    if constexpr (op == RasterOp::Copy) {
        return s;
    } else if constexpr (op == RasterOp::Over) {
        // With 255 in the source's alpha lane, the same sum gives SDL's
        // alpha: a + d · (1 - a).
        const Pair a = alphas(s);
        return over255((s | kAlphaLanes) * a + d * (255 - a));
    } else if constexpr (op == RasterOp::Add) {
        const Pair added = d + over255((s & kColourLanes) * alphas(s));
        return added > 255 ? Pair{} + 255 : added;
    } else if constexpr (op == RasterOp::Modulate) {
        return over255((s | kAlphaLanes) * d);
    } else {
        return over255(s * d);
    }
}

template <RasterOp op, bool tinted>
inline void blendPair(uint32_t* out, const uint32_t* texels, Pair tint) {
    Pair s = widen(texels);
    if constexpr (tinted) s = over255(s * tint);
    narrowTo(out, combine<op>(s, widen(out)));
}

// out[i] = texels[i] (tinted) combined with out[i], for n pixels.
template <RasterOp op, bool tinted>
void blendRun(uint32_t* out, const uint32_t* texels, int n, Pair tint) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        if constexpr (op == RasterOp::Over || op == RasterOp::Add) {
            // Much of a picture is wholly clear, and much of the rest opaque.
            const uint32_t* t = texels + i;
            const uint32_t all = t[0] & t[1] & t[2] & t[3], any = t[0] | t[1] | t[2] | t[3];
            if (any < 0x01000000u) continue;
            if (op == RasterOp::Over && !tinted && all >= 0xFF000000u) {
                std::memcpy(out + i, t, 16);
                continue;
            }
        }
        blendPair<op, tinted>(out + i, texels + i, tint);
        blendPair<op, tinted>(out + i + 2, texels + i + 2, tint);
    }
    for (; i + 2 <= n; i += 2) blendPair<op, tinted>(out + i, texels + i, tint);
    if (i < n) {  // the last one alone
        const uint32_t in[2] = {texels[i], texels[i]};
        uint32_t pixels[2] = {out[i], out[i]};
        blendPair<op, tinted>(pixels, in, tint);
        out[i] = pixels[0];
    }
}

// The x where 0 <= k·x + m < limit, for one k and many m: x runs between
// -m/k and (limit - m)/k.
class Band {
public:
    Band(float k, float limit) : flat_(std::fabs(k) < 1e-12f), perM_(flat_ ? 0 : -1 / k), limit_(limit) {}
    void narrow(float m, float& lo, float& hi) const { narrow(m, limit_, lo, hi); }
    void narrow(float m, float limit, float& lo, float& hi) const {
        if (flat_) {
            if (m < 0 || m >= limit) hi = lo;
            return;
        }
        const float a = m * perM_, b = (m - limit) * perM_;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    }

private:
    bool flat_;
    float perM_, limit_;
};

// Rounding towards the next whole number up or down, without the library
// call the baseline instruction set makes of std::ceil (for values well
// inside int range, as pixel and texel positions are).
inline int ceilOf(float x) {
    const int i = static_cast<int>(x);
    return i + (x > static_cast<float>(i));
}
inline int floorOf(float x) {
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i));
}

// First pixel whose centre is at or after `edge`, held inside int range.
int firstCentreFrom(float edge) { return ceilOf(std::clamp(edge, -1e9f, 1e9f) - 0.5f); }

struct Source {
    const uint32_t* pixels = nullptr;  // nullptr: plain colour
    int pitch = 0;                   // in pixels
    const RowSpan* rows = nullptr;   // where each row holds anything, if known
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;  // texel positions of the part at the node's edges
};

// Texel positions in 16.16 fixed point; larger pictures are not drawn, and
// steps are held below 256 texels a pixel, so positions stay inside int.
constexpr float kOne = 65536.0f;
constexpr int kLargestPicture = 16384;
constexpr float kLongestStep = 256 * kOne;
// Texels are gathered and blended in runs of this many pixels.
constexpr int kRun = 256;

// The texels of the part a quad shows; rounding may step past its edge.
struct TexelWindow {
    int uLow, uHigh, vLow, vHigh;
};

// n texels of one row, from 16.16 position fu on in steps of du.
template <bool clamped>
void gatherAlong(uint32_t* out, const uint32_t* row, int n, int& fu, int du, const TexelWindow& w) {
    for (int i = 0; i < n; ++i, fu += du) {
        const int iu = fu >> 16;
        out[i] = row[clamped ? std::clamp(iu, w.uLow, w.uHigh) : iu];
    }
}

// n texels along a line across the picture's rows (a turned picture).
template <bool clamped>
void gatherAcross(uint32_t* out, const Source& source, int n, int& fu, int& fv, int du, int dv,
                  const TexelWindow& w) {
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
        int iu = fu >> 16, iv = fv >> 16;
        if constexpr (clamped) {
            iu = std::clamp(iu, w.uLow, w.uHigh);
            iv = std::clamp(iv, w.vLow, w.vHigh);
        }
        out[i] = source.pixels[iv * source.pitch + iu];
    }
}

// The box of texels [u0, u1) x [v0, v1) that holds every one of the window's
// texels not wholly clear, a texel wider all round so that rounding in the
// pixels' bands never loses one; empty when all of them are clear.
struct TexelBox {
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool empty() const { return !(u0 < u1); }
};
TexelBox visibleBox(const RowSpan* rows, const TexelWindow& w) {
    int first = w.uHigh + 1, end = w.uLow, top = -1, bottom = -1;
    for (int v = w.vLow; v <= w.vHigh; ++v) {
        const int from = std::max<int>(rows[v].first, w.uLow), to = std::min<int>(rows[v].end, w.uHigh + 1);
        if (from >= to) continue;
        first = std::min(first, from);
        end = std::max(end, to);
        if (top < 0) top = v;
        bottom = v;
    }
    if (top < 0) return {};
    return {float(first - 1), float(end + 1), float(top - 1), float(bottom + 2)};
}

template <RasterOp op, bool tinted>
void fill(Bitmap& target, const PixelRect& clip, const Source& source, const Quad& quad) {
    const eng::Affine& toPixels = quad.toPixels;
    if (toPixels.a * toPixels.d - toPixels.b * toPixels.c == 0) return;
    const eng::Affine toLocal = toPixels.inverse();
    const float w = quad.size.width, h = quad.size.height;
    // Node space onto texel positions of the picture.
    const eng::Affine toTexel =
        eng::Affine{(source.u1 - source.u0) / w, 0, 0, (source.v1 - source.v0) / h, source.u0, source.v0} *
        toLocal;

    const eng::Rect box = toPixels.applyRect({0, 0, w, h});
    const int top = std::max(clip.y, firstCentreFrom(box.minY()));
    const int bottom = std::min(clip.y + clip.h, firstCentreFrom(box.maxY()));
    const uint32_t tintPixels[2] = {pixelOf(quad.color), pixelOf(quad.color)};
    const Pair tint = widen(tintPixels);
    // The part's texels, for clamping what rounding may push past its edge.
    const int uLow = static_cast<int>(std::min(source.u0, source.u1));
    const int vLow = static_cast<int>(std::min(source.v0, source.v1));
    const int uHigh = static_cast<int>(std::ceil(std::max(source.u0, source.u1))) - 1;
    const int vHigh = static_cast<int>(std::ceil(std::max(source.v0, source.v1))) - 1;
    // Upright pictures (the most) keep one texel row along a pixel row;
    // unscaled ones also step one texel a pixel.
    const bool rowsAlong = toTexel.b == 0;
    const bool oneToOne = rowsAlong && toTexel.a == 1;
    const int du = static_cast<int>(std::clamp(toTexel.a * kOne, -kLongestStep, kLongestStep));
    const int dv = static_cast<int>(std::clamp(toTexel.b * kOne, -kLongestStep, kLongestStep));
    uint32_t gathered[kRun];
    if (!source.pixels) std::fill(std::begin(gathered), std::end(gathered), 0xFFFFFFFFu);

    // Along a row, the node's x and y each stay inside it for a band of pixels.
    const Band acrossX(toLocal.a, w), acrossY(toLocal.b, h);
    // Wholly clear texels change nothing under these operations, so the
    // clear ends of an upright picture's rows are skipped.
    constexpr bool clearIsNothing = op == RasterOp::Over || op == RasterOp::Add;
    const bool skipClear = clearIsNothing && source.rows && toTexel.b == 0;
    const Band acrossTexels(toTexel.a, 0);
    // A turned picture keeps to the box of its texels that are not clear.
    const TexelWindow window{uLow, uHigh, vLow, vHigh};
    const bool boxed = clearIsNothing && source.rows && !skipClear;
    const TexelBox visible = boxed ? visibleBox(source.rows, window) : TexelBox{};
    if (boxed && visible.empty()) return;
    const Band alongU(toTexel.a, visible.u1 - visible.u0), alongV(toTexel.b, visible.v1 - visible.v0);
    for (int y = top; y < bottom; ++y) {
        const float yc = y + 0.5f;
        float lo = -std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::max();
        acrossX.narrow(toLocal.c * yc + toLocal.tx, lo, hi);
        acrossY.narrow(toLocal.d * yc + toLocal.ty, lo, hi);
        if (skipClear) {
            const int iv = std::clamp(floorOf(toTexel.d * yc + toTexel.ty), vLow, vHigh);
            const RowSpan span = source.rows[iv];
            acrossTexels.narrow(toTexel.c * yc + toTexel.tx - span.first, float(span.end - span.first), lo, hi);
        } else if (boxed) {
            alongU.narrow(toTexel.c * yc + toTexel.tx - visible.u0, lo, hi);
            alongV.narrow(toTexel.d * yc + toTexel.ty - visible.v0, lo, hi);
        }
        if (!(lo < hi)) continue;
        const int first = std::max(clip.x, firstCentreFrom(lo));
        const int end = std::min(clip.x + clip.w, firstCentreFrom(hi));
        if (first >= end) continue;

        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) + y * target.pitch) + first;
        int left = end - first;
        if (!source.pixels) {  // the plain colour is the tint of white
            for (; left > 0; out += kRun, left -= kRun)
                blendRun<op, true>(out, gathered, std::min(left, kRun), tint);
            continue;
        }
        const float xc = first + 0.5f;
        const float u = toTexel.a * xc + toTexel.c * yc + toTexel.tx;
        const float v = toTexel.b * xc + toTexel.d * yc + toTexel.ty;
        if (oneToOne) {
            const uint32_t* row = source.pixels + std::clamp(floorOf(v), vLow, vHigh) * source.pitch;
            const int u0 = std::clamp(floorOf(u), uLow, uHigh);
            const int count = std::min(left, uHigh + 1 - u0);
            if constexpr (op == RasterOp::Copy && !tinted) {
                std::memcpy(out, row + u0, static_cast<std::size_t>(count) * 4);
            } else {
                blendRun<op, tinted>(out, row + u0, count, tint);
            }
            continue;
        }
        int fu = static_cast<int>(u * kOne), fv = static_cast<int>(v * kOne);
        // Texel positions move in equal steps along the row, so when both of
        // its ends sample inside the part, every pixel between does too.
        const auto inside = [](long long f, int low, int high) { return f >> 16 >= low && f >> 16 <= high; };
        const long long steps = left - 1;
        const bool clampless = inside(fu, uLow, uHigh) && inside(fu + steps * du, uLow, uHigh) &&
                               inside(fv, vLow, vHigh) && inside(fv + steps * dv, vLow, vHigh);
        while (left > 0) {
            const int n = std::min(left, kRun);
            if (rowsAlong) {
                const uint32_t* row = source.pixels + std::clamp(fv >> 16, vLow, vHigh) * source.pitch;
                clampless ? gatherAlong<false>(gathered, row, n, fu, du, window)
                          : gatherAlong<true>(gathered, row, n, fu, du, window);
            } else {
                clampless ? gatherAcross<false>(gathered, source, n, fu, fv, du, dv, window)
                          : gatherAcross<true>(gathered, source, n, fu, fv, du, dv, window);
            }
            blendRun<op, tinted>(out, gathered, n, tint);
            out += n;
            left -= n;
        }
    }
}

// What a quad is drawn from; nothing when it draws nothing at all.
std::optional<Source> sourceOf(const Texels* texels, const Quad& quad) {
    const eng::Affine& m = quad.toPixels;
    const float numbers[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, quad.size.width, quad.size.height};
    if (!std::all_of(std::begin(numbers), std::end(numbers), [](float f) { return std::isfinite(f); }))
        return std::nullopt;
    if (!(quad.size.width > 0 && quad.size.height > 0)) return std::nullopt;
    Source source;
    if (texels && texels->surface) {
        const Bitmap& picture = *texels->surface;
        if (picture.w > kLargestPicture || picture.h > kLargestPicture) return std::nullopt;
        const float w = static_cast<float>(picture.w), h = static_cast<float>(picture.h);
        source.pixels = static_cast<const uint32_t*>(picture.pixels);
        source.pitch = picture.pitch / 4;
        source.rows = texels->rows;
        // Node y runs up, picture rows down: the node's bottom is the part's last row.
        source.u0 = std::clamp(quad.uv.u0 * w, 0.0f, w);
        source.u1 = std::clamp(quad.uv.u1 * w, 0.0f, w);
        source.v0 = std::clamp(quad.uv.v1 * h, 0.0f, h);
        source.v1 = std::clamp(quad.uv.v0 * h, 0.0f, h);
        if (source.u0 == source.u1 || source.v0 == source.v1) return std::nullopt;
    }
    return source;
}

}  // namespace

PixelRect surelyCovered(const Texels* texels, const Quad& quad) {
    const eng::Affine& m = quad.toPixels;
    if (m.b != 0 || m.c != 0 || !sourceOf(texels, quad)) return {};
    const eng::Rect box = m.applyRect({0, 0, quad.size.width, quad.size.height});
    const int left = firstCentreFrom(box.minX()) + 1, right = firstCentreFrom(box.maxX()) - 1;
    const int top = firstCentreFrom(box.minY()) + 1, bottom = firstCentreFrom(box.maxY()) - 1;
    if (left >= right || top >= bottom) return {};
    return {left, top, right - left, bottom - top};
}

void rasterQuad(Bitmap& target, const PixelRect& clip, const Texels* texels, const Quad& quad,
                RasterOp op) {
    const std::optional<Source> found = sourceOf(texels, quad);
    if (!found) return;
    const Source& source = *found;
    const Color8 c = quad.color;
    const bool tinted = !(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255);
    auto run = [&]<RasterOp o>() {
        tinted ? fill<o, true>(target, clip, source, quad) : fill<o, false>(target, clip, source, quad);
    };
    switch (op) {
        case RasterOp::Copy: return run.operator()<RasterOp::Copy>();
        case RasterOp::Over: return run.operator()<RasterOp::Over>();
        case RasterOp::Add: return run.operator()<RasterOp::Add>();
        case RasterOp::Modulate: return run.operator()<RasterOp::Modulate>();
        case RasterOp::Multiply: return run.operator()<RasterOp::Multiply>();
    }
}

}  // namespace win
