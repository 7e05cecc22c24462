/*
 * Fills a bitmap, or the part of a rectangle inside it, with one pixel value; a rectangle wholly
 * outside changes nothing.
 */
#include <algorithm>

#include "backends/draw/PixelTypes.h"

namespace win {

void fillBitmap(Bitmap& bitmap, const PixelRect* rect, uint32_t pixel) {
    PixelRect rows{0, 0, bitmap.w, bitmap.h};
    if (rect && !intersect(*rect, PixelRect{0, 0, bitmap.w, bitmap.h}, rows)) return;
    for (int y = rows.y; y < rows.y + rows.h; ++y) std::fill_n(bitmapRow(bitmap, y) + rows.x, rows.w, pixel);
}

}  // namespace win
