/*
 * Walks the scene tree once a frame and turns its visible nodes into quads for SDL. draw clears
 * the output and computes the design-to-pixels transform, visit recurses with the transform
 * accumulated so far, and drawSelf picks a drawing routine by node type. The routines share one
 * mesh, which they fill and draw with one texture at a time. The clip and designToPixels_ are set
 * up by draw, so the other methods rely on running inside it.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace win {

namespace {

eng::Affine translation(eng::Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }

// The source colour multiplies the destination; the screen keeps its alpha.
SDL_BlendMode multiplyMode() {
    // Colour is source x destination + destination x 0, and alpha is source x 0 + destination x 1.
    // A source of 0.5 over 0.8 leaves 0.4.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(eng::Scene* scene) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Also resets clip_ and clipping_, so the first scroll view is narrowed by its own rectangle
    // alone.
    setClip(false, {});
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    designToPixels_ = designToPixels(eng::Director::instance().designSize(), width, height);

    // Mark and sweep: entries start unmarked, drawRenderTexture marks those it meets, and the rest
    // are erased after the walk. A render texture hidden for one frame therefore loses its canvas
    // and gets a new one when it is next drawn.
    for (auto& [node, entry] : canvases_) entry.drawn = false;
    if (scene) visit(scene, designToPixels_);
    std::erase_if(canvases_, [](const auto& item) { return !item.second.drawn; });
    setClip(false, {});
}

// An invisible node hides its whole subtree. The child list must not change during the walk, as
// iterators into it are held across the recursion.
void SceneRenderer::visit(eng::Node* node, const eng::Affine& parentToPixels) {
    if (!node->isVisible()) return;
    const eng::Affine toPixels = parentToPixels * node->nodeToParentTransform();

    // Saved before clipTo overwrites them, and put back once the subtree is drawn, so siblings are
    // not cut to this view.
    const SDL_Rect outerClip = clip_;
    const bool outerClipping = clipping_;
    const auto* view = node->type() == eng::NodeType::ScrollView
                           ? dynamic_cast<const eng::ScrollView*>(node)
                           : nullptr;
    // Nothing to restore on this path: clipTo leaves the clip untouched when it returns false.
    if (view && !clipTo(view->clipRect())) return;  // nothing of it shows

    const auto& children = node->children();
    // Finds the split between children behind and in front of the node, which relies on the list
    // being sorted by z-order. With orders -2, -1, 0, 3 the first two are drawn, then the node
    // itself, then the other two.
    auto above = std::find_if(children.begin(), children.end(),
                              [](const eng::Node* c) { return c->localZOrder() >= 0; });
    for (auto it = children.begin(); it != above; ++it) visit(*it, toPixels);
    drawSelf(node, toPixels);
    for (auto it = above; it != children.end(); ++it) visit(*it, toPixels);

    if (view) setClip(outerClipping, outerClip);
}

// The type tag picks the case and the cast confirms it; a node whose class does not match its tag
// draws nothing. With no default case, a compiler can warn when a new node type is not handled.
void SceneRenderer::drawSelf(eng::Node* node, const eng::Affine& toPixels) {
    switch (node->type()) {
        case eng::NodeType::Sprite:
            if (auto* s = dynamic_cast<const eng::Sprite*>(node)) drawSprite(*s, toPixels);
            break;
        case eng::NodeType::Button:
            if (auto* b = dynamic_cast<const eng::Button*>(node)) drawButton(*b, toPixels);
            break;
        case eng::NodeType::Particle:
            if (auto* e = dynamic_cast<const eng::ParticleEmitter*>(node)) drawParticles(*e, toPixels);
            break;
        case eng::NodeType::Skeleton:
            if (auto* k = dynamic_cast<const eng::SkeletonNode*>(node)) drawSkeleton(*k, toPixels);
            break;
        case eng::NodeType::RenderTexture:
            if (auto* r = dynamic_cast<eng::RenderTexture*>(node)) drawRenderTexture(*r, toPixels);
            break;
        case eng::NodeType::ScrollView:
            if (auto* v = dynamic_cast<const eng::ScrollView*>(node)) drawBackground(*v, toPixels);
            break;
        case eng::NodeType::Scene:
        case eng::NodeType::Layer:
        case eng::NodeType::Node:
            break;
    }
}

void SceneRenderer::drawPicture(const Picture& picture, const eng::Rect& part, eng::Size size,
                                const eng::Affine& toPixels, SDL_Color color, bool flipX,
                                SDL_BlendMode blend) {
    if (!picture.texture || size.width <= 0 || size.height <= 0) return;
    // Renderers without custom blending (the software one) multiply with MOD.
    if (SDL_SetTextureBlendMode(picture.texture, blend) != 0) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_MOD);
    }
    mesh_.addQuad(toPixels, size, uvOf(part, picture, flipX), color);
    mesh_.draw(renderer_, picture.texture);
}

void SceneRenderer::drawSprite(const eng::Sprite& sprite, const eng::Affine& toPixels) {
    // A sprite without a picture never reaches the cache.
    if (sprite.pictureFile().empty()) return;
    const SDL_BlendMode blend =
        sprite.blend() == eng::Blend::Multiply ? multiplyMode() : SDL_BLENDMODE_BLEND;
    // Like the stamps of a render texture, the picture fills the content size.
    drawPicture(pictures_.get(sprite.pictureFile()), sprite.textureRect(), sprite.contentSize(),
                toPixels, colorOf(sprite.color(), sprite.opacity()), sprite.isFlippedX(), blend);
}

void SceneRenderer::drawButton(const eng::Button& button, const eng::Affine& toPixels) {
    const std::string& file = button.shownFile();
    if (file.empty()) return;
    const Picture& picture = pictures_.get(file);
    // A pressed picture of another size stays centred on the button.
    const eng::Size box = button.contentSize();
    // Negative when the picture is larger: a 120 wide picture on a 100 wide button starts at -10
    // and sticks out by 10 on both sides.
    const eng::Vec2 offset{(box.width - picture.width) / 2, (box.height - picture.height) / 2};
    const eng::Size natural{float(picture.width), float(picture.height)};
    // The offset is applied in the button's own space, before toPixels, so it scales and turns
    // with the button.
    drawPicture(picture, {0, 0, natural.width, natural.height}, natural,
                toPixels * translation(offset), colorOf(button.color(), button.opacity()), false,
                SDL_BLENDMODE_BLEND);
}

void SceneRenderer::drawParticles(const eng::ParticleEmitter& emitter,
                                  const eng::Affine& toPixels) {
    const auto& config = emitter.config();
    if (emitter.particles().empty() || config.texture.empty()) return;
    const Picture& picture = pictures_.get(config.texture);
    if (!picture.texture) return;
    // Free particles are kept in design space; their size and turn still
    // follow the emitter's scale and rotation, as in its own space.
    const bool inWorld = emitter.positionType() == eng::ParticleEmitter::PositionType::Free;
    // The translation is left out because each particle's position already includes it through
    // `at`.
    const eng::Affine shape{toPixels.a, toPixels.b, toPixels.c, toPixels.d, 0, 0};
    for (const auto& p : emitter.particles()) {
        // Free positions skip the emitter's transform, so moving the emitter does not drag along
        // particles already released.
        const eng::Vec2 at = inWorld ? designToPixels_.apply(p.pos) : toPixels.apply(p.pos);
        // Applied from right to left: centre the quad on the origin, turn it, give it the
        // emitter's scale and rotation, then move it into place. A particle of size 20 first has
        // its corner at (-10, -10).
        const eng::Affine quad = translation(at) * shape * rotationDegrees(p.rotation) *
                                 translation({-p.size / 2, -p.size / 2});
        mesh_.addQuad(quad, {p.size, p.size}, {}, colorOf(p.color));
    }
    SDL_SetTextureBlendMode(picture.texture,
                            config.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // One texture serves all the particles, so the whole emitter goes out in one draw.
    mesh_.draw(renderer_, picture.texture);
}

void SceneRenderer::drawSkeleton(const eng::SkeletonNode& skeleton, const eng::Affine& toPixels) {
    const SDL_Color color = colorOf(skeleton.color(), skeleton.opacity());
    // Parts are drawn in pose order, later ones over earlier ones, each separately since their
    // pictures may differ. A part without a region or a texture is skipped and the rest still
    // show.
    for (const auto& part : skeleton.pose()) {
        if (!part.region) continue;
        const Picture& picture = pictures_.get(part.region->picture);
        if (!picture.texture) continue;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        mesh_.addQuad(toPixels * part.transform, part.size, uvOf(part.region->rect, picture), color);
        mesh_.draw(renderer_, picture.texture);
    }
}

void SceneRenderer::drawRenderTexture(eng::RenderTexture& texture, const eng::Affine& toPixels) {
    const int width = texture.pixelWidth(), height = texture.pixelHeight();
    if (width <= 0 || height <= 0) return;
    // Creates an empty entry the first time a node is met; the missing canvas below marks it as
    // new. The canvas keeps the size it is created with.
    auto& entry = canvases_[&texture];
    if (!entry.canvas) {
        entry.node = eng::RefPtr<eng::RenderTexture>(&texture);
        entry.canvas = std::make_unique<Canvas>(renderer_, width, height);
    }
    // Marked before the update, so an entry whose update yields no texture still survives the
    // sweep.
    entry.drawn = true;
    SDL_Texture* shown = entry.canvas->update(texture);
    if (!shown) return;
    mesh_.addQuad(toPixels, {float(width), float(height)}, {},
                  colorOf(texture.color(), texture.opacity()));
    mesh_.draw(renderer_, shown);
}

void SceneRenderer::drawBackground(const eng::ScrollView& view, const eng::Affine& toPixels) {
    if (!view.hasBackground()) return;
    mesh_.addQuad(toPixels, view.contentSize(), {}, colorOf(view.backgroundColor(), view.opacity()));
    // Without a texture, the blend mode comes from the renderer, so it is set there.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    mesh_.draw(renderer_, nullptr);
}

bool SceneRenderer::clipTo(const eng::Rect& design) {
    const eng::Rect box = designToPixels_.applyRect(design);
    // Rounds the edges and derives the size from them, so rectangles that share an edge meet
    // without a gap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the
    // width of 10.2 would give 10.
    SDL_Rect wanted{static_cast<int>(std::lround(box.minX())),
                    static_cast<int>(std::lround(box.minY())), 0, 0};
    wanted.w = static_cast<int>(std::lround(box.maxX())) - wanted.x;
    wanted.h = static_cast<int>(std::lround(box.maxY())) - wanted.y;
    SDL_Rect narrowed = wanted;
    // Intersecting with the clip in force keeps a nested scroll view inside its outer one. With no
    // clip in force, the wanted rectangle is used as it is.
    if (clipping_ && !SDL_IntersectRect(&clip_, &wanted, &narrowed)) return false;
    if (narrowed.w <= 0 || narrowed.h <= 0) return false;
    setClip(true, narrowed);
    return true;
}

// Changes the members and the renderer together; clipTo and visit rely on the two agreeing.
void SceneRenderer::setClip(bool on, const SDL_Rect& rect) {
    clipping_ = on;
    clip_ = rect;
    SDL_RenderSetClipRect(renderer_, on ? &clip_ : nullptr);
}

}  // namespace win
