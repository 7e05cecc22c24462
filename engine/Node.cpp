/*
 * Keeps the scene tree: parent links, drawing order, transforms and running state. A parent holds
 * one reference to each child, taken in addChild and given back in removeChild or the destructor.
 * Entering and leaving the running scene walks down the tree through onEnter and onExit. Actions,
 * schedules and listeners live in shared managers under the node's address, which is why both
 * cleanup and the destructor clear them there. Layer and Scene are nodes that start out as large
 * as the design area.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"

namespace eng {

namespace {

// Children retained for the length of a walk, so a hook that changes the
// tree cannot pull a node out from under it.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& nodes) {
    return {nodes.begin(), nodes.end()};
}

}  // namespace

const char* nodeTypeName(NodeType t) {
    switch (t) {
        case NodeType::Scene: return "Scene";
        case NodeType::Layer: return "Layer";
        case NodeType::Sprite: return "Sprite";
        case NodeType::Particle: return "Particle";
        case NodeType::Skeleton: return "Skeleton";
        case NodeType::Button: return "Button";
        case NodeType::ScrollView: return "ScrollView";
        case NodeType::RenderTexture: return "RenderTexture";
        case NodeType::Node: return "Node";
    }
    return "Node";
}

Node::Node() = default;

Node::~Node() {
    // Only this node's own registrations: a child that outlives us (someone
    // else keeps it) keeps its actions, and a child that dies cleans up itself.
    ActionManager::instance().removeAll(this);
    Scheduler::instance().unscheduleAll(this);
    EventDispatcher::instance().removeListenersOf(this);
    // A child someone else retains lives on, so its parent link is cleared before the reference
    // goes.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() { return static_cast<Node*>((new Node())->autorelease()); }

// --- tree -----------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

// The -1 only stands in for the tag of a null child, which the full overload then refuses.
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->parent_) return;  // one parent at a time
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // The parent's counter breaks ties: among equal z, the child that arrived later comes later in
    // the order.
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Entering comes last, so the child's hook already finds its parent, z and tag in place.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);  // alive through its exit hooks
    // Exit and cleanup run while the child is still attached, so their code can reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // An exit hook may have detached it already.
    auto found = std::find(children_.begin(), children_.end(), child);
    // Whoever detached it has also released the parent's reference; going on would release it
    // twice.
    if (found == children_.end()) return;
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A child that an earlier exit hook has already taken away fails removeChild's parent check
    // and is skipped.
    for (const RefPtr<Node>& child : snapshot(children_)) removeChild(child.get(), cleanup);
}

void Node::sortChildren() const {
    // Children with z 0, -1, 0 and arrivals 0, 1, 2 end up in the order of arrivals 1, 0, 2.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

// Sorting waits until the order is asked for, so many z changes in a row cost one sort. The result
// is the live list: adding or removing children while looping over it invalidates the iterators,
// hence the snapshots elsewhere.
const std::vector<Node*>& Node::children() const {
    if (childrenDirty_) sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    // With duplicate tags the first in drawing order wins, so the lowest z.
    for (Node* child : children())
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    if (parent_) {
        // Even an unchanged z gives a new arrival number, which moves the node behind its siblings
        // of equal z in the list.
        arrival_ = parent_->nextArrival_++;
        parent_->childrenDirty_ = true;
    }
}

void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

// --- space ------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const double radians = rotation_ * std::numbers::pi / 180;
    const float cosR = static_cast<float>(std::cos(radians)), sinR = static_cast<float>(std::sin(radians));
    // Clockwise on screen with y up: (x, y) -> (x cos + y sin, -x sin + y cos).
    const float a = cosR * scaleX_, b = -sinR * scaleX_, c = sinR * scaleY_, d = cosR * scaleY_;
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    // A layer's position is its lower-left corner; it still turns about its anchor.
    const Vec2 origin = ignoreAnchor_ ? position_ + pivot : position_;
    // The translation makes the pivot land on origin. Size 100x50, anchor 0.5, scale 2 and
    // position (200, 100) give pivot (50, 25) and translation (100, 50), and 2 * 50 + 100 is 200
    // again. With the anchor ignored, origin is (250, 125) and the translation (150, 75).
    return {a, b, c, d, origin.x - (a * pivot.x + c * pivot.y), origin.y - (b * pivot.x + d * pivot.y)};
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so it applies after everything below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const { return nodeToParentTransform().applyRect(localBounds()); }

Rect Node::worldBox() const { return nodeToWorldTransform().applyRect(localBounds()); }

// --- actions ------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action) ActionManager::instance().add(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->target() == this) ActionManager::instance().remove(action);
}

void Node::stopActionByTag(int tag) { ActionManager::instance().removeByTag(this, tag); }

void Node::stopAllActions() { ActionManager::instance().removeAll(this); }

int Node::numberOfRunningActions() const { return ActionManager::instance().count(this); }

// --- schedules --------------------------------------------------------------

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    Scheduler::instance().scheduleOnce(this, key, delay, std::move(fn));
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Scheduler::instance().schedule(this, key, interval, std::move(fn));
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }

void Node::unscheduleAll() { Scheduler::instance().unscheduleAll(this); }

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to this node; the destructor's unscheduleAll keeps it from
    // being called after the node is gone.
    Scheduler::instance().scheduleUpdate(this, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::cleanup() {
    ActionManager::instance().removeAll(this);
    Scheduler::instance().unscheduleAll(this);
    EventDispatcher::instance().removeListenersOf(this);
    // Children are cleaned whether running or not. They stay attached, but if the subtree is added
    // again its old actions, schedules and listeners do not come back.
    for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

// --- lifecycle --------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added to this node by a hook below is entered by addChild
    // itself.
    running_ = true;
    for (const RefPtr<Node>& child : snapshot(children())) {
        // An earlier sibling's hook may have removed this child, or removed and added it again, in
        // which case it has entered already.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(children())) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Cleared after the walk, so the children's exit hooks still find this node running.
    running_ = false;
}

std::size_t Node::subtreeCount() const {
    std::size_t n = 1;
    // Order does not matter for a count, so the unsorted list will do.
    for (const Node* child : children_) n += child->subtreeCount();
    return n;
}

// --- layers and scenes ----------------------------------------------------------

namespace {
void makeFullWindow(Node& node) {
    // The size is copied at construction; a later change of the design size does not reach
    // existing layers and scenes.
    node.setContentSize(Director::instance().winSize());
    node.setAnchorPoint({0.5f, 0.5f});
}
}  // namespace

Layer::Layer() {
    makeFullWindow(*this);
    setIgnoresAnchorForPosition(true);
}

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    return static_cast<Layer*>(layer->autorelease());
}

bool Layer::init() { return true; }

Scene::Scene() {
    makeFullWindow(*this);
    setIgnoresAnchorForPosition(true);
}

Scene* Scene::create() { return static_cast<Scene*>((new Scene())->autorelease()); }

}  // namespace eng
