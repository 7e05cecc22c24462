#include "Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Actions.h"
#include "Director.h"
#include "Input.h"
#include "Scheduler.h"

namespace eng {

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
    // Nothing may call back into a node that is going away.
    ActionManager::instance().removeAll(this);
    Scheduler::instance().unscheduleAll(this);
    EventDispatcher::instance().removeListenersOf(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0, child ? child->tag_ : -1); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this || child->parent_) return;  // a node has one parent
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Node*> old;
    old.swap(children_);
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    if (parent_) {
        arrival_ = parent_->nextArrival_++;
        parent_->childrenDirty_ = true;
    }
}

void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

Affine Node::nodeToParentTransform() const {
    const double rad = rotation_ * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    // Rotation is clockwise on screen with y up.
    Affine m{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    const Vec2 a{anchor_.x * size_.width, anchor_.y * size_.height};
    const Vec2 origin = ignoreAnchor_ ? position_ + a : position_;
    m.tx = origin.x - (m.a * a.x + m.c * a.y);
    m.ty = origin.y - (m.b * a.x + m.d * a.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

Rect Node::worldBox() const {
    // A node's box in the parent's space, carried on by the parent's world transform.
    const Rect local = boundingBox();
    return parent_ ? parent_->nodeToWorldTransform().applyRect(local) : local;
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    ActionManager::instance().add(action, this);
    return action;
}

void Node::stopAction(Action* action) { ActionManager::instance().remove(action); }
void Node::stopActionByTag(int t) { ActionManager::instance().removeByTag(this, t); }
void Node::stopAllActions() { ActionManager::instance().removeAll(this); }
int Node::numberOfRunningActions() const { return ActionManager::instance().count(this); }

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
    Scheduler::instance().scheduleUpdate(this, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::cleanup() {
    ActionManager::instance().removeAll(this);
    Scheduler::instance().unscheduleAll(this);
    EventDispatcher::instance().removeListenersOf(this);
    const std::vector<Node*> kids = children_;
    for (Node* c : kids) c->cleanup();
}

void Node::onEnter() {
    running_ = true;
    const std::vector<Node*> kids = children();
    for (Node* c : kids) {
        c->retain();
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    running_ = false;
    const std::vector<Node*> kids = children_;
    for (Node* c : kids) {
        c->retain();
        if (c->parent_ == this && c->running_) c->onExit();
        c->release();
    }
}

std::size_t Node::subtreeCount() const {
    std::size_t n = 1;
    for (const Node* c : children_) n += c->subtreeCount();
    return n;
}

Layer::Layer() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().designSize());
}

Layer* Layer::create() {
    auto* l = new Layer();
    l->autorelease();
    return l;
}

bool Layer::init() { return true; }

Scene::Scene() {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().designSize());
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->autorelease();
    return s;
}

}  // namespace eng
