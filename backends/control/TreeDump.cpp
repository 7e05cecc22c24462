/*
 * Turns a node and everything below it into nested JSON by calling dumpTree on each child in turn.
 * Position, scale, box and the other floats pass through plainNumber on the way, so bots read
 * short decimals throughout.
 */
#include "backends/control/TreeDump.h"


#include "engine/Node.h"
#include "engine/Numbers.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"

namespace headless {
namespace {

using nlohmann::json;

json pair(float a, float b) { return json::array({plainNumber(a), plainNumber(b)}); }

}  // namespace

double plainNumber(float value) {
    return eng::shortestDecimal(value);  // not finite: written as null
}

json dumpTree(const eng::Node& node) {
    const eng::Rect box = node.worldBox();
    json out = {
        {"type", eng::nodeTypeName(node.type())},
        {"class", node.className()},
        {"file", node.file()},
        {"tag", node.tag()},
        {"z", node.localZOrder()},
        {"pos", pair(node.x(), node.y())},
        {"anchor", pair(node.anchorPoint().x, node.anchorPoint().y)},
        {"scale", pair(node.scaleX(), node.scaleY())},
        {"rot", plainNumber(node.rotation())},
        {"opacity", node.opacity()},
        {"visible", node.isVisible()},
        {"size", pair(node.contentSize().width, node.contentSize().height)},
        {"box", json::array({plainNumber(box.origin.x), plainNumber(box.origin.y),
                             plainNumber(box.size.width), plainNumber(box.size.height)})},
        {"actions", node.numberOfRunningActions()},
    };
    // "emitting" and "animation" appear only on nodes of these types, so a reader must expect
    // either key to be absent.
    if (auto* emitter = dynamic_cast<const eng::ParticleEmitter*>(&node))
        out["emitting"] = emitter->isActive();
    if (auto* skeleton = dynamic_cast<const eng::SkeletonNode*>(&node))
        out["animation"] = skeleton->animation(0);
    // A leaf still gets "children", as an empty array, so a reader can walk the tree without
    // testing for the key. The recursion goes as deep as the tree does.
    json children = json::array();
    for (const eng::Node* child : node.children()) children.push_back(dumpTree(*child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace headless
