#pragma once
// Pictures decoded once per resolved file, as 32-bit pixels (PixelTypes.h) for our own
// drawing or as textures of one SDL renderer, kept within a memory budget:
// past it, the pictures used least recently go, and come back on their next
// use. Pictures can be decoded ahead on background threads (prefetch) so a
// new screen need not wait for them in the middle of a frame.
#include "backends/draw/PixelTypes.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/draw/Decoder.h"

namespace win {

// A picture's pixels and, if known, each row's span.
struct Texels {
    const Bitmap* surface = nullptr;
    const RowSpan* rows = nullptr;
};

struct Picture {
    GpuTexture* texture = nullptr;  // with a renderer
    Bitmap* pixels = nullptr;   // without one
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets anything through
    std::shared_ptr<const std::vector<RowSpan>> rows;  // with pixels
    bool missing() const { return !texture && !pixels; }  // missing or unreadable: draw nothing
    Texels texels() const { return {pixels, rows ? rows->data() : nullptr}; }
};

class PictureCache {
public:
    static constexpr std::size_t kNoBudget = 0;

    // Textures of `renderer`, or pixels when it is nullptr; budget in bytes.
    explicit PictureCache(GpuRenderer* renderer = nullptr, std::size_t budget = kNoBudget);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Valid until the next endFrame; decodes now what is not decoded yet.
    const Picture& get(const std::string& file);
    // Starts decoding in the background each of `files` not decoded yet.
    void prefetch(const std::vector<std::string>& files);
    // Every one of `files` is decoded, or known to be missing. Those decoded
    // count as used in this frame.
    bool ready(const std::vector<std::string>& files);
    // Between frames: lets the least recently used pictures go while the
    // cache holds more than its budget (never one used in this frame).
    void endFrame();
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::string name;  // as the game asked for it, for reports
        Picture picture;
        BitmapPtr surface;
        GpuTexturePtr texture;
        std::size_t bytes = 0;
        unsigned long long usedInFrame = 0;
        std::list<std::string>::iterator age;  // in recency_
    };
    // The file behind a name (nothing when missing, reported once).
    const std::string* resolve(const std::string& file);
    void install(const std::string& path, Decoded decoded);
    void installAll(std::vector<std::pair<std::string, Decoded>> finished);
    void touch(Entry& entry);

    GpuRenderer* renderer_;
    std::size_t budget_;
    // Names map to files through the search path; when the path changes the
    // names are looked up again, the decoded files stay.
    std::vector<std::string> searchPath_;
    std::unordered_map<std::string, std::string> pathOf_;  // "" when missing
    std::unordered_map<std::string, std::string> nameOf_;  // path -> first name asked
    std::unordered_map<std::string, Entry> byPath_;
    std::list<std::string> recency_;  // paths, least recently used first
    std::unique_ptr<Decoder> decoder_;  // made on the first prefetch
    std::size_t bytes_ = 0;
    unsigned long long frame_ = 1;
    Picture none_;
};

}  // namespace win
