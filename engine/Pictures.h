#pragma once
// The asset search path and the picture cache. Picture sizes come from the
// PNG and JPEG headers; the pixels are the drawing backend's business.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Assets {
public:
    static Assets& instance();
    // Folders searched in order: the first that holds a file wins.
    void setSearchPath(std::vector<std::string> folders);
    const std::vector<std::string>& searchPath() const { return folders_; }
    // Full path of an asset, or nothing (a file name that leaves its folder is refused).
    std::optional<std::string> resolve(const std::string& file) const;
    std::optional<std::string> readText(const std::string& file) const;
    // Sees every name looked up, found or not (the web build's listing of
    // which screen needs which files); none by default.
    void setLookupObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
    // Whether the file at a full path (a search folder and a name) is on its
    // way: a host whose files come over a network fills it. None by default:
    // a file is here or it is missing.
    void setComingCheck(std::function<bool(const std::string& path)> check) { coming_ = std::move(check); }
    // Whether an asset not found yet is still to come, in any search folder.
    bool isComing(const std::string& file) const;
    // Logs and traces a missing or broken asset once per file name. A file
    // still to come is not missing: nothing is said, and it is told like any
    // other should it be looked up again once nothing more is coming.
    void reportMissing(const std::string& file, const std::string& why);
    // Every file reported missing or broken since the last reset.
    const std::set<std::string>& reported() const { return reported_; }
    void resetReports();

private:
    std::vector<std::string> folders_;
    std::set<std::string> reported_;
    std::function<void(const std::string&)> observer_;
    std::function<bool(const std::string&)> coming_;
};

// Width and height from a PNG or JPEG header; nothing for anything else.
std::optional<Size> pictureSizeFromHeader(const unsigned char* data, std::size_t n);

// Visits a PNG's chunks after its signature, in order, each as its type and
// data, until `visit` returns false or the end chunk has been visited. False
// when a chunk claims more bytes than there are, or the data ends before the
// end chunk.
bool walkPngChunks(const unsigned char* data, std::size_t n,
                   const std::function<bool(std::string_view type, std::string_view body)>& visit);

// The part of a PNG's canvas its picture covers, as the pack notes it: a
// "drawn" text chunk before the image data holding "left bottom width
// height" in pixels from the lower-left corner, inside the canvas. Nothing
// when there is no such note or it is malformed.
std::optional<Rect> drawnBoxFromPng(const unsigned char* data, std::size_t n);

// The largest picture the game takes (docs/engine.md says why): a side as
// long as the largest surface, and 4096 x 4096 pixels (64 MiB decoded).
// Anything larger is refused before a byte of it is decoded.
inline constexpr float kMaxPictureSide = 16384;
inline constexpr double kMaxPicturePixels = 4096.0 * 4096.0;

// A picture file's size from its header, within the limits above; otherwise
// nothing, with the reason in `why`.
std::optional<Size> usablePictureSize(const unsigned char* data, std::size_t n, std::string& why);

class Pictures {
public:
    static Pictures& instance();
    // Size of a picture by file name; nothing (reported once) when missing,
    // unreadable or beyond the limits.
    std::optional<Size> size(const std::string& file);
    // The box of the canvas that is drawn on (the whole canvas when the file
    // does not say); nothing when the picture has no size.
    std::optional<Rect> drawnBox(const std::string& file);
    void clear();

private:
    struct Header {
        std::optional<Size> size;
        std::optional<Rect> drawn;
        std::string why;  // when there is no size
    };
    const Header* header(const std::string& file);
    std::map<std::string, Header> byPath_;  // read once per file
};

}  // namespace eng
