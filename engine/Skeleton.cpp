/*
 * Plays key-frame animations on a character made of atlas regions and works out where each part
 * sits. create reads both files and fills data_ and parentIndex_ once everything has passed its
 * checks; a failure leaves data_ empty, and the other methods then do nothing. update moves the
 * clock elapsed_ on and hands over to queued animations, using frontStart_ as the switch time.
 * pose changes no state: it samples the tracks at the current time, adds the offsets to the rest
 * pose and chains each part to its parent.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/Pictures.h"

namespace eng {

namespace {

constexpr const char* kTag = "Skeleton";

Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
// Positive degrees turn clockwise, as for nodes.
Affine turning(float degrees) {
    // Turning by 90 gives {0, -1, 1, 0, 0, 0}: the x axis (1, 0) goes to (0, -1), which is down
    // with y up.
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {c, -s, s, c, 0, 0};
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

// The offset from the rest pose at time t: held before the first key and
// after the last, linear in between.
SkeletonKey sample(const std::vector<SkeletonKey>& keys, float t) {
    // A default key has zero offsets and scale 1, so a track without keys leaves the rest pose.
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front();
    if (t >= keys.back().t) return keys.back();
    // The two returns above ensure that next is neither the first key nor the end, so next - 1
    // exists. Of several keys at the same time the last becomes a, which makes a jump: with keys
    // at 0, 1, 1 and 2, t = 1 starts from the second key at 1.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const SkeletonKey& k) { return time < k.t; });
    const SkeletonKey& b = *next;
    const SkeletonKey& a = *(next - 1);
    // Between keys at 1 and 3, t = 1.5 gives f = 0.25, so x from 10 to 30 is 15. Rotation is
    // blended as a plain number: 350 to 10 turns back through 340 degrees.
    const float f = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
    return {t, lerp(a.x, b.x, f), lerp(a.y, b.y, f), lerp(a.rot, b.rot, f), lerp(a.sx, b.sx, f),
            lerp(a.sy, b.sy, f)};
}

// Every region a skin names must be cut from the atlas.
bool checkRegions(const SkeletonData& data, std::string& error) {
    for (const auto& [skin, regions] : data.skins) {
        for (const auto& [part, region] : regions) {
            // pose looks regions up with at(), which throws on an unknown name, so such a file is
            // turned down here.
            if (!data.regions.count(region)) {
                error = "skin " + skin + " gives part " + part + " region '" + region +
                        "', which the atlas lacks";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

SkeletonNode::SkeletonNode() = default;

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile,
                                   float scale) {
    auto* node = new SkeletonNode();
    node->autorelease();
    node->file_ = skeletonFile;
    node->scale_ = scale;
    Assets& assets = Assets::instance();
    // Filled apart from the node, so that every early return below leaves the node's data_ empty.
    SkeletonData data;
    std::string error;
    const auto skeleton = assets.readText(skeletonFile);
    if (!skeleton) return assets.reportMissing(skeletonFile, "no such skeleton"), node;
    if (!parseSkeleton(*skeleton, data, error)) return assets.reportMissing(skeletonFile, error), node;
    const auto atlas = assets.readText(atlasFile);
    if (!atlas) return assets.reportMissing(atlasFile, "no such atlas"), node;
    if (!parseAtlas(*atlas, data, error)) return assets.reportMissing(atlasFile, error), node;
    if (!checkRegions(data, error)) return assets.reportMissing(skeletonFile, error), node;

    for (const SkeletonPart& part : data.parts) {
        // Part names are never empty, so an empty parent finds nothing and gives -1. Other parents
        // were checked to be earlier parts, so an index is lower than that of its child.
        const auto parent = std::find_if(data.parts.begin(), data.parts.end(),
                                         [&](const SkeletonPart& p) { return p.name == part.parent; });
        node->parentIndex_.push_back(parent == data.parts.end() ? -1
                                                                : static_cast<int>(parent - data.parts.begin()));
    }
    node->data_ = std::move(data);
    return node;
}

Rect SkeletonNode::localBounds() const { return scaling(scale_, scale_).applyRect(data_.bounds); }

void SkeletonNode::setSkin(const std::string& skin) {
    if (!data_.skins.count(skin)) {
        if (!data_.parts.empty()) log(kLogWarn, kTag, file_ + " has no skin " + skin);
        return;
    }
    skin_ = skin;
}

// True means that name is a key of data_.animations. Only such names reach current_ and the queue,
// which is why at(current_) does not throw.
bool SkeletonNode::knows(int track, const std::string& name) const {
    if (data_.parts.empty()) return false;  // a broken character stays still, quietly
    if (track != 0) {
        log(kLogWarn, kTag, "only track 0 plays; " + name + " on track " + std::to_string(track) +
                                " is ignored");
        return false;
    }
    if (!data_.animations.count(name)) {
        log(kLogWarn, kTag, file_ + " has no animation " + name);
        return false;
    }
    return true;
}

// Starts from 0 even when the same animation is already playing, and drops what was queued.
void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (!knows(track, name)) return;
    current_ = name;
    loop_ = loop;
    elapsed_ = 0;
    queue_.clear();
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!knows(track, name)) return;
    queue_.push_back({name, loop, std::max(0.0f, delay)});
    // Only the front has a start time. Later entries get theirs in update when they move up, since
    // it depends on the animation playing then.
    if (queue_.size() == 1) frontStart_ = nextStart();
}

std::string SkeletonNode::animation(int track) const { return track == 0 ? current_ : std::string(); }

// When the front of the queue takes over, on the clock of the current
// animation: at its end (a loop: the end of the round in progress), plus the delay.
float SkeletonNode::nextStart() const {
    const float delay = queue_.front().delay;
    if (current_.empty()) return elapsed_ + delay;
    const float duration = data_.animations.at(current_).duration;
    // A loop of 2 seconds at elapsed 5 ends its round at (2 + 1) * 2 = 6. A single run that ended
    // earlier counts as ending now, so only the delay remains.
    const float end = loop_ ? (std::floor(elapsed_ / duration) + 1) * duration : std::max(duration, elapsed_);
    return end + delay;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::update(float dt) {
    // Written this way round, the test also stops a NaN, which would stay in elapsed_ for good.
    if (!(dt > 0)) return;
    elapsed_ += dt;
    // A loop, since one long step can pass several short animations. With frontStart_ 2 and
    // elapsed_ 2.3, the next one begins at 0.3.
    while (!queue_.empty() && elapsed_ >= frontStart_) {
        // The time past the switch belongs to the next animation, so queued
        // timings do not drift by a frame each.
        const float over = elapsed_ - frontStart_;
        current_ = queue_.front().name;
        loop_ = queue_.front().loop;
        elapsed_ = over;
        queue_.erase(queue_.begin());
        if (!queue_.empty()) frontStart_ = nextStart();
    }
    // frontStart_ is on the unwrapped clock, so wrapping must wait for an empty queue. With a 2
    // second loop and a start at 5, a wrapped clock would never get there.
    if (queue_.empty() && loop_ && !current_.empty()) {
        elapsed_ = std::fmod(elapsed_, data_.animations.at(current_).duration);  // stays precise
    }
}

float SkeletonNode::animationTime() const {
    if (current_.empty()) return 0;
    const float duration = data_.animations.at(current_).duration;
    return loop_ ? std::fmod(elapsed_, duration) : std::min(elapsed_, duration);
}

std::vector<SkeletonNode::PosedPart> SkeletonNode::pose() const {
    std::vector<PosedPart> drawn;
    const auto skin = data_.skins.find(skin_);
    if (skin == data_.skins.end()) return drawn;
    const SkeletonAnimation* animation = current_.empty() ? nullptr : &data_.animations.at(current_);
    const float t = animationTime();
    const Affine root = scaling(scale_, scale_);
    std::vector<Affine> placed(data_.parts.size());
    for (std::size_t i = 0; i < data_.parts.size(); ++i) {
        const SkeletonPart& part = data_.parts[i];
        SkeletonKey offset;
        if (animation) {
            if (const auto track = animation->tracks.find(part.name); track != animation->tracks.end()) {
                offset = sample(track->second, t);
            }
        }
        // Scale acts first, then the turn, then the move. Key offsets add to position and rotation
        // but multiply the scale.
        const Affine local = translation(part.x + offset.x, part.y + offset.y) *
                             turning(part.rot + offset.rot) *
                             scaling(part.sx * offset.sx, part.sy * offset.sy);
        const int parent = parentIndex_[i];
        // Parents come earlier in the list, so their entry is already filled. This is set before
        // the skin is looked at, as children of a bare part still need it.
        placed[i] = (parent < 0 ? root : placed[static_cast<std::size_t>(parent)]) * local;

        const auto regionName = skin->second.find(part.name);
        if (regionName == skin->second.end()) continue;  // a part this skin leaves bare
        const AtlasRegion& region = data_.regions.at(regionName->second);
        const Size size = region.rect.size;
        // The pointer leads into data_.regions, so the result must not outlive the node. The shift
        // puts the anchor on the part's origin: a 40 by 20 region with anchor 0.5, 0.5 moves by
        // -20, -10.
        drawn.push_back({&region,
                         placed[i] * translation(-part.anchorX * size.width, -part.anchorY * size.height),
                         size});
    }
    return drawn;
}

}  // namespace eng
