/*
 * Collects the picture names that a node tree refers to into two sorted lists without duplicates.
 * gather() recurses through the tree with two sets shared by the whole walk, one for what nodes
 * draw themselves and one for what is stamped into render textures, and scenePictures() copies
 * them into the result. A name used both ways ends up in both lists.
 */
#include "backends/draw/ScenePictures.h"

#include <set>

#include "engine/Button.h"
#include "engine/Particles.h"
#include "engine/RenderTexture.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace win {

namespace {

void gather(const eng::Node* node, std::set<std::string>& files, std::set<std::string>& stamped) {
    switch (node->type()) {
        case eng::NodeType::Sprite:
            if (auto* s = dynamic_cast<const eng::Sprite*>(node)) files.insert(s->pictureFile());
            break;
        case eng::NodeType::Button:
            if (auto* b = dynamic_cast<const eng::Button*>(node)) {
                // The shown face and the pressed one both go in; the set drops the repeat when
                // they are equal.
                files.insert(b->shownFile());
                files.insert(b->pressedFile());
            }
            break;
        case eng::NodeType::Particle:
            if (auto* e = dynamic_cast<const eng::ParticleEmitter*>(node)) files.insert(e->config().texture);
            break;
        case eng::NodeType::Skeleton:
            if (auto* k = dynamic_cast<const eng::SkeletonNode*>(node))
                for (const auto& [name, region] : k->data().regions) files.insert(region.picture);
            break;
        case eng::NodeType::RenderTexture:
            if (auto* r = dynamic_cast<const eng::RenderTexture*>(node))
                for (const eng::Stamp& stamp : r->stamps()) stamped.insert(stamp.picture);
            break;
        default:
            break;
    }
    for (const eng::Node* child : node->children()) gather(child, files, stamped);
}

}  // namespace

ScenePictures scenePictures(const eng::Node* root) {
    std::set<std::string> files, stamped;
    if (root) gather(root, files, stamped);
    // Nodes without a picture may have added an empty name, removed here once for all of them.
    files.erase("");
    stamped.erase("");
    return {{files.begin(), files.end()}, {stamped.begin(), stamped.end()}};
}

}  // namespace win
