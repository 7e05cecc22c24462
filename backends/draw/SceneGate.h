#pragma once
// A new scene waits while its pictures are decoded, so that none of them is
// decoded in the middle of one of its frames; the running scene goes on
// meanwhile, for half a second at most. The desktop decodes on background
// threads; the web has none, so there a slice of each frame decodes.
#include <cstdint>
#include <functional>

#include "backends/draw/PictureCache.h"
#include "backends/draw/ScenePictures.h"

namespace eng {
class Scene;
}

namespace win {

class SceneGate {
public:
    enum class Decoding {
        Behind,    // on the decoder's background threads
        InSlices,  // here, up to kSliceMs of each frame
    };
    // `nowMs`: a clock in milliseconds.
    SceneGate(Decoding decoding, std::function<uint64_t()> nowMs)
        : decoding_(decoding), nowMs_(std::move(nowMs)) {}

    // Whether `next` may replace the running scene now; `pictures` are what
    // the drawing draws from, `stamps` what its render textures stamp.
    bool readyFor(eng::Scene* next, PictureCache& pictures, PictureCache& stamps);

    // A next scene whose pictures take longer replaces the running one
    // anyway; what is left is decoded as it is drawn.
    static constexpr uint64_t kLongestHoldMs = 500;
    static constexpr uint64_t kSliceMs = 8;

private:
    void decodeSlice(PictureCache& pictures, PictureCache& stamps);

    Decoding decoding_;
    std::function<uint64_t()> nowMs_;
    const eng::Scene* awaited_ = nullptr;  // compared, never used
    ScenePictures files_;
    uint64_t since_ = 0;
};

}  // namespace win
