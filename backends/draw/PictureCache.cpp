/*
 * Keeps decoded pictures by resolved path, as textures when there is a renderer and as bitmaps in
 * memory otherwise. get() decodes on the spot or waits for the background decoder, prefetch()
 * queues files and ready() takes in what has finished. Each use moves a picture to the back of the
 * recency list, and endFrame(), due once a frame, drops pictures from the front while over budget.
 */
#include "backends/draw/PictureCache.h"

#include "engine/Pictures.h"

namespace win {

PictureCache::PictureCache(GpuRenderer* renderer, std::size_t budget) : renderer_(renderer), budget_(budget) {}

// The decoder's threads stop before the pictures go.
PictureCache::~PictureCache() { decoder_.reset(); }

const std::string* PictureCache::resolve(const std::string& file) {
    auto& assets = eng::Assets::instance();
    if (assets.searchPath() != searchPath_) {
        searchPath_ = assets.searchPath();
        // Under a new search path a name may lead to another file, or a missing one may be found.
        // Pictures stay, being keyed by full path.
        pathOf_.clear();
    }
    auto found = pathOf_.find(file);
    if (found == pathOf_.end()) {
        // The header first: a picture that is missing, unreadable or beyond
        // the limits is reported once and never decoded.
        auto path = assets.resolve(file);
        if (path && !eng::Pictures::instance().size(file)) path.reset();
        if (!path) assets.reportMissing(file, "not found");
        found = pathOf_.emplace(file, path.value_or("")).first;
        if (path) nameOf_.emplace(*path, file);
    }
    return found->second.empty() ? nullptr : &found->second;
}

const Picture& PictureCache::get(const std::string& file) {
    const std::string* path = resolve(file);
    if (!path) return none_;
    auto entry = byPath_.find(*path);
    if (entry == byPath_.end()) {
        if (decoder_ && decoder_->requested(*path)) {
            // The wait also hands over other finished pictures, which the decoder then forgets, so
            // all must be installed.
            installAll(decoder_->waitFor(*path));
        } else {
            install(*path, decodePicture(*path));
        }
        // Found even after a failed decode, since install() makes an entry for that too.
        entry = byPath_.find(*path);
    }
    touch(entry->second);
    return entry->second.picture;
}

void PictureCache::prefetch(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::string* path = resolve(file);
        if (!path || byPath_.contains(*path)) continue;
        if (!decoder_) decoder_ = std::make_unique<Decoder>();
        decoder_->request(*path);
    }
}

// Only looks, never requests: files must have gone through prefetch() or get() first, or the
// answer stays false. Names that cannot be resolved do not hold it up.
bool PictureCache::ready(const std::vector<std::string>& files) {
    if (decoder_) installAll(decoder_->collect());
    bool all = true;
    for (const std::string& file : files) {
        const std::string* path = resolve(file);
        if (!path) continue;
        // Asked for in this frame: kept through it like a picture drawn in it.
        if (const auto found = byPath_.find(*path); found != byPath_.end()) touch(found->second);
        else all = false;
    }
    return all;
}

void PictureCache::installAll(std::vector<std::pair<std::string, Decoded>> finished) {
    for (auto& [path, decoded] : finished) install(path, std::move(decoded));
}

void PictureCache::install(const std::string& path, Decoded decoded) {
    // A second install would add another recency entry and count the bytes twice, while the map
    // kept the first picture.
    if (byPath_.contains(path)) return;
    const auto named = nameOf_.find(path);
    const std::string& name = named != nameOf_.end() ? named->second : path;
    Entry entry;
    entry.name = name;
    if (decoded.surface && renderer_) {
        entry.texture = uploadBitmap(renderer_, *decoded.surface, decoded.error);
    }
    // A failure leaves an empty picture of zero bytes, so it is not decoded again at every use.
    if (!decoded.surface || (renderer_ && !entry.texture)) {
        eng::Assets::instance().reportMissing(name, decoded.error);
    } else {
        const Bitmap& s = *decoded.surface;
        entry.picture = {entry.texture.get(), nullptr, s.w, s.h, decoded.opaque, nullptr};
        // Four bytes a pixel: 1024 by 768 counts as 3145728 bytes, on the GPU or in memory.
        entry.bytes = static_cast<std::size_t>(s.w) * s.h * 4;
        if (!entry.texture) {
            entry.surface = std::move(decoded.surface);
            entry.picture.pixels = entry.surface.get();
            entry.picture.rows = std::move(decoded.rows);
        }
    }
    recency_.push_back(path);
    entry.age = std::prev(recency_.end());
    entry.usedInFrame = frame_;
    bytes_ += entry.bytes;
    byPath_.emplace(path, std::move(entry));
}

void PictureCache::touch(Entry& entry) {
    entry.usedInFrame = frame_;
    // Splicing moves the list node itself, so entry.age stays valid.
    recency_.splice(recency_.end(), recency_, entry.age);
}

void PictureCache::endFrame() {
    if (budget_ != kNoBudget) {
        while (bytes_ > budget_ && !recency_.empty()) {
            const auto oldest = byPath_.find(recency_.front());
            // The list is in order of use, so if the front was used in this frame, so was the
            // rest; the cache may then stay over budget.
            if (oldest->second.usedInFrame == frame_) break;  // everything left is on screen
            bytes_ -= oldest->second.bytes;
            recency_.pop_front();
            byPath_.erase(oldest);
        }
    }
    // Raised after the eviction, so pictures used in the frame just ended can go at the next
    // endFrame() unless used again.
    ++frame_;
}

}  // namespace win
