/*
 * Holds back a scene change until both caches have its pictures or the hold runs out. The caller
 * asks again with the same scene until the answer is true; a different scene restarts the wait.
 */
#include "backends/draw/SceneGate.h"

#include "engine/Node.h"

namespace win {

bool SceneGate::readyFor(eng::Scene* next, PictureCache& pictures, PictureCache& stamps) {
    const uint64_t now = nowMs_();
    if (next != awaited_) {
        awaited_ = next;
        files_ = scenePictures(next);
        since_ = now;
        if (decoding_ == Decoding::Behind) {
            pictures.prefetch(files_.drawn);
            stamps.prefetch(files_.stamped);
        }
    }
    if (decoding_ == Decoding::InSlices) decodeSlice(pictures, stamps);
    const bool ready = pictures.ready(files_.drawn) && stamps.ready(files_.stamped);
    if (!ready && now - since_ < kLongestHoldMs) return false;
    // Forgotten, so that a later scene at the same address has its files gathered afresh.
    awaited_ = nullptr;
    files_ = {};
    return true;
}

// At least one picture, then more while the slice lasts.
void SceneGate::decodeSlice(PictureCache& pictures, PictureCache& stamps) {
    const uint64_t start = nowMs_();
    bool first = true;
    for (auto [cache, files] : {std::pair{&pictures, &files_.drawn}, std::pair{&stamps, &files_.stamped}}) {
        for (const std::string& file : *files) {
            if (cache->ready({file})) continue;
            // The first undecoded file ignores the clock, so each call gets further; one begun at
            // 7 ms may overrun the slice.
            if (!first && nowMs_() - start >= kSliceMs) return;
            cache->get(file);
            first = false;
        }
    }
}

}  // namespace win
