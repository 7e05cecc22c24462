#pragma once
// An off-screen picture the game paints into. The engine records what was
// drawn (as stamps: pictures with their transforms); the drawing backend
// turns the stamps into pixels when it draws.
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace eng {

struct Stamp {
    std::string picture;   // resolved by the picture cache
    Rect textureRect;      // part of the picture
    Affine transform;      // the rectangle (0, 0, size), y up -> texture space (origin lower left)
    Size size;
    int opacity = 255;
    Color3 color;
    Blend blend = Blend::Normal;
};

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    NodeType type() const override { return NodeType::RenderTexture; }

    void clear(Color4 c);
    // Draws the node and its visible subtree as it stands now, in the texture's
    // space (design units of the node's world transform). Sprites and buttons
    // leave stamps; other nodes only carry their children.
    void draw(Node* node);
    // Everything since the last clear, in order; the generation changes with each clear.
    const std::vector<Stamp>& stamps() const { return stamps_; }
    Color4 clearColor() const { return clear_; }
    unsigned generation() const { return generation_; }
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }

protected:
    RenderTexture();

private:
    void collect(Node* node, const Affine& toTexture);
    std::vector<Stamp> stamps_;
    Color4 clear_{0, 0, 0, 0};
    unsigned generation_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace eng
