/*
 * Turns a manifest entry into an image file: the recipe's name picks a drawing function, which
 * paints on an in-memory Cairo surface, and the result is encoded as JPEG for photos or PNG
 * otherwise. Both encoders deliver their bytes through callbacks into a vector, and the file is
 * opened after encoding has succeeded, so a failed drawing or encoding leaves an existing file
 * untouched. Failures come back as false with the reason in `error`.
 */
#include "assets/generator/Pictures.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <stb_image_write.h>

#include "assets/generator/Drawers.h"

namespace pack {

namespace {

// Searched from the top by recipe name, so the first of two equal names would win. The array size
// has to grow with the list, or it does not compile.
constexpr std::array<std::pair<std::string_view, Drawer>, 36> kDrawers{{
    {"fruit", drawFruit}, {"puzzle", drawPuzzle}, {"dressup", drawDressUpCharacter}, {"kid", drawKid},
    {"button", drawButton}, {"dot", drawDot}, {"hand", drawHand}, {"shadow", drawShadow}, {"cloud", drawCloud},
    {"blank", drawBlank}, {"shape", drawShape}, {"bubble", drawBubble}, {"number", drawNumber}, {"wheel", drawWheel},
    {"title", drawTitle}, {"icon", drawIcon}, {"spark", drawSpark}, {"bush", drawBush}, {"crate", drawCrate}, {"panel", drawPanel},
    {"arrow", drawArrow}, {"light", drawLight}, {"accessory", drawAccessory}, {"stone", drawStone}, {"car", drawCar},
    {"trolley", drawTrolley}, {"shop", drawShop}, {"helicopter", drawHelicopter}, {"kitchen", drawKitchen},
    {"water", drawWater}, {"tile", drawTile}, {"board", drawBoard}, {"scene", drawScene},
    {"hide", drawHideScenery}, {"atlas", drawAtlasPicture},
    {"balance", drawBalance},
}};

void writeBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// fclose is checked too, since buffered bytes may fail to reach the disk only then. A failed write
// can leave a partial file at `out`.
bool writeFile(const std::vector<unsigned char>& bytes, const std::string& out, std::string& error) {
    FILE* f = std::fopen(out.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) error = "cannot write " + out;
    return ok;
}

// Cairo keeps premultiplied BGRA; a photo has no transparency, so it is laid
// on white and written as RGB.
bool writeJpeg(cairo_surface_t* s, const std::string& out, std::string& error) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + y * stride + x * 4;
            const int a = p[3];
            for (int c = 0; c < 3; ++c) {
                // Colour is already multiplied by alpha, so adding 255 - a lays it on white
                // without passing 255: pure red at a = 128 is stored as 128 and gives 255, while
                // its green 0 gives 127. The index 2 - c turns BGR into RGB.
                rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<unsigned char>(p[2 - c] + 255 - a);
            }
        }
    }
    std::vector<unsigned char> bytes;
    if (!stbi_write_jpg_to_func(writeBytes, &bytes, w, h, 3, rgb.data(), 90)) {
        error = "JPEG encoding failed";
        return false;
    }
    return writeFile(bytes, out, error);
}

cairo_status_t appendBytes(void* context, const unsigned char* data, unsigned int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), data, data + size);
    return CAIRO_STATUS_SUCCESS;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit, low bit first. The mask 0 - (crc & 1)
// is all ones when the low bit is set and zero otherwise, so the polynomial is applied without a
// branch.
uint32_t crc32Of(const unsigned char* data, std::size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// What the picture covers at half opacity or more, as "left bottom width
// height" in pixels from the lower-left corner; empty for a blank picture.
std::string drawnBoxText(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Starts as an inside-out box, so the first covered pixel sets all four sides; `right` still
    // at -1 means there was none.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (data[y * stride + x * 4 + 3] < 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // Both end pixels count, hence the + 1. With h = 100, columns 5 to 24 and rows 10 to 29 give
    // "5 70 20 20".
    return std::to_string(left) + " " + std::to_string(h - 1 - bottom) + " " + std::to_string(right - left + 1) +
           " " + std::to_string(bottom - top + 1);
}

// The game sizes some pictures by what they draw rather than by their
// canvas, so each PNG carries its drawn box in a "drawn" text chunk right
// after the header (docs/engine.md).
bool writePng(cairo_surface_t* s, const std::string& out, std::string& error) {
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(s, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS || bytes.size() < 33) {
        error = "PNG encoding failed";
        return false;
    }
    if (const std::string box = drawnBoxText(s); !box.empty()) {
        std::vector<unsigned char> chunk;
        const std::string body = std::string("tEXtdrawn") + '\0' + box;
        // A chunk's length leaves out the four type letters, while the CRC below covers them: for
        // the box "5 70 20 20" the body is 20 bytes and the length 16.
        appendBigEndian(chunk, static_cast<uint32_t>(body.size() - 4));
        chunk.insert(chunk.end(), body.begin(), body.end());
        appendBigEndian(chunk, crc32Of(chunk.data() + 4, body.size()));
        constexpr std::size_t kAfterHeader = 33;  // signature and IHDR
        // The 33 bytes are 8 of signature and 25 of IHDR, which PNG requires to be the first
        // chunk.
        bytes.insert(bytes.begin() + kAfterHeader, chunk.begin(), chunk.end());
    }
    return writeFile(bytes, out, error);
}

}  // namespace

Drawer findDrawer(const std::string& name) {
    for (const auto& [n, d] : kDrawers) {
        if (n == name) return d;
    }
    return nullptr;
}

bool makePicture(const Entry& e, const std::string& out, std::string& error) {
    const Drawer draw = findDrawer(e.recipe.name);
    if (!draw) {
        error = "unknown picture recipe '" + e.recipe.name + "'";
        return false;
    }
    // On failure Cairo returns an object in an error state, not null; the status check after
    // drawing reports it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    try {
        // A drawer's exception is caught here so that the context and surface are still released
        // below.
        draw(cr, e);
    } catch (const std::exception& ex) {
        error = ex.what();
        ok = false;
    }
    if (ok && cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
        ok = false;
    }
    if (ok) {
        if (e.kind == Kind::Photo) {
            ok = writeJpeg(surface, out, error);
        } else {
            ok = writePng(surface, out, error);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace pack
