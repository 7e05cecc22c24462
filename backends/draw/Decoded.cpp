#include "backends/draw/Decoded.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/Files.h"
#include "engine/Pictures.h"

namespace win {

namespace {

bool everyPixelOpaque(const Bitmap& s) {
    for (int y = 0; y < s.h; ++y) {
        const auto* row = bitmapRow(s, y);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

// Pictures wider than a span can count are drawn without spans.
std::shared_ptr<const std::vector<RowSpan>> rowSpans(const Bitmap& s) {
    if (s.w > UINT16_MAX) return nullptr;
    auto spans = std::make_shared<std::vector<RowSpan>>(static_cast<std::size_t>(s.h));
    for (int y = 0; y < s.h; ++y) {
        const auto* row = bitmapRow(s, y);
        int first = 0, end = s.w;
        while (first < end && row[first] < 0x01000000u) ++first;
        while (end > first && row[end - 1] < 0x01000000u) --end;
        (*spans)[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
    }
    return spans;
}

}  // namespace

namespace {

// A PNG must hold each chunk whole, up to its end chunk: the desktop's PNG
// reader takes a short read for data and, on a chunk claiming more than the
// file holds, reads the same bytes again for ever.
bool pngChunksWhole(const std::string& bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.compare(0, kSignature.size(), kSignature) != 0) return true;  // not a PNG
    return eng::walkPngChunks(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                              [](std::string_view, std::string_view) { return true; });
}

}  // namespace

std::optional<PictureFile> readPictureFile(const std::string& path, std::string& why) {
    std::optional<std::string> bytes = eng::readFile(path);
    if (!bytes) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    const auto size =
        eng::usablePictureSize(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), why);
    if (!size) return std::nullopt;
    if (!pngChunksWhole(*bytes)) {
        why = "a PNG whose chunks run past its end";
        return std::nullopt;
    }
    if (bytes->size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "picture file too large to read";
        return std::nullopt;
    }
    return PictureFile{std::move(*bytes), static_cast<int>(size->width), static_cast<int>(size->height)};
}

Decoded describe(BitmapPtr bitmap, const PictureFile& file, std::string error) {
    if (bitmap && (bitmap->w != file.width || bitmap->h != file.height))
        return describe(nullptr, "decoded size differs from the picture's header");
    return describe(std::move(bitmap), std::move(error));
}

Decoded describe(BitmapPtr bitmap, std::string error) {
    Decoded out;
    if (!bitmap) {
        out.error = std::move(error);
        return out;
    }
    out.opaque = everyPixelOpaque(*bitmap);
    out.rows = rowSpans(*bitmap);
    out.surface = std::move(bitmap);
    return out;
}

}  // namespace win
