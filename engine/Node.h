#pragma once
// The scene graph: nodes, layers and scenes.
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;

// What a node is, as the tree dump and the renderer see it.
enum class NodeType { Scene, Layer, Sprite, Particle, Skeleton, Button, ScrollView, RenderTexture, Node };
const char* nodeTypeName(NodeType t);

class Node : public Ref {
public:
    static Node* create();

    virtual NodeType type() const { return NodeType::Node; }
    // The game's class name for its own layers ("MainScreen", ...); empty otherwise.
    virtual std::string className() const { return {}; }
    // Picture, particle or skeleton file now shown; empty for plain nodes.
    virtual std::string file() const { return {}; }

    // --- tree -------------------------------------------------------------
    // Children are kept ordered by z, then by arrival. The parent retains them.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // cleanup: drop the child's (and its subtree's) actions, schedules and listeners.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const;  // sorted by z, then arrival
    Node* childByTag(int tag) const;
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }

    // --- properties ---------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { size_ = s; }
    Size contentSize() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scale() const { return scaleX_; }  // the x scale, as a single number
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // positive turns clockwise
    float rotation() const { return rotation_; }
    // Changing z gives the node a new arrival among its siblings.
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(int o);  // clamped to 0..255
    int opacity() const { return opacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }

    // --- space --------------------------------------------------------------
    // Layers and scenes place their lower-left corner at the position but
    // scale and rotate about their anchor.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // What the node covers in its own space: (0, 0, w, h) unless a node
    // type knows better (a character's skeleton bounds).
    virtual Rect localBounds() const { return {0, 0, size_.width, size_.height}; }
    // Axis-aligned bounds of localBounds() in the parent's space / in design space.
    Rect boundingBox() const;
    Rect worldBox() const;

    // --- actions --------------------------------------------------------------
    // The node retains the action; it starts now (start values taken now).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();  // safe from inside one of the node's own call backs
    int numberOfRunningActions() const;
    bool isBusy() const { return numberOfRunningActions() > 0; }

    // --- schedules ------------------------------------------------------------
    // A key names the function: scheduling the same key on the same node again
    // replaces the earlier schedule.
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    // Per-frame call of update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // Drops actions, schedules and touch or key listeners of this node and its
    // subtree. Called on removal with cleanup and before destruction.
    void cleanup();

    // --- lifecycle hooks (engine use) -------------------------------------------
    virtual void onEnter();   // the node joins the running scene
    virtual void onExit();    // the node leaves it

    // The whole subtree's node count, for leak checks.
    std::size_t subtreeCount() const;

protected:
    Node();
    ~Node() override;
    void setIgnoresAnchorForPosition(bool v) { ignoreAnchor_ = v; }

private:
    void sortChildren() const;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int z_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    bool visible_ = true;
    int opacity_ = 255;
    Color3 color_;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned nextArrival_ = 0;
};

// A full-window node that the game derives its screens from. Size 1024 x 768,
// anchor (0.5, 0.5), position is its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    NodeType type() const override { return NodeType::Layer; }
    // Base initialisation; game layers call it first in their set-up.
    virtual bool init();

protected:
    Layer();
};

class Scene : public Node {
public:
    static Scene* create();
    NodeType type() const override { return NodeType::Scene; }

protected:
    Scene();
};

}  // namespace eng
