/*
 * Walks a scene tree and sends its nodes to a DrawTarget as quads, back to front. draw() works out
 * the viewport and the clip, visit() carries each node's transform down to target pixels, and
 * drawSelf() picks the drawing method by node type. The clip is state shared by the whole walk: a
 * scroll view narrows it for its subtree and then puts the outer one back. Canvases of render
 * textures outlive the frame, as long as each frame draws them again.
 */
#include "backends/draw/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "backends/draw/Viewport.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace win {

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(eng::Scene* scene) {
    const PixelPoint size = target_.size();
    target_.clear();
    // SurfaceTarget's clear() drops its clip, so the flag has to start the frame unset as well.
    clipping_ = false;
    const Viewport view = Viewport::fit(layout_, eng::Director::instance().designSize(), size.x, size.y);
    designToPixels_ = view.designToPixels();
    // Beside the play area only the scene's backgrounds show: what waits
    // off-screen to come in stays unseen, as on a screen of the layout's shape.
    margins_ = view.play.w < size.x || view.play.h < size.y;
    play_ = view.play;
    if (margins_) setClip(true, play_);

    // Each canvas is unmarked before the walk, drawRenderTexture() marks those it reaches, and the
    // erase at the end removes the rest. A null scene marks none, so it drops them all.
    for (auto& [node, entry] : canvases_) entry.drawn = false;
    if (scene) visit(scene, designToPixels_);
    setClip(false, {});
    target_.finish();  // may read the canvases: drop the unused ones only now
    std::erase_if(canvases_, [](const auto& item) { return !item.second.drawn; });
}

// A hidden node returns before its children are visited, so its whole subtree stays undrawn, and
// render textures in it lose their canvases at the end of the frame.
void SceneRenderer::visit(eng::Node* node, const eng::Affine& parentToPixels) {
    if (!node->isVisible()) return;
    const eng::Affine toPixels = parentToPixels * node->nodeToParentTransform();

    const PixelRect outerClip = clip_;
    const bool outerClipping = clipping_;
    const auto* view = node->type() == eng::NodeType::ScrollView
                           ? dynamic_cast<const eng::ScrollView*>(node)
                           : nullptr;
    // clipTo() leaves the clip untouched when it returns false, so this early return has nothing
    // to restore.
    if (view && !clipTo(view->clipRect())) return;  // nothing of it shows

    const auto& children = node->children();
    // The split relies on children being sorted by z order: those below zero come first and are
    // drawn before the node, so they lie beneath it, and the rest are drawn over it.
    auto above = std::find_if(children.begin(), children.end(),
                              [](const eng::Node* c) { return c->localZOrder() >= 0; });
    for (auto it = children.begin(); it != above; ++it) visit(*it, toPixels);
    drawSelf(node, toPixels);
    for (auto it = above; it != children.end(); ++it) visit(*it, toPixels);

    // Putting back the saved clip, rather than switching clipping off, keeps an enclosing scroll
    // view or the play area in force for the siblings that follow.
    if (view) setClip(outerClipping, outerClip);
}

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

void SceneRenderer::drawOne(const Picture& picture, Ink ink, const Quad& quad) {
    // Nothing of a transparent picture shows, but a multiplying one still multiplies.
    if (picture.missing() || (quad.color.a == 0 && ink != Ink::Multiply)) return;
    // Assigning one element reuses the vector's storage, so single quads cost no allocation once
    // it has grown.
    quads_.assign(1, quad);
    target_.draw(&picture, ink, quads_);
}

void SceneRenderer::drawSprite(const eng::Sprite& sprite, const eng::Affine& toPixels) {
    if (sprite.pictureFile().empty()) return;
    const Picture& picture = target_.picture(sprite.pictureFile());
    // A background reaches into the margins as far as it is painted.
    const bool bleeds = margins_ && clip_.x == play_.x && clip_.y == play_.y && clip_.w == play_.w &&
                        clip_.h == play_.h && coversPlayArea(toPixels, sprite.contentSize());
    // The clip must be exactly the play area, so a sprite inside a narrower scroll view stays cut
    // to it. Only the target's clip is lifted; clip_ keeps its value and is handed back after the
    // draw.
    if (bleeds) target_.clip(nullptr);
    // Like the stamps of a render texture, the picture fills the content size.
    drawOne(picture, sprite.blend() == eng::Blend::Multiply ? Ink::Multiply : Ink::Normal,
            {toPixels, sprite.contentSize(), uvOf(sprite.textureRect(), picture, sprite.isFlippedX()),
             colorOf(sprite.color(), sprite.opacity())});
    if (bleeds) target_.clip(&clip_);
}

// Compares the bounding box of the transformed size with the play area. For a play area from x 100
// to 900, a box from 101 to 899 still counts as covering it across.
bool SceneRenderer::coversPlayArea(const eng::Affine& toPixels, eng::Size size) const {
    const eng::Rect box = toPixels.applyRect({0, 0, size.width, size.height});
    constexpr float kSlack = 1;  // a pixel's rounding
    return box.minX() <= play_.x + kSlack && box.minY() <= play_.y + kSlack &&
           box.maxX() >= play_.x + play_.w - kSlack && box.maxY() >= play_.y + play_.h - kSlack;
}

void SceneRenderer::drawButton(const eng::Button& button, const eng::Affine& toPixels) {
    const std::string& file = button.shownFile();
    if (file.empty()) return;
    const Picture& picture = target_.picture(file);
    // A pressed picture of another size stays centred on the button.
    const eng::Size box = button.contentSize();
    const eng::Size natural{float(picture.width), float(picture.height)};
    // The picture is drawn at its own size, not stretched to the button. On a button of 100 x 50,
    // a picture of 80 x 40 is moved by (10, 5) and one of 120 x 60 by (-10, -5).
    const eng::Vec2 offset{(box.width - natural.width) / 2, (box.height - natural.height) / 2};
    drawOne(picture, Ink::Normal,
            {toPixels * translation(offset), natural, {}, colorOf(button.color(), button.opacity())});
}

void SceneRenderer::drawParticles(const eng::ParticleEmitter& emitter, const eng::Affine& toPixels) {
    const auto& config = emitter.config();
    if (emitter.particles().empty() || config.texture.empty()) return;
    const Picture& picture = target_.picture(config.texture);
    if (picture.missing()) return;
    // Free particles are kept in design space; their size and turn still
    // follow the emitter's scale and rotation, as in its own space.
    const bool inWorld = emitter.positionType() == eng::ParticleEmitter::PositionType::Free;
    // The emitter's transform without its translation: each particle's place comes from its own
    // position below, and keeping the translation here would add it twice.
    const eng::Affine shape{toPixels.a, toPixels.b, toPixels.c, toPixels.d, 0, 0};
    quads_.clear();
    for (const auto& p : emitter.particles()) {
        const Color8 color = colorOf(p.color);
        // Written as a negated comparison so that a size that is not a number is skipped too.
        if (color.a == 0 || !(p.size > 0)) continue;  // adds or blends nothing
        const eng::Vec2 at = inWorld ? designToPixels_.apply(p.pos) : toPixels.apply(p.pos);
        // Read from right to left: the square is centred on the origin, turned by the particle's
        // rotation, given the emitter's scale and turn, then moved into place. A size of 10 starts
        // at (-5, -5).
        quads_.push_back({translation(at) * shape * rotationDegrees(p.rotation) *
                              translation({-p.size / 2, -p.size / 2}),
                          {p.size, p.size}, {}, color});
    }
    // The particles share one picture and one ink, so they go out in a single call.
    target_.draw(&picture, config.additive ? Ink::Additive : Ink::Normal, quads_);
}

void SceneRenderer::drawSkeleton(const eng::SkeletonNode& skeleton, const eng::Affine& toPixels) {
    const Color8 color = colorOf(skeleton.color(), skeleton.opacity());
    for (const auto& part : skeleton.pose()) {
        // A pose may hold parts without a region; they have no picture to draw.
        if (!part.region) continue;
        const Picture& picture = target_.picture(part.region->picture);
        drawOne(picture, Ink::Normal,
                {toPixels * part.transform, part.size, uvOf(part.region->rect, picture), color});
    }
}

void SceneRenderer::drawRenderTexture(eng::RenderTexture& texture, const eng::Affine& toPixels) {
    const int width = texture.pixelWidth(), height = texture.pixelHeight();
    if (width <= 0 || height <= 0) return;
    auto& entry = canvases_[&texture];
    if (!entry.canvas) {
        entry.node = eng::RefPtr<eng::RenderTexture>(&texture);
        entry.canvas = std::make_unique<Canvas>(width, height);
    }
    // Marked before the ok() test, so an entry whose canvas could not be made is kept, and the
    // attempt is not repeated every frame.
    entry.drawn = true;
    if (!entry.canvas->ok()) return;
    entry.canvas->update(texture, canvasPictures_);  // kept up to date even while unseen
    if (texture.opacity() == 0) return;
    target_.drawCanvas(*entry.canvas,
                       {toPixels, {float(width), float(height)}, {}, colorOf(texture.color(), texture.opacity())});
}

void SceneRenderer::drawBackground(const eng::ScrollView& view, const eng::Affine& toPixels) {
    if (!view.hasBackground() || view.opacity() == 0) return;
    quads_.assign(1, {toPixels, view.contentSize(), {}, colorOf(view.backgroundColor(), view.opacity())});
    // Without a picture the quad is filled with its plain colour.
    target_.draw(nullptr, Ink::Normal, quads_);
}

// The rectangle is already in design space, so it goes through designToPixels_ and not through the
// node's own transform.
bool SceneRenderer::clipTo(const eng::Rect& design) {
    const eng::Rect box = designToPixels_.applyRect(design);
    PixelRect wanted{static_cast<int>(std::lround(box.minX())),
                    static_cast<int>(std::lround(box.minY())), 0, 0};
    // The edges are rounded first and the size taken from them, so rectangles that share an edge
    // also meet in pixels. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding
    // the width of 10.2 would give 10.
    wanted.w = static_cast<int>(std::lround(box.maxX())) - wanted.x;
    wanted.h = static_cast<int>(std::lround(box.maxY())) - wanted.y;
    PixelRect narrowed = wanted;
    if (clipping_ && !intersect(clip_, wanted, narrowed)) return false;
    if (narrowed.w <= 0 || narrowed.h <= 0) return false;
    setClip(true, narrowed);
    return true;
}

void SceneRenderer::setClip(bool on, const PixelRect& rect) {
    clipping_ = on;
    clip_ = rect;
    // The target is given the member's address, which stays valid after this call, unlike the
    // caller's rectangle.
    target_.clip(on ? &clip_ : nullptr);
}

}  // namespace win
