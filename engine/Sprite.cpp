/*
 * Gives a sprite its picture, either a whole file or a named frame cut from one. The frames live
 * in one table shared by the program, which SpriteFrames::load fills from property lists. setFrame
 * copies the picture name and rectangle out of that table, so the atlas must be loaded first, and
 * a later load or clear does not alter sprites already set. The content size follows the rectangle
 * in both cases.
 */
#include "engine/Sprite.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Pictures.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->autorelease();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithFrame(const std::string& frameName) {
    auto* sprite = new Sprite();
    sprite->autorelease();
    sprite->setFrame(frameName);
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    frameName_.clear();
    // An empty name is an empty sprite on purpose, not a missing picture.
    const Size size = file.empty() ? Size{} : Pictures::instance().size(file).value_or(Size{});
    rect_ = {0, 0, size.width, size.height};
    setContentSize(size);
}

void Sprite::setFrame(const std::string& frameName) {
    const SpriteFrames::Frame* frame = SpriteFrames::instance().find(frameName);
    if (!frame) {
        Assets::instance().reportMissing(frameName, "no such sprite frame");
        file_.clear();
        // The name is kept though nothing was found, while the file and size are emptied so that
        // no earlier picture stays.
        frameName_ = frameName;
        rect_ = {};
        setContentSize({});
        return;
    }
    file_ = frame->picture;
    frameName_ = frameName;
    rect_ = frame->rect;
    setContentSize(rect_.size);
}

// --- atlases ------------------------------------------------------------------

namespace {

// The value element that follows <key>name</key> in a property-list dict.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    // The first matching key wins. A missing key, or an empty dict node, gives an empty node whose
    // name matches no element, so callers need only test the name.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string_view(k.text().get()) == key) return k.next_sibling();
    return {};
}

// The whole text of a number element, finite: "12px", "nan" and "inf" are no
// place in a picture.
std::optional<float> pixels(pugi::xml_node item) {
    std::string_view text = item.child_value();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    // For " 12 " the first and last kept characters are at 1 and 2, so the length is 2 - 1 + 1 =
    // 2.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const std::optional<double> value = parseNumber(text);
    // The negated comparison is also true for NaN, and it stops doubles too large for the cast to
    // float.
    if (!value || !(std::fabs(*value) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<Rect> frameRect(pugi::xml_node array) {
    if (std::string_view(array.name()) != "array") return std::nullopt;
    float v[4];
    int count = 0;
    for (pugi::xml_node item : array.children()) {
        const std::string_view kind = item.name();
        if (kind != "real" && kind != "integer") return std::nullopt;
        // Must come before the write below, as v has room for four. A fifth number makes the whole
        // frame invalid.
        if (count == 4) return std::nullopt;
        const std::optional<float> number = pixels(item);
        if (!number) return std::nullopt;
        v[count++] = *number;
    }
    if (count != 4 || v[2] < 0 || v[3] < 0) return std::nullopt;
    return Rect{v[0], v[1], v[2], v[3]};
}

}  // namespace

SpriteFrames& SpriteFrames::instance() {
    // Created on first use and never destroyed, so it can still be reached while other statics are
    // torn down at exit.
    static auto* frames = new SpriteFrames();
    return *frames;
}

bool SpriteFrames::load(const std::string& plistFile) {
    Assets& assets = Assets::instance();
    const auto text = assets.readText(plistFile);
    if (!text) {
        assets.reportMissing(plistFile, "no such atlas");
        return false;
    }
    pugi::xml_document doc;
    // Text that is not XML ends up as an empty root, so the check below covers it together with
    // XML of the wrong shape.
    const pugi::xml_node root = doc.load_buffer(text->data(), text->size()) ? doc.child("plist").child("dict")
                                                                            : pugi::xml_node{};
    const pugi::xml_node picture = valueOf(root, "picture");
    const pugi::xml_node frames = valueOf(root, "frames");
    if (!root || std::string_view(picture.name()) != "string" || std::string_view(frames.name()) != "dict") {
        assets.reportMissing(plistFile, "not an atlas (needs a picture string and a frames dict)");
        return false;
    }
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const std::string name = k.text().get();
        // A bad frame is skipped and the rest still load, so true does not mean that every frame
        // was read.
        if (const auto rect = frameRect(k.next_sibling())) {
            // Names are shared by all atlases: a frame loaded later replaces an earlier one of the
            // same name.
            frames_[name] = {picture.text().get(), *rect};
        } else {
            log(kLogWarn, "assets", plistFile + ": frame \"" + name + "\" needs four numbers; skipped");
        }
    }
    return true;
}

// The pointer leads into the table, so it must not be kept past clear().
const SpriteFrames::Frame* SpriteFrames::find(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : &found->second;
}

void SpriteFrames::clear() { frames_.clear(); }

}  // namespace eng
