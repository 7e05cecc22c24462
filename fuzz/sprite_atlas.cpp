// The sprite-frame atlas reader, through the file it is given, and sprites
// made from the frames it accepts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "fuzz/Scratch.h"

namespace {

// The frame names the file offers; the reader decides which it takes.
std::vector<std::string> frameNames(const std::string& text) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return names;
    for (const pugi::xpath_node& key : doc.select_nodes("//key")) names.emplace_back(key.node().text().get());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::writeAsset("atlas.plist", text);
    eng::SpriteFrames& frames = eng::SpriteFrames::instance();
    frames.clear();
    eng::Assets::instance().resetReports();
    if (!frames.load("atlas.plist")) return 0;
    for (const std::string& name : frameNames(text)) {
        const eng::SpriteFrames::Frame* frame = frames.find(name);
        if (!frame) continue;
        // A frame is a place in a picture: finite, with no negative size.
        const eng::Rect& r = frame->rect;
        fuzz::require(std::isfinite(r.origin.x) && std::isfinite(r.origin.y) &&
                      std::isfinite(r.size.width) && std::isfinite(r.size.height));
        fuzz::require(r.size.width >= 0 && r.size.height >= 0);
        eng::Sprite* sprite = eng::Sprite::createWithFrame(name);
        fuzz::require(sprite->contentSize() == r.size);
    }
    eng::AutoreleasePool::drain();
    return 0;
}
