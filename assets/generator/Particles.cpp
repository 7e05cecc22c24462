/*
 * Turns a particle recipe into the text of an XML property list. The recipe's preset name selects
 * a set of emitter numbers, which start from shared defaults and are overridden where the effect
 * differs, and these are then written out key by key together with the recipe's texture name. An
 * unknown preset or a missing texture gives no text and a message in the error string instead.
 * Nothing is read from or written to disk here; the caller receives the finished string.
 */
#include "assets/generator/Particles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace pack {

namespace {

// The defaults every preset starts from, so a value a branch leaves out is still written, with the
// number given here. Angles are in degrees with 90 up and 270 down, and negative gravY pulls down,
// the opposite of the y direction used for painting. A Var field is the spread around the field it
// is named after. The effects that run on, such as trail and smoke, keep the duration of -1, while
// the bursts set a positive one.
struct Emitter {
    int maxParticles = 100;
    double rate = 10, duration = -1, life = 1, lifeVar = 0, speed = 100, speedVar = 0, angle = 90, angleVar = 0;
    double gravX = 0, gravY = 0, posVarX = 0, posVarY = 0;
    double startSize = 20, startSizeVar = 0, endSize = 10, endSizeVar = 0;
    std::array<double, 4> startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    double startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    bool additive = false;
};

// Celebration colours, one a burst, so the nine bursts together are a rainbow.
constexpr std::array<std::array<double, 3>, 9> kRainbow{{{1, 0.35, 0.4}, {1, 0.6, 0.2}, {1, 0.85, 0.25},
                                                          {0.45, 0.85, 0.35}, {0.25, 0.75, 1}, {0.45, 0.5, 1},
                                                          {0.7, 0.45, 1}, {1, 0.45, 0.8}, {1, 1, 1}}};

// Builds the emitter for the recipe's preset. Apart from the name, only celebrate (n) and leaves
// (width) read anything from the recipe. A name that matches no branch gives nothing, which the
// caller turns into its error.
std::optional<Emitter> preset(const Recipe& r) {
    const std::string name = r.value("preset", "");
    Emitter e;
    if (name == "celebrate") {  // confetti raining down from the top edge
        // The manifest counts bursts from 1 and the table from 0. Clamping first keeps the index
        // inside the nine colours: n=12 becomes 9 and then index 8, and n=0 becomes 1 and then
        // index 0.
        const auto n = static_cast<std::size_t>(std::clamp(r.number("n", 1), 1.0, 9.0)) - 1;
        e.maxParticles = 160;
        e.rate = 45, e.duration = 2.5, e.life = 3.2, e.lifeVar = 0.8;
        // Fans the bursts around straight down: index 0 points to 246 degrees, index 4 to 270 and
        // index 8 to 294. The cast to double comes before the subtraction because an unsigned
        // index below 4 would wrap to a huge number.
        e.speed = 240, e.speedVar = 90, e.angle = 270 + (static_cast<double>(n) - 4) * 6, e.angleVar = 30;
        e.gravX = 0, e.gravY = -160, e.posVarX = 540, e.posVarY = 10;
        e.startSize = 30, e.startSizeVar = 8, e.endSize = 22;
        e.startColor = {kRainbow[n][0], kRainbow[n][1], kRainbow[n][2], 1};
        e.startColorVar = {0.1, 0.1, 0.1, 0};
        e.endColor = {kRainbow[n][0], kRainbow[n][1], kRainbow[n][2], 0.6};
        e.startSpinVar = 180, e.endSpin = 360, e.endSpinVar = 360;
    } else if (name == "sparkle") {  // a quick star burst where something went right
        e.maxParticles = 80;
        // 220 a second for 0.3 seconds is 66 particles, which fits under the cap of 80. When
        // raising the rate or duration of a burst, check its cap in the same way.
        e.rate = 220, e.duration = 0.3, e.life = 0.6, e.lifeVar = 0.2;
        // The angle stays at the default 90, and a spread of 180 to both sides covers the full
        // circle.
        e.speed = 170, e.speedVar = 60, e.angleVar = 180;
        e.startSize = 34, e.startSizeVar = 10, e.endSize = 6;
        e.startColor = {1, 0.9, 0.3, 1}, e.startColorVar = {0, 0.1, 0.3, 0}, e.endColor = {1, 1, 1, 0};
        e.endSpin = 180, e.endSpinVar = 90;
        // Additive blending brightens where particles overlap, which suits glowing sparks. The
        // presets that do not set it blend normally.
        e.additive = true;
    } else if (name == "trail") {  // follows the finger while an item is dragged
        e.maxParticles = 70;
        // No duration is set, since a drag has no known length. About 70 * 0.45 = 32 particles
        // live at once, well below the cap.
        e.rate = 70, e.life = 0.45, e.lifeVar = 0.1;
        e.speed = 20, e.speedVar = 10, e.angleVar = 180, e.posVarX = 6, e.posVarY = 6;
        e.startSize = 26, e.startSizeVar = 6, e.endSize = 4;
        e.startColor = {0.6, 0.85, 1, 0.9}, e.startColorVar = {0.3, 0.1, 0, 0}, e.endColor = {1, 0.7, 0.9, 0};
        e.additive = true;
    } else if (name == "completion") {  // a fountain of stars for a finished task
        e.maxParticles = 120;
        e.rate = 200, e.duration = 0.4, e.life = 1.3, e.lifeVar = 0.3;
        // A fan of 55 degrees to both sides of straight up. Against the gravity of -320 a star at
        // speed 280 stops rising after 280/320 = 0.875 seconds, inside its life of 1.3, so it is
        // seen to turn and fall.
        e.speed = 280, e.speedVar = 90, e.angleVar = 55;
        e.gravY = -320;
        e.startSize = 36, e.startSizeVar = 12, e.endSize = 12;
        e.startColor = {1, 0.8, 0.3, 1}, e.startColorVar = {0, 0.2, 0.6, 0}, e.endColor = {1, 1, 1, 0};
        e.endSpin = 360, e.endSpinVar = 180;
    } else if (name == "event") {  // a round burst on a chooser tile
        e.maxParticles = 110;
        e.rate = 180, e.duration = 0.5, e.life = 1.0, e.lifeVar = 0.3;
        e.speed = 230, e.speedVar = 80, e.angleVar = 180, e.gravY = -200;
        e.startSize = 32, e.startSizeVar = 10, e.endSize = 10;
        e.startColor = {1, 0.5, 0.7, 1}, e.startColorVar = {0, 0.4, 0.3, 0}, e.endColor = {1, 1, 0.6, 0};
        e.startSpinVar = 180, e.endSpin = 270;
    } else if (name == "sky") {  // slow shimmering specks over the home screen
        e.maxParticles = 30;
        e.rate = 4, e.life = 6, e.lifeVar = 2;
        e.speed = 15, e.speedVar = 10, e.angleVar = 40, e.posVarX = 512, e.posVarY = 360;
        e.startSize = 20, e.startSizeVar = 8, e.endSize = 10;
        e.startColor = {1, 1, 0.85, 0.8}, e.endColor = {1, 1, 1, 0};
    } else if (name == "leaves") {  // leaves drifting down
        e.maxParticles = 40;
        e.rate = 3, e.life = 14, e.lifeVar = 3;
        e.speed = 60, e.speedVar = 20, e.angle = 270, e.angleVar = 25, e.gravX = 8, e.gravY = -6;
        // The recipe's width goes in unchanged as the sideways spread, so leaves can be fitted to
        // the scene they fall across.
        e.posVarX = r.number("width", 500), e.posVarY = 10;
        e.startSize = 34, e.startSizeVar = 10, e.endSize = 30;
        e.startColor = {0.45, 0.8, 0.3, 1}, e.startColorVar = {0.4, 0.2, 0, 0}, e.endColor = {0.9, 0.6, 0.2, 0.8};
        e.startSpinVar = 180, e.endSpin = 360, e.endSpinVar = 360;
    } else if (name == "shower") {  // water falling from a shower head
        e.maxParticles = 90;
        e.rate = 70, e.life = 0.7, e.lifeVar = 0.15;
        e.speed = 240, e.speedVar = 40, e.angle = 270, e.angleVar = 12, e.gravY = -420, e.posVarX = 14;
        e.startSize = 18, e.startSizeVar = 6, e.endSize = 12;
        e.startColor = {0.55, 0.85, 1, 0.95}, e.endColor = {0.7, 0.9, 1, 0.2};
    } else if (name == "smoke") {  // warm puffs while the pizza bakes
        e.maxParticles = 30;
        e.rate = 12, e.life = 1.6, e.lifeVar = 0.4;
        e.speed = 40, e.speedVar = 15, e.angleVar = 20, e.posVarX = 20;
        // Smoke is the one preset whose particles grow, from 40 to 90, while their alpha fades
        // from 0.6 to 0.
        e.startSize = 40, e.startSizeVar = 10, e.endSize = 90;
        e.startColor = {1, 1, 1, 0.6}, e.endColor = {0.9, 0.9, 0.9, 0};
    } else {
        return std::nullopt;
    }
    return e;
}

std::string num(double v) {
    char buf[32];
    // Four significant digits with trailing zeros dropped: 3.2 stays "3.2" and a third becomes
    // "0.3333". From 10000 up the format switches to an exponent, so 12000 is written "1.2e+04".
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

}  // namespace

std::optional<std::string> particlePlist(const Recipe& r, std::string& error) {
    // The preset is checked before the texture, so a recipe with both wrong reports only the
    // preset. On success the error string is left untouched.
    const auto e = preset(r);
    if (!e) {
        error = "unknown particle preset '" + r.value("preset", "") + "'";
        return std::nullopt;
    }
    const std::string texture = r.value("texture", "");
    if (texture.empty()) {
        error = "a particle description needs texture=<picture>";
        return std::nullopt;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // In a property list a value must directly follow its key, so these helpers append both in one
    // step. They write straight into the output, which makes the order of the calls below the
    // order of the keys.
    const auto real = [&](const char* key, double v) {
        out += std::string("  <key>") + key + "</key><real>" + num(v) + "</real>\n";
    };
    const auto array = [&](const char* key, std::vector<double> vs) {
        out += std::string("  <key>") + key + "</key><array>";
        for (double v : vs) out += "<real>" + num(v) + "</real>";
        out += "</array>\n";
    };
    out += "  <key>texture</key><string>" + texture + "</string>\n";
    // The cap is a count and is written as an integer element; the other numbers go out as reals.
    out += "  <key>maxParticles</key><integer>" + std::to_string(e->maxParticles) + "</integer>\n";
    real("emissionRate", e->rate);
    real("duration", e->duration);
    real("life", e->life);
    real("lifeVar", e->lifeVar);
    real("speed", e->speed);
    real("speedVar", e->speedVar);
    real("angle", e->angle);
    real("angleVar", e->angleVar);
    array("gravity", {e->gravX, e->gravY});
    array("positionVar", {e->posVarX, e->posVarY});
    real("startSize", e->startSize);
    real("startSizeVar", e->startSizeVar);
    real("endSize", e->endSize);
    real("endSizeVar", e->endSizeVar);
    // Unpacks the fixed array of red, green, blue and alpha into the vector that the array helper
    // takes.
    const auto color = [&](const char* key, const std::array<double, 4>& c) { array(key, {c[0], c[1], c[2], c[3]}); };
    color("startColor", e->startColor);
    color("startColorVar", e->startColorVar);
    color("endColor", e->endColor);
    color("endColorVar", e->endColorVar);
    real("startSpin", e->startSpin);
    real("startSpinVar", e->startSpinVar);
    real("endSpin", e->endSpin);
    real("endSpinVar", e->endSpinVar);
    // Property lists write a boolean as an empty element named true or false, not as text inside a
    // tag.
    out += std::string("  <key>additive</key>") + (e->additive ? "<true/>" : "<false/>") + "\n";
    out += "</dict>\n</plist>\n";
    return out;
}

}  // namespace pack
