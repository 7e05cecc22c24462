// Children and customers. The mouth point comes from the layout, because the
// drop tests feed them there; everything else is placed around it.
#include <algorithm>
#include <array>
#include <cmath>

#include "assets/generator/Drawers.h"
#include "assets/generator/Paint.h"

namespace pack {

namespace {

enum class Hair { Short, Bunches, Curly, Cap };

struct KidLook {
    Rgb skin, hair, shirt, trousers;
    Hair style;
};

// A recipe's `look` counts from 1, so look 1 is row 0. A tenth row needs both the array size and
// the upper clamp in drawKid raised.
constexpr std::array<KidLook, 9> kLooks{{
    {rgb(0xffd8b8), rgb(0x6b3e1e), rgb(0x3fa9f5), rgb(0x2d5a9e), Hair::Short},
    {rgb(0xf3c39a), rgb(0x2a1a10), rgb(0xff6f91), rgb(0x6a4c9c), Hair::Bunches},
    {rgb(0xc68a5e), rgb(0x1e1410), rgb(0x5ccf6a), rgb(0x3b6e3b), Hair::Curly},
    {rgb(0xffe0c4), rgb(0xe0a030), rgb(0xffb02e), rgb(0x8a4b2a), Hair::Cap},
    {rgb(0x9c6644), rgb(0x140c08), rgb(0xa66cff), rgb(0x3a3a6a), Hair::Bunches},
    {rgb(0xffd1a8), rgb(0xc0502a), rgb(0x2ec4b6), rgb(0x1f5f7a), Hair::Curly},
    {rgb(0xe8b48a), rgb(0x3a2614), rgb(0xff5a5a), rgb(0x4a4a4a), Hair::Cap},
    {rgb(0xf6cfa8), rgb(0xf2d060), rgb(0x7ad04a), rgb(0xb0506a), Hair::Bunches},
    {rgb(0xb07850), rgb(0x24160c), rgb(0xffd23f), rgb(0x2b6cb0), Hair::Short},
}};

}  // namespace

// Sizes come mainly from headR, the smallest of four limits around the mouth point. Painting runs
// from back to front (legs, arms, shirt, bunches, head, hair, face), so moving a step changes what
// hides what.
void drawKid(cairo_t* cr, const Entry& e) {
    // Clamped before the cast, so look 0 gives row 0 and look 12 gives row 8, inside the table; a
    // fraction is cut off, 2.7 giving row 1.
    const KidLook& k = kLooks[static_cast<std::size_t>(std::clamp(e.recipe.number("look", 1), 1.0, 9.0)) - 1];
    const double W = e.width, H = e.height;
    const auto mouth = e.recipe.numbers("mouth");  // pixels from the lower-left corner
    const double mx = mouth.size() == 2 ? mouth[0] : W / 2;
    // The recipe measures y upwards and Cairo downwards: a mouth at 280 on a canvas 400 high gives
    // my = 120. A list that isn't two numbers falls back to the defaults.
    const double my = H - (mouth.size() == 2 ? mouth[1] : H * 0.72);
    // The head (with its bunches) must fit the canvas on the mouth's side too.
    const double headR = std::min({W * 0.36, (H - my) * 0.5 + W * 0.05, (W - mx) / 1.34, mx / 1.34});
    const double faceSize = headR * 0.62;
    const double eyesY = my - faceSize * 0.45;
    const double hx = mx, hy = eyesY + headR * 0.12;
    const std::string pose = e.recipe.value("pose", "rest");
    const double outline = std::max(2.0, W * 0.012);

    // A blink holds just the face, at the same coordinates the other poses use, so it lines up
    // with them.
    if (pose == "blink") {
        face(cr, hx, eyesY, faceSize, Mood::Blink, k.skin);
        return;
    }
    const double neck = hy + headR * 0.92;
    const double hip = neck + (H - neck) * 0.55;
    const double bodyW = headR * 1.5;
    // Legs, then the shirt over them, arms, and the head on top.
    for (int side : {-1, 1}) {
        // The legs start 10 pixels above the hip and end 6 above the canvas's foot; the shirt,
        // painted later, reaches 10 below the hip and hides their tops.
        roundedRect(cr, hx + side * bodyW * 0.28 - bodyW * 0.2, hip - 10, bodyW * 0.4, H - hip + 4, bodyW * 0.15);
        paint(cr, k.trousers, outline);
        ellipse(cr, hx + side * bodyW * 0.3, H - bodyW * 0.12, bodyW * 0.26, bodyW * 0.13);
        paint(cr, rgb(0x5a3a2a), outline);
    }
    for (int side : {-1, 1}) {
        // Arms hang down the sides and stay inside the canvas.
        const double room = side > 0 ? W - hx : hx;
        // The hand's radius is 0.13 bodyW, which the 0.16 allows for. With bodyW 100, outline 2
        // and 80 pixels of room, reach drops from 72 to 60 and the hand ends at 73.
        const double reach = std::min(bodyW * 0.72, room - bodyW * 0.16 - outline * 2);
        const double sx = hx + side * bodyW * 0.42, sy = neck + (hip - neck) * 0.15;
        const double ex = hx + side * reach, ey = neck + (hip - neck) * 0.8;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, ex, ey);
        strokeLine(cr, darker(k.shirt), bodyW * 0.26 + outline * 2);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, ex, ey);
        strokeLine(cr, k.shirt, bodyW * 0.26);
        ellipse(cr, ex, ey + bodyW * 0.08, bodyW * 0.13, bodyW * 0.13);
        paint(cr, k.skin, outline);
    }
    roundedRect(cr, hx - bodyW / 2, neck - 4, bodyW, hip - neck + 14, bodyW * 0.3);
    paint(cr, k.shirt, outline);
    star(cr, hx, neck + (hip - neck) * 0.45, bodyW * 0.16, bodyW * 0.07, 5);
    paint(cr, lighter(k.shirt, 0.6), 0);

    if (k.style == Hair::Bunches) {
        // Painted before the head, which covers their inner parts. They reach 1.32 headR from the
        // centre, inside the 1.34 that limits headR.
        for (int side : {-1, 1}) ellipse(cr, hx + side * headR * 1.0, hy - headR * 0.1, headR * 0.32, headR * 0.42);
        paint(cr, k.hair, outline);
    }
    for (int side : {-1, 1}) ellipse(cr, hx + side * headR * 0.95, hy + headR * 0.05, headR * 0.16, headR * 0.2);
    ellipse(cr, hx, hy, headR, headR * 0.96);
    paint(cr, k.skin, outline);
    // Hair as a cap over the top of the head.
    cairo_save(cr);
    // The clip is the head grown by its outline, so wide hair shapes stop at the head's edge. It
    // must be undone before the cap's peak, which reaches 1.1 headR to the side.
    ellipse(cr, hx, hy, headR + outline, headR * 0.96 + outline);
    cairo_clip(cr);
    switch (k.style) {
        case Hair::Short:
        case Hair::Bunches:
            ellipse(cr, hx, hy - headR * 0.75, headR * 1.15, headR * 0.55);
            break;
        case Hair::Curly:
            for (int i = -3; i <= 3; ++i) ellipse(cr, hx + i * headR * 0.3, hy - headR * 0.72, headR * 0.26, headR * 0.3);
            break;
        case Hair::Cap:
            ellipse(cr, hx, hy - headR * 0.62, headR * 1.1, headR * 0.55);
            break;
    }
    paint(cr, k.style == Hair::Cap ? k.shirt : k.hair, 0);
    cairo_restore(cr);
    if (k.style == Hair::Cap) {  // the peak of the cap
        ellipse(cr, hx + headR * 0.55, hy - headR * 0.45, headR * 0.55, headR * 0.14);
        paint(cr, darker(k.shirt, 0.15), outline);
    }
    // Any other pose, a misspelt one included, gets the resting face.
    const Mood mood = pose == "eat" ? Mood::Eat : pose == "chew" ? Mood::Happy : Mood::Rest;
    face(cr, hx, eyesY, faceSize, mood, k.skin);
}

}  // namespace pack
