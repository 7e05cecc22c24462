#pragma once
// The manifest and the built pack, as the asset tests see them.
#include <optional>
#include <string>
#include <vector>

#include "assets/generator/Manifest.h"
#include "engine/Geometry.h"
#include "engine/Pictures.h"
#include "tests/support/Files.h"

namespace packtest {

using testfiles::readFileIfThere;

inline std::string packPath(const std::string& file) { return std::string(PIPFRUIT_PACK_DIR) + "/" + file; }

inline const std::vector<pack::Entry>& manifest() {
    static const std::vector<pack::Entry> entries = [] {
        std::vector<std::string> errors;
        const auto text = readFileIfThere(PIPFRUIT_MANIFEST);
        return text ? pack::parseManifest(*text, errors) : std::vector<pack::Entry>{};
    }();
    return entries;
}

inline const pack::Entry* entryFor(const std::string& file) {
    for (const auto& e : manifest()) {
        if (e.file == file) return &e;
    }
    return nullptr;
}

// The picture's pixel size, read from the file in the pack.
inline std::optional<eng::Size> packedSize(const std::string& file) {
    const auto bytes = readFileIfThere(packPath(file));
    if (!bytes) return std::nullopt;
    return eng::pictureSizeFromHeader(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
}

// The box of a picture placed by its anchor point, in the parent's units.
inline eng::Rect placedBox(eng::Size size, eng::Vec2 at, float sx, float sy, float ax = 0.5f, float ay = 0.5f) {
    const float w = size.width * sx, h = size.height * sy;
    return {at.x - ax * w, at.y - ay * h, w, h};
}

}  // namespace packtest
