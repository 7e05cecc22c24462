// The reader of our particle property lists (docs/engine.md).
#include <array>
#include <cmath>
#include <string_view>

#include <pugixml.hpp>

#include "engine/Numbers.h"
#include "engine/Particles.h"

namespace eng {

namespace {

// An emitter never holds more than this many particles, whatever a file says.
constexpr int kParticleCap = 10000;

// Pairs a key with the ParticleConfig member it fills, so readEntry can treat a whole table in one
// loop. A new number, point or colour needs one more row and no new code.
template <class Member>
struct Field {
    std::string_view key;
    Member ParticleConfig::*member;
};

constexpr std::array kReals{
    Field<float>{"emissionRate", &ParticleConfig::emissionRate},
    Field<float>{"duration", &ParticleConfig::duration},
    Field<float>{"life", &ParticleConfig::life},
    Field<float>{"lifeVar", &ParticleConfig::lifeVar},
    Field<float>{"speed", &ParticleConfig::speed},
    Field<float>{"speedVar", &ParticleConfig::speedVar},
    Field<float>{"angle", &ParticleConfig::angle},
    Field<float>{"angleVar", &ParticleConfig::angleVar},
    Field<float>{"startSize", &ParticleConfig::startSize},
    Field<float>{"startSizeVar", &ParticleConfig::startSizeVar},
    Field<float>{"endSize", &ParticleConfig::endSize},
    Field<float>{"endSizeVar", &ParticleConfig::endSizeVar},
    Field<float>{"startSpin", &ParticleConfig::startSpin},
    Field<float>{"startSpinVar", &ParticleConfig::startSpinVar},
    Field<float>{"endSpin", &ParticleConfig::endSpin},
    Field<float>{"endSpinVar", &ParticleConfig::endSpinVar},
};
constexpr std::array kPoints{
    Field<Vec2>{"gravity", &ParticleConfig::gravity},
    Field<Vec2>{"positionVar", &ParticleConfig::positionVar},
};
constexpr std::array kColors{
    Field<Color4>{"startColor", &ParticleConfig::startColor},
    Field<Color4>{"startColorVar", &ParticleConfig::startColorVar},
    Field<Color4>{"endColor", &ParticleConfig::endColor},
    Field<Color4>{"endColorVar", &ParticleConfig::endColorVar},
};

// Rates, lives and counts below zero make no emitter.
constexpr std::array<std::string_view, 2> kNotNegative{"emissionRate", "life"};

// Steps at least once, then on past text between the tags. At the last sibling it returns the null
// node, which tests false and ends the callers' loops.
pugi::xml_node nextElement(pugi::xml_node n) {
    do {
        n = n.next_sibling();
    } while (n && n.type() != pugi::node_element);
    return n;
}

pugi::xml_node firstElement(pugi::xml_node parent) {
    pugi::xml_node n = parent.first_child();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Reads "real" and "integer" alike, so the tag does not force a whole number; maxParticles checks
// that itself. `out` is written only on success.
bool readNumber(pugi::xml_node value, double& out) {
    const std::string_view name = value.name();
    if (name != "real" && name != "integer") return false;
    std::string_view text = value.child_value();
    // parseNumber refuses blanks, so they are trimmed here. For " 12\n" the first kept index is 1
    // and the last is 2, which gives a length of 2 and the text "12". Text of blanks alone is
    // refused before the subtraction.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const std::optional<double> number = parseNumber(text);
    // parseNumber accepts "inf" and "nan", which would spread through the particle arithmetic, so
    // they are turned away here.
    if (!number || !std::isfinite(*number)) return false;
    out = *number;
    return true;
}

bool readFloat(pugi::xml_node value, float& out) {
    double d = 0;
    // The bound lies just under the largest float, so the narrowing below cannot go out of range.
    if (!readNumber(value, d) || std::fabs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}

// An <array> of exactly n numbers.
template <std::size_t N>
bool readFloats(pugi::xml_node value, std::array<float, N>& out) {
    if (std::string_view(value.name()) != "array") return false;
    std::size_t count = 0;
    for (pugi::xml_node item = firstElement(value); item; item = nextElement(item)) {
        // The count is tested before out[count] is touched: with N = 2, a third item fails here
        // instead of being written past the end. On failure `out` may already hold the earlier
        // numbers.
        if (count == N || !readFloat(item, out[count])) return false;
        ++count;
    }
    // Catches an array that is too short, such as one number where a point needs two.
    return count == N;
}

// One key and its value; false with a message when the value does not fit.
bool readEntry(std::string_view key, pugi::xml_node value, ParticleConfig& config,
               std::string& error) {
    // Sets the message and returns false, so a caller can refuse an entry in a single return
    // statement.
    const auto wrong = [&](const char* expected) {
        error = "'" + std::string(key) + "' needs " + expected;
        return false;
    };
    for (const auto& f : kReals) {
        if (f.key != key) continue;
        if (!readFloat(value, config.*f.member)) return wrong("a number");
        // The value is already stored when its sign is checked. That does no harm, because
        // parseParticlePlist drops its local config when an entry fails.
        for (std::string_view k : kNotNegative) {
            if (k == key && config.*f.member < 0) return wrong("a number of at least 0");
        }
        return true;
    }
    for (const auto& f : kPoints) {
        if (f.key != key) continue;
        std::array<float, 2> xy{};
        if (!readFloats(value, xy)) return wrong("an array of two numbers");
        config.*f.member = {xy[0], xy[1]};
        return true;
    }
    for (const auto& f : kColors) {
        if (f.key != key) continue;
        std::array<float, 4> rgba{};
        if (!readFloats(value, rgba)) return wrong("an array of four numbers");
        config.*f.member = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }
    if (key == "maxParticles") {
        double d = 0;
        // The range is tested before the cast, and floor refuses fractions such as 12.5, so the
        // conversion to int is exact. The engine's own lower limit is applied later, by
        // withinLimits.
        if (!readNumber(value, d) || d < 0 || d > kParticleCap || d != std::floor(d)) {
            return wrong("a whole number from 0 to 10000");
        }
        config.maxParticles = static_cast<int>(d);
        return true;
    }
    if (key == "texture") {
        if (std::string_view(value.name()) != "string") return wrong("a <string>");
        config.texture = value.child_value();
        return true;
    }
    if (key == "additive") {
        // The value is the element's name, not its text.
        const std::string_view name = value.name();
        if (name != "true" && name != "false") return wrong("<true/> or <false/>");
        config.additive = name == "true";
        return true;
    }
    // An unknown key counts as success, so a misspelt one leaves its field at the default without
    // an error.
    return true;  // keys of other tools are left alone
}

}  // namespace

// Reads the dictionary as alternating keys and values and stops at the first entry that does not
// fit. `out` is assigned only at the very end, so a failed read leaves the caller's config as it
// was.
bool parseParticlePlist(const std::string& text, ParticleConfig& out, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " +
                std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node root = firstElement(doc);
    // The dictionary may sit inside a plist element or be the root itself.
    if (root && std::string_view(root.name()) == "plist") root = firstElement(root);
    if (!root || std::string_view(root.name()) != "dict") {
        error = "no <dict> at the root";
        return false;
    }
    // Starts from the defaults, so a key the file leaves out keeps its default. If a key appears
    // twice, the later value wins.
    ParticleConfig config;
    for (pugi::xml_node key = firstElement(root); key; key = nextElement(key)) {
        if (std::string_view(key.name()) != "key") {
            error = std::string("<") + key.name() + "> where a <key> belongs";
            return false;
        }
        const pugi::xml_node value = nextElement(key);
        if (!value) {
            error = std::string("'") + key.child_value() + "' has no value";
            return false;
        }
        if (!readEntry(key.child_value(), value, config, error)) return false;
        // Moves onto the value, so that the loop's own step lands on the next key. Without this,
        // the value would be taken for a key and refused.
        key = value;
    }
    out = std::move(config);
    return true;
}

}  // namespace eng
