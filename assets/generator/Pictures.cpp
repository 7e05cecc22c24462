#include "assets/generator/Pictures.h"

#include <cairo.h>

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <stb_image_write.h>

#include "assets/generator/Drawers.h"

namespace pack {

namespace {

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
                rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<unsigned char>(p[2 - c] + 255 - a);
            }
        }
    }
    std::vector<unsigned char> bytes;
    if (!stbi_write_jpg_to_func(writeBytes, &bytes, w, h, 3, rgb.data(), 90)) {
        error = "JPEG encoding failed";
        return false;
    }
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        if (f) std::fclose(f);
        error = "cannot write " + out;
        return false;
    }
    if (std::fclose(f) != 0) {
        error = "cannot write " + out;
        return false;
    }
    return true;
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
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    bool ok = true;
    try {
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
        } else if (cairo_surface_write_to_png(surface, out.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + out;
            ok = false;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace pack
