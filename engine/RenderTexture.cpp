/*
 * Records a node tree as a flat list of stamps rather than painting pixels. Each draw walks the
 * visible subtree, multiplying transforms on the way down, and appends a stamp for every picture
 * it meets, so later stamps lie over earlier ones. The list grows until a clear empties it.
 */
#include "engine/RenderTexture.h"

#include <algorithm>

#include "engine/Button.h"

namespace eng {

namespace {

// A flipped picture is mirrored inside its own rectangle.
Affine mirrorX(float width) { return {-1, 0, 0, 1, width, 0}; }

}  // namespace

RenderTexture::RenderTexture() { setAnchorPoint({0.5f, 0.5f}); }

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    texture->autorelease();
    // Negative sizes become 0, so create(-5, 20) gives a texture 0 by 20.
    texture->w_ = std::max(0, width);
    texture->h_ = std::max(0, height);
    texture->setContentSize({static_cast<float>(texture->w_), static_cast<float>(texture->h_)});
    return texture;
}

void RenderTexture::clear(Color4 c) {
    stamps_.clear();
    clear_ = c;
    // Within one generation stamps are only appended; a changed number tells a reader that the
    // earlier ones are gone.
    ++generation_;
}

void RenderTexture::draw(Node* node) {
    if (!node) return;
    const Node* parent = node->parent();
    collect(node, parent ? parent->nodeToWorldTransform() : Affine::identity());
}

// Pictures leave stamps in drawing order: children below zero first, then the
// node, then the rest; an invisible node hides its whole subtree.
void RenderTexture::collect(Node* node, const Affine& parentToTexture) {
    if (!node->isVisible()) return;
    const Affine toTexture = parentToTexture * node->nodeToParentTransform();
    const std::vector<Node*> children = node->children();
    auto child = children.begin();
    // Stops at the first child not below zero, and the loop after the stamp resumes there, so this
    // relies on the list being ordered by z.
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child) collect(*child, toTexture);

    Stamp stamp;
    stamp.size = node->contentSize();
    stamp.transform = toTexture;
    stamp.opacity = node->opacity();
    stamp.color = node->color();
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        stamp.picture = sprite->pictureFile();
        stamp.textureRect = sprite->textureRect();
        stamp.blend = sprite->blend();
        // The mirror applies first, in the node's own space: at width 100, x = 30 lands on 70.
        if (sprite->isFlippedX()) stamp.transform = toTexture * mirrorX(stamp.size.width);
    } else if (const auto* button = dynamic_cast<const Button*>(node)) {
        stamp.picture = button->shownFile();
        stamp.textureRect = {0, 0, stamp.size.width, stamp.size.height};
    }
    if (!stamp.picture.empty() && stamp.size.width > 0 && stamp.size.height > 0) {
        stamps_.push_back(std::move(stamp));
    }

    for (; child != children.end(); ++child) collect(*child, toTexture);
}

}  // namespace eng
