#pragma once
// A picture file's pixels, as our own drawing wants them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/draw/PixelTypes.h"

namespace win {

// The columns [first, end) of a picture row that are not wholly clear.
struct RowSpan {
    uint16_t first = 0, end = 0;
};

// A file's pixels (see PixelTypes.h), with what drawing wants to know of them.
struct Decoded {
    BitmapPtr surface;  // nullptr: unreadable (see error)
    bool opaque = false;
    std::shared_ptr<const std::vector<RowSpan>> rows;
    std::string error;
};

// A picture file read whole, with the size its header gives.
struct PictureFile {
    std::string bytes;
    int width = 0, height = 0;
};
// The file, when it can be read and its header gives a size within the
// engine's limits (nothing is decoded otherwise); else nothing, with why.
std::optional<PictureFile> readPictureFile(const std::string& path, std::string& why);

// Loads what decoding needs once, before decoding on several threads.
void prepareDecoding();
// Safe on any thread once prepared.
Decoded decodePicture(const std::string& path);

// The bitmap with what drawing wants to know of it (nullptr: unreadable).
Decoded describe(BitmapPtr bitmap, std::string error);
// The same for a bitmap decoded from `file`: one whose size is not the
// header's is refused, since only the header's size was checked.
Decoded describe(BitmapPtr bitmap, const PictureFile& file, std::string error);

}  // namespace win
