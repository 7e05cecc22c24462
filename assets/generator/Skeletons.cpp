/*
 * Builds cut-out cartoon animals from one built-in table: a picture sheet of their painted parts,
 * JSON saying where each part lies on it, and JSON with the rest pose and animations. The public
 * functions find the animal by name, and those dealing with the sheet run the same packing afresh,
 * which is how the sizes, rectangles and painted picture agree without any shared result. Part
 * names tie the regions, skin and animation tracks together. The constant table is the only state
 * kept between calls, so they may be called in any order.
 */
#include "assets/generator/Skeletons.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

// Chooses the branch in paintPart. Mask is a Head with dark eye patches, and Striped gives stripes
// only to the bee's body, a pale tummy to others.
enum class Look { Blob, Head, Striped, Wing, Ear, Tail, Mask };

// One part, measured as it shows on screen at the character's scale: region
// size in pixels, the anchor point's place (y up, origin at the feet).
struct PartDef {
    // Serves as the key for regions, skin and tracks, so it must be unique within an animal.
    // animationsFor also gives special motion to "body", "head" and names starting with "wing".
    const char* name;
    int w, h;
    // ax and ay are fractions of the part's size, with ay counted from the bottom. The bear's arm,
    // 84 high with y 150 and ay 0.9, spans 74.4 to 158.4.
    double x, y, ax, ay;
    Look look;
    // Also acts as a switch: paintPart compares it with fixed values to add the bee's stripes and
    // antennae, the fox's ears and the dark tail tip. Changing a colour here means changing those
    // tests.
    unsigned color;
};

struct Animal {
    const char* name;
    // Must not be zero, since its inverse converts pixels to the character's units.
    double scale;   // the scale the home screen shows it at
    std::vector<PartDef> parts;
};

const std::vector<Animal>& animals() {
    // Built once, on the first call, and never changed, so the pointers animalNamed hands out stay
    // valid between calls.
    static const std::vector<Animal> kAnimals{
        {"Bear", 1.0,
         {{"earL", 46, 46, -46, 236, 0.5, 0.5, Look::Ear, 0xa8693a}, {"earR", 46, 46, 46, 236, 0.5, 0.5, Look::Ear, 0xa8693a},
          {"legL", 54, 62, -42, 0, 0.5, 0, Look::Blob, 0x8f5a30}, {"legR", 54, 62, 42, 0, 0.5, 0, Look::Blob, 0x8f5a30},
          {"body", 150, 140, 0, 34, 0.5, 0, Look::Striped, 0xb8743e}, {"armL", 44, 84, -74, 150, 0.5, 0.9, Look::Blob, 0x8f5a30},
          {"armR", 44, 84, 74, 150, 0.5, 0.9, Look::Blob, 0x8f5a30}, {"head", 132, 118, 0, 190, 0.5, 0.5, Look::Head, 0xb8743e}}},
        {"Main_Bee", 0.2,
         {{"wingL", 42, 58, -14, 62, 0.5, 0, Look::Wing, 0xffffff}, {"wingR", 42, 58, 14, 62, 0.5, 0, Look::Wing, 0xffffff},
          {"body", 96, 72, -6, 24, 0.5, 0, Look::Striped, 0xffd23f}, {"head", 58, 58, 40, 62, 0.5, 0.5, Look::Head, 0xffd23f}}},
        {"Main_Fox", 0.3,
         {{"tail", 90, 56, -36, 70, 0.9, 0.4, Look::Tail, 0xff8a2a}, {"legL", 30, 56, -36, 0, 0.5, 0, Look::Blob, 0x5a3a2a},
          {"legR", 30, 56, 36, 0, 0.5, 0, Look::Blob, 0x5a3a2a}, {"body", 132, 100, 0, 36, 0.5, 0, Look::Striped, 0xff8a2a},
          {"head", 116, 110, 22, 160, 0.5, 0.5, Look::Head, 0xff8a2a}}},
        {"Racoon", 0.7,
         {{"tail", 112, 56, -48, 64, 0.9, 0.4, Look::Tail, 0x8a8fa0}, {"legL", 34, 50, -34, 0, 0.5, 0, Look::Blob, 0x4a4a5a},
          {"legR", 34, 50, 34, 0, 0.5, 0, Look::Blob, 0x4a4a5a}, {"body", 124, 104, 0, 32, 0.5, 0, Look::Striped, 0x9aa0b0},
          {"head", 118, 104, 10, 156, 0.5, 0.5, Look::Mask, 0x9aa0b0}}},
        {"Worm", 1.0,
         {{"tail", 34, 34, -48, 0, 0.5, 0, Look::Blob, 0x7ad04a}, {"seg2", 40, 40, -24, 0, 0.5, 0, Look::Blob, 0x8fe05a},
          {"seg1", 44, 44, 2, 0, 0.5, 0, Look::Blob, 0x7ad04a}, {"head", 64, 60, 36, 8, 0.5, 0, Look::Head, 0x8fe05a}}},
    };
    return kAnimals;
}

// The match is exact, including case. On nullptr the JSON and size functions return nullopt, while
// drawAtlasPicture throws.
const Animal* animalNamed(const std::string& name) {
    for (const auto& a : animals()) {
        if (name == a.name) return &a;
    }
    return nullptr;
}

constexpr int kAtlasWidth = 512, kPad = 4;

// Pixels on the sheet with y running down, unlike PartDef. Entry i belongs to part i of the
// animal.
struct Placed { int x, y, w, h; };

// Shelf packing in list order: rows left to right, a new row when full.
std::vector<Placed> pack(const Animal& a, int& height) {
    std::vector<Placed> out;
    int x = kPad, y = kPad, rowH = 0;
    for (const auto& p : a.parts) {
        // The bear's first seven parts bring x to 470; the head would need 470 + 132 + 4 = 606, so
        // it opens a row at y 4 + 140 + 4 = 148, and the sheet ends up 148 + 118 + 4 = 270 high. A
        // part may be at most 504 wide, as a new row does not make more room than that.
        if (x + p.w + kPad > kAtlasWidth) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        out.push_back({x, y, p.w, p.h});
        x += p.w + kPad;
        rowH = std::max(rowH, p.h);
    }
    height = y + rowH + kPad;
    return out;
}

void paintPart(cairo_t* cr, const PartDef& p, const Placed& at) {
    const Rgb c = hex([&] {
        char buf[8];
        // Padding to six digits keeps leading zeros; the buffer has room for them and the
        // terminator.
        std::snprintf(buf, sizeof buf, "%06x", p.color);
        return std::string(buf);
    }());
    // Radii stop 3 short of the region's edge, so a 2.5 outline, half of it outside the ellipse,
    // still fits.
    const double cx = at.x + at.w / 2.0, cy = at.y + at.h / 2.0, rx = at.w / 2.0 - 3, ry = at.h / 2.0 - 3;
    switch (p.look) {
        case Look::Blob:
        case Look::Ear:
            ellipse(cr, cx, cy, rx, ry);
            paint(cr, c, 2.5);
            if (p.look == Look::Ear) {
                ellipse(cr, cx, cy, rx * 0.5, ry * 0.5);
                paintFlat(cr, {1, 0.75, 0.8});
            }
            break;
        case Look::Striped:
            ellipse(cr, cx, cy, rx, ry);
            paint(cr, c, 2.5);
            // The clip keeps stripes and tummy inside the body's ellipse. It must be undone by the
            // restore, or every part painted afterwards would be cut to this ellipse.
            cairo_save(cr);
            ellipse(cr, cx, cy, rx, ry);
            cairo_clip(cr);
            if (std::string(p.name) == "body" && p.color == 0xffd23f) {  // the bee's stripes
                for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, cx + i * rx * 0.5 - rx * 0.1, at.y, rx * 0.2, at.h);
                paintFlat(cr, {0.2, 0.15, 0.15});
            } else {
                ellipse(cr, cx, cy + ry * 0.25, rx * 0.6, ry * 0.6);  // a pale tummy
                paintFlat(cr, lighter(c, 0.5));
            }
            cairo_restore(cr);
            break;
        case Look::Wing:
            ellipse(cr, cx, cy, rx, ry);
            setColor(cr, {0.85, 0.95, 1}, 0.7);
            // Keeps the path after filling, so that the outline can use it.
            cairo_fill_preserve(cr);
            strokeLine(cr, {0.5, 0.7, 0.9}, 2);
            break;
        case Look::Tail:
            smoothClosed(cr, {{at.x + 4.0, cy}, {cx, at.y + 4.0}, {at.x + at.w - 4.0, cy - ry * 0.3}, {cx, at.y + at.h - 4.0}});
            paint(cr, c, 2.5);
            // The tip is at the left end, away from the anchor, which sits at 0.9 of the width.
            ellipse(cr, at.x + 14.0, cy, 10, ry * 0.5);
            paintFlat(cr, p.color == 0x8a8fa0 ? Rgb{0.25, 0.25, 0.3} : Rgb{1, 1, 1});
            break;
        case Look::Head:
        case Look::Mask:
            if (p.color == 0xff8a2a) {  // fox ears
                // The ears go before the head so that it covers their bases. The fox's head
                // ellipse is made smaller and lower, its top at 0.65 ry above the centre, which
                // leaves the ears showing up to 1.0 ry.
                for (int side : {-1, 1}) polygon(cr, {{cx + side * rx * 0.25, cy - ry * 0.5}, {cx + side * rx * 0.85, cy - ry * 1.0}, {cx + side * rx * 0.8, cy - ry * 0.2}});
                paint(cr, c, 2.5);
            }
            ellipse(cr, cx, cy + (p.color == 0xff8a2a ? ry * 0.15 : 0), rx * (p.color == 0xff8a2a ? 0.85 : 1), ry * (p.color == 0xff8a2a ? 0.8 : 1));
            paint(cr, c, 2.5);
            if (p.look == Look::Mask) {
                for (int side : {-1, 1}) ellipse(cr, cx + side * rx * 0.32, cy - ry * 0.05, rx * 0.3, ry * 0.24);
                paintFlat(cr, {0.2, 0.2, 0.25});
            }
            if (p.color == 0xffd23f) {  // antennae
                for (int side : {-1, 1}) {
                    cairo_move_to(cr, cx + side * rx * 0.3, cy - ry * 0.7);
                    cairo_line_to(cr, cx + side * rx * 0.55, at.y + 2.0);
                }
                strokeLine(cr, {0.2, 0.15, 0.15}, 2);
            }
            // Drawn last so that it lies over the mask patches.
            face(cr, cx, cy - ry * 0.05, rx * 0.62, Mood::Rest, c);
            break;
    }
}

using Json = nlohmann::ordered_json;

// Key frames for one part; `hop` lifts the whole character, `squash` the
// body alone.
Json keys(std::initializer_list<Json> frames) { return Json(frames); }

Json animationsFor(const Animal& a) {
    // Only distances are multiplied by this; angles and stretches are not. The fox at 0.3 hops 60
    // * u = 200 units, which is 60 pixels on screen.
    const double u = 1 / a.scale;   // screen pixels to the character's units
    // Started as empty objects so that they are written as {} even with no tracks. The worm needs
    // this: it has no body or wings and no part above y 30, so its idle stays empty. Legs get no
    // idle track either, but every part gets both tap tracks.
    Json idle = Json::object(), tap = Json::object(), tap1 = Json::object();
    for (const auto& p : a.parts) {
        const std::string n = p.name;
        const bool body = n == "body";
        const bool wing = n.rfind("wing", 0) == 0;
        // Breathing: the body swells from its feet and everything above rides up.
        if (body) idle[n] = keys({{{"t", 0}}, {{"t", 0.8}, {"sy", 1.04}, {"sx", 1.02}}, {{"t", 1.6}}});
        else if (wing) idle[n] = keys({{{"t", 0}}, {{"t", 0.2}, {"rot", n == "wingL" ? -25 : 25}}, {{"t", 0.4}}, {{"t", 0.6}, {"rot", n == "wingL" ? -25 : 25}}, {{"t", 0.8}}, {{"t", 1.0}, {"rot", n == "wingL" ? -25 : 25}}, {{"t", 1.2}}, {{"t", 1.4}, {"rot", n == "wingL" ? -25 : 25}}, {{"t", 1.6}}});
        else if (p.y > 30) idle[n] = keys({{{"t", 0}}, {{"t", 0.8}, {"y", 4 * u}}, {{"t", 1.6}}});
        // One hop: crouch, up, land.
        Json hop = keys({{{"t", 0}}, {{"t", 0.15}, {"y", body ? 0 : -6 * u}}, {{"t", 0.4}, {"y", 60 * u}}, {{"t", 0.65}}, {{"t", 0.8}}});
        // Indexes 1 and 3 are the crouch and the landing, so they must follow any change to the
        // frame list. The body flattens in the crouch, while the other parts move down.
        if (body) hop[1]["sy"] = 0.9, hop[3]["sy"] = 0.94;
        tap[n] = hop;
        // Two hops with a happy wiggle of the head.
        Json twice = keys({{{"t", 0}}, {{"t", 0.3}, {"y", 45 * u}}, {{"t", 0.55}}, {{"t", 0.85}, {"y", 45 * u}}, {{"t", 1.1}}, {{"t", 1.3}}});
        if (n == "head") {
            // Frames 1 and 3 are the tops of the two hops, so the head tilts one way and then the
            // other.
            twice[1]["rot"] = -12;
            twice[3]["rot"] = 12;
        }
        tap1[n] = twice;
    }
    Json out;
    // Each duration equals the time of the last key in its tracks; change them together.
    out["Idle_EB"] = {{"duration", 1.6}, {"tracks", idle}};
    out["Tap"] = {{"duration", 0.8}, {"tracks", tap}};
    out["Tap1"] = {{"duration", 1.3}, {"tracks", tap1}};
    return out;
}

}  // namespace

std::optional<std::pair<int, int>> atlasSize(const std::string& name) {
    const Animal* a = animalNamed(name);
    if (!a) return std::nullopt;
    int h = 0;
    // Only the height is wanted here; the width is fixed.
    pack(*a, h);
    return std::pair{kAtlasWidth, h};
}

std::optional<std::string> atlasJson(const std::string& name) {
    const Animal* a = animalNamed(name);
    if (!a) return std::nullopt;
    int h = 0;
    const auto placed = pack(*a, h);
    // An ordered_json keeps insertion order, so the regions are written in the table's order.
    Json regions = Json::object();
    for (std::size_t i = 0; i < a->parts.size(); ++i) {
        regions[a->parts[i].name] = {placed[i].x, placed[i].y, placed[i].w, placed[i].h};
    }
    Json out;
    out["picture"] = name + "_atlas.png";
    out["regions"] = regions;
    return out.dump(1);
}

std::optional<std::string> skeletonJson(const std::string& name) {
    const Animal* a = animalNamed(name);
    if (!a) return std::nullopt;
    const double u = 1 / a->scale;
    // Every part hangs from the root, so its place is plainly in the
    // character's own units; the rest scale brings the screen-sized region
    // to the character's size.
    Json parts = Json::array();
    Json skin = Json::object();
    // Starts inside out, so the first part replaces all four limits.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : a->parts) {
        parts.push_back({{"name", p.name}, {"parent", ""}, {"x", p.x * u}, {"y", p.y * u}, {"rot", 0},
                         {"sx", u}, {"sy", u}, {"anchor", {p.ax, p.ay}}});
        skin[p.name] = p.name;
        // Works out the edge from the anchor: the fox's tail runs from -36 - 0.9 * 90 = -117 to
        // -27 pixels, or -390 to -90 units. Only the rest pose counts, not the hops.
        x0 = std::min(x0, (p.x - p.ax * p.w) * u);
        x1 = std::max(x1, (p.x + (1 - p.ax) * p.w) * u);
        y0 = std::min(y0, (p.y - p.ay * p.h) * u);
        y1 = std::max(y1, (p.y + (1 - p.ay) * p.h) * u);
    }
    Json out;
    // Written as corner, width and height, not as two corners.
    out["bounds"] = {x0, y0, x1 - x0, y1 - y0};
    out["parts"] = parts;
    out["skins"] = {{"Default", skin}};
    out["animations"] = animationsFor(*a);
    return out.dump(1);
}

void drawAtlasPicture(cairo_t* cr, const Entry& e) {
    const Animal* a = animalNamed(e.recipe.value("name", ""));
    if (!a) throw std::runtime_error("unknown animal '" + e.recipe.value("name", "") + "'");
    int h = 0;
    const auto placed = pack(*a, h);
    // Sizes must match exactly, 512 by 270 for the bear. After a change to the part list, the
    // manifest has to follow the new height or this throws before anything is painted.
    if (e.width != kAtlasWidth || e.height != h) {
        throw std::runtime_error("the atlas of " + std::string(a->name) + " is " + std::to_string(kAtlasWidth) + " x " +
                                 std::to_string(h) + ", the manifest says " + std::to_string(e.width) + " x " +
                                 std::to_string(e.height));
    }
    for (std::size_t i = 0; i < a->parts.size(); ++i) paintPart(cr, a->parts[i], placed[i]);
}

}  // namespace pack
