#pragma once
// Draws the running scene onto a draw target: the window's renderer, or a
// surface of ours for screenshots. The same walk of the scene for both.
#include "backends/draw/PixelTypes.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "backends/draw/Canvas.h"
#include "backends/draw/DrawTarget.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

namespace eng {
class Button;
class ParticleEmitter;
class SkeletonNode;
class ScrollView;
class Sprite;
}  // namespace eng

namespace win {

class SceneRenderer {
public:
    explicit SceneRenderer(DrawTarget& target) : target_(target) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole target and draws the scene onto it: stretched over
    // all of it, or at the shape of the layout set, centred (Viewport), the
    // margins showing only the pictures that cover the whole play area (the
    // scenes' backgrounds, painted wider than the design area).
    void draw(eng::Scene* scene);
    // The surface the game was laid out for; none: the target's own.
    void setLayout(eng::Size layout) { layout_ = layout; }
    // The pictures painted into render textures (the target's own cache holds the rest).
    PictureCache& stampPictures() { return canvasPictures_; }

private:
    void visit(eng::Node* node, const eng::Affine& parentToPixels);
    void drawSelf(eng::Node* node, const eng::Affine& toPixels);
    void drawOne(const Picture& picture, Ink ink, const Quad& quad);
    void drawSprite(const eng::Sprite& sprite, const eng::Affine& toPixels);
    void drawButton(const eng::Button& button, const eng::Affine& toPixels);
    void drawParticles(const eng::ParticleEmitter& emitter, const eng::Affine& toPixels);
    void drawSkeleton(const eng::SkeletonNode& skeleton, const eng::Affine& toPixels);
    void drawRenderTexture(eng::RenderTexture& texture, const eng::Affine& toPixels);
    void drawBackground(const eng::ScrollView& view, const eng::Affine& toPixels);
    // Narrows the clip to a design-space rectangle; false when nothing is left.
    bool clipTo(const eng::Rect& design);
    bool coversPlayArea(const eng::Affine& toPixels, eng::Size size) const;
    void setClip(bool on, const PixelRect& rect);

    DrawTarget& target_;
    eng::Size layout_{};
    eng::Affine designToPixels_;
    PixelRect clip_{};  // the scroll-view window now in force, if clipping_
    bool clipping_ = false;
    bool margins_ = false;  // the play area leaves some of the target beside it
    PixelRect play_{};
    std::vector<Quad> quads_;  // kept between draws to save allocations

    // Render textures by node, held so their address cannot be reused while
    // we keep their pixels; dropped when a frame no longer draws them.
    struct CanvasEntry {
        eng::RefPtr<eng::RenderTexture> node;
        std::unique_ptr<Canvas> canvas;
        bool drawn = false;
    };
    std::unordered_map<const eng::RenderTexture*, CanvasEntry> canvases_;
    PictureCache canvasPictures_;  // pixels, for painting the canvases
};

}  // namespace win
