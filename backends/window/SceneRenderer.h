#pragma once
// Draws the running scene with one SDL renderer: the window's, or a
// software renderer on a surface for screenshots.
#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "Canvas.h"
#include "Mesh.h"
#include "TextureCache.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

namespace eng {
class Button;
class ParticleEmitter;
class SkeletonNode;
class ScrollView;
}  // namespace eng

namespace win {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole output and draws the scene stretched onto it.
    void draw(eng::Scene* scene);

private:
    void visit(eng::Node* node, const eng::Affine& parentToPixels);
    void drawSelf(eng::Node* node, const eng::Affine& toPixels);
    // The part of the picture over the rectangle (0, 0)-(size) of a node's space.
    void drawPicture(const Picture& picture, const eng::Rect& part, eng::Size size,
                     const eng::Affine& toPixels, SDL_Color color, bool flipX, SDL_BlendMode blend);
    void drawSprite(const eng::Sprite& sprite, const eng::Affine& toPixels);
    void drawButton(const eng::Button& button, const eng::Affine& toPixels);
    void drawParticles(const eng::ParticleEmitter& emitter, const eng::Affine& toPixels);
    void drawSkeleton(const eng::SkeletonNode& skeleton, const eng::Affine& toPixels);
    void drawRenderTexture(eng::RenderTexture& texture, const eng::Affine& toPixels);
    void drawBackground(const eng::ScrollView& view, const eng::Affine& toPixels);
    // Narrows the clip to a design-space rectangle; false when nothing is left.
    bool clipTo(const eng::Rect& design);
    void setClip(bool on, const SDL_Rect& rect);

    SDL_Renderer* renderer_;
    TextureCache pictures_;
    Mesh mesh_;
    eng::Affine designToPixels_;
    SDL_Rect clip_{};  // the scroll-view window now in force, if clipping_
    bool clipping_ = false;

    // Render textures by node, held so their address cannot be reused while
    // we keep their pixels; dropped when a frame no longer draws them.
    struct CanvasEntry {
        eng::RefPtr<eng::RenderTexture> node;
        std::unique_ptr<Canvas> canvas;
        bool drawn = false;
    };
    std::unordered_map<const eng::RenderTexture*, CanvasEntry> canvases_;
};

}  // namespace win
