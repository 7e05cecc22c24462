#pragma once
// Skeletal characters in our own small JSON format (docs/engine.md): parts
// cut from an atlas picture, moved by named animations of key frames.
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

struct SkeletonKey {
    float t = 0;                        // seconds from the animation start
    float x = 0, y = 0, rot = 0, sx = 1, sy = 1;  // offset from the rest pose
};

struct SkeletonPart {
    std::string name;
    std::string region;                 // atlas region drawn
    std::string parent;                 // empty: the root
    float x = 0, y = 0, rot = 0, sx = 1, sy = 1;  // rest pose in the parent part
    float anchorX = 0.5f, anchorY = 0.5f;
};

struct SkeletonAnimation {
    float duration = 1;
    std::map<std::string, std::vector<SkeletonKey>> tracks;  // part -> keys
};

struct AtlasRegion { std::string picture; Rect rect; };  // pixels, origin top left

struct SkeletonData {
    Rect bounds;                                         // in the character's space
    std::vector<SkeletonPart> parts;                     // drawing order
    std::map<std::string, std::map<std::string, std::string>> skins;  // skin -> part -> region
    std::map<std::string, SkeletonAnimation> animations;
    std::map<std::string, AtlasRegion> regions;          // from the atlas
};

bool parseSkeleton(const std::string& json, SkeletonData& out, std::string& error);
bool parseAtlas(const std::string& json, SkeletonData& out, std::string& error);

class SkeletonNode : public Node {
public:
    // Unreadable or malformed files are logged once and give a character that
    // shows nothing (empty bounds).
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile,
                                float scale = 1);
    NodeType type() const override { return NodeType::Skeleton; }
    std::string file() const override { return file_; }
    // The skeleton's bounding box under the node's transform, in the parent's space.
    Rect localBounds() const override;

    void setSkin(const std::string& skin);
    // Track 0 plays one animation; a queued one follows after the current one's end plus delay.
    void setAnimation(int track, const std::string& name, bool loop);
    void addAnimation(int track, const std::string& name, bool loop, float delay);
    std::string animation(int track = 0) const;

    // The pose now: each drawn part with its region and its transform, which
    // maps the region's rectangle (0, 0, size), y up, into the node's space.
    struct PosedPart { const AtlasRegion* region; Affine transform; Size size; };
    std::vector<PosedPart> pose() const;
    const SkeletonData& data() const { return data_; }

    void onEnter() override;
    void update(float dt) override;

protected:
    SkeletonNode();

private:
    struct Queued { std::string name; bool loop; float delay; };
    bool knows(int track, const std::string& name) const;
    float nextStart() const;
    float animationTime() const;

    std::string file_;
    SkeletonData data_;
    std::string skin_ = "Default";
    std::string current_;
    bool loop_ = false;
    float elapsed_ = 0;
    std::vector<Queued> queue_;
    float frontStart_ = 0;          // when the front of the queue takes over
    std::vector<int> parentIndex_;  // per part; -1 for the root
    float scale_ = 1;
};

}  // namespace eng
