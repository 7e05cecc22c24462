/*
 * Builds fruit sprites from a body with stacked faces, and runs the actions that make them blink,
 * breathe, hop and spin. The faces are children found by tag, so the jumps also work on nodes that
 * have none. The numbered jumps return early on a busy node, which keeps them from taking a
 * position or scale in mid-move as the one to come back to. Idle hops are driven by a repeating
 * action on a timer node, which calls those same jumps or a hop the caller supplies.
 */
#include "kit/FruitCharacter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Pictures.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

namespace {

using namespace eng::act;

std::string fruitPicture(int id, int part) {
    return "Fruit_" + std::to_string(id) + "_" + std::to_string(part) + ".png";
}

// Sums formed in double and stored in single precision, as the breathing needs.
float plus(float value, double amount) {
    return static_cast<float>(static_cast<double>(value) + amount);
}

// Wraps the face switch in an action, so that it can take its turn inside a sequence.
eng::Action* showFace(eng::Node* node, bool reaction) {
    return call([node, reaction] { reaction ? showReactionFace(node) : showRestFace(node); });
}

void startBlinking(eng::Node* eyes) {
    // A 32-bit draw converted to single precision, the arithmetic in double.
    const auto r = static_cast<double>(static_cast<float>(eng::deviceRandom()));
    // The pause lies between 2.5 and about 4 s; a draw in the middle of the range gives about 3.25
    // s. It is drawn once, so these eyes keep the same pace from then on.
    const auto pause = static_cast<float>(2.5 + 1.5 * r / 4294967295.0);
    // The wait comes first and hide() last, so the cycle relies on getFruit having hidden the
    // closed eyes beforehand.
    eyes->runAction(repeatForever(sequence({delay(pause), show(), delay(0.1f), hide()})));
}

struct Hop {
    eng::Vec2 by;
    float degrees;
};
// JumpAnimation3: each step moves and rocks over 0.15 s; the six sum to nothing.
constexpr std::array<Hop, 6> kZigZag{{
    {{-20, 100}, -10}, {{20, -100}, 10}, {{20, 100}, 10},
    {{-20, -100}, -10}, {{-20, 100}, -10}, {{20, -100}, 10},
}};
constexpr float kZigZagStep = 0.15f;

// JumpAnimation4's shiver: six turns of 0.05 s that sum to nothing.
constexpr std::array<float, 6> kShiver{-10, 10, 10, -10, -10, 10};
constexpr float kShiverStep = 0.05f;
// JumpAnimation4 climbs this far before the shiver and sinks by the same amount after it.
constexpr float kRise = 75;

}  // namespace

// The closed eyes are left alone by both face switches, so blinking goes on whichever face shows.
void showReactionFace(eng::Node* node) {
    if (auto* face = node->childByTag(fruit::kReactionFace)) face->setVisible(true);
    if (auto* face = node->childByTag(fruit::kRestFace)) face->setVisible(false);
}

void showRestFace(eng::Node* node) {
    if (auto* face = node->childByTag(fruit::kRestFace)) face->setVisible(true);
    if (auto* face = node->childByTag(fruit::kReactionFace)) face->setVisible(false);
}

eng::Sprite* getFruit(int id, eng::Node* parent) {
    eng::Sprite* body = createSprite(parent, fruitPicture(id, 1), {0, 0}, 1.0f, 0);
    const eng::Size size = body->contentSize();
    const eng::Vec2 centre{size.width / 2, size.height / 2};
    constexpr std::array<int, 3> kFaceTags{fruit::kRestFace, fruit::kReactionFace,
                                           fruit::kClosedEyes};
    for (int tag : kFaceTags) {
        // Part 1 is the body, so a face's picture number is its tag plus one: the rest face, tag
        // 1, loads part 2 and the closed eyes, tag 3, load part 4.
        eng::Sprite* face = createSprite(body, fruitPicture(id, tag + 1), centre, 1.0f, 0);
        face->setTag(tag);
        face->setVisible(tag == fruit::kRestFace);
    }
    startBlinking(body->childByTag(fruit::kClosedEyes));
    return body;
}

eng::Sprite* getInstructionFruit(int id, eng::Node* parent, eng::Vec2 at, float scale, int z) {
    eng::Sprite* body = getHiddenFruit(id, parent, at, scale, z);
    const auto drawn = eng::Pictures::instance().drawnBox(body->file());
    // The drawn width is taken at scale 1. A picture that draws 95 wide needs at least 38 / 95 =
    // 0.4, so a requested 0.3 becomes 0.4 and a requested 0.5 stays. Without a drawn box, or with
    // one of no width, the scale stays as given.
    if (drawn && drawn->size.width > 0) body->setScale(std::max(scale, kLeastInstructionWidth / drawn->size.width));
    // Must come after the scaling, because the offset it corrects grows with the scale.
    centreDrawnFruitOn(body, at);
    return body;
}

void centreDrawnFruitOn(eng::Sprite* fruit, eng::Vec2 at) {
    const eng::Size canvas = fruit->contentSize();
    const auto drawn = eng::Pictures::instance().drawnBox(fruit->file());
    const eng::Vec2 anchor = fruit->anchorPoint();
    // How far the drawn middle lies from the anchor, in unscaled canvas units. On a canvas 200
    // wide with anchor 0.5 and the drawn middle at 120, off.x is 20; at scale 0.5 the fruit is
    // then placed 10 to the left of at.x. Without a drawn box the anchor itself goes on `at`.
    const eng::Vec2 off = drawn ? eng::Vec2{drawn->midX() - anchor.x * canvas.width,
                                            drawn->midY() - anchor.y * canvas.height}
                                : eng::Vec2{};
    fruit->setPosition({at.x - off.x * fruit->scaleX(), at.y - off.y * fruit->scaleY()});
}

eng::Sprite* getHiddenFruit(int id, eng::Node* parent, eng::Vec2 at, float scale, int z) {
    eng::Sprite* body = getFruit(id, parent);
    body->setScale(scale);
    body->setPosition(at);
    body->setLocalZOrder(z);
    body->setVisible(false);
    return body;
}

void IdleAnimation(eng::Node* node) {
    // The starting scale is the base of every breath, and the targets are absolute, so the size
    // does not drift over many rounds. From scale 1, x grows to 1.05, then shrinks back while y
    // grows to 1.05. Each half lasts between 1 and 2 s, drawn once.
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    const auto first = static_cast<float>(1 + eng::deviceRandomOver2Pow32());
    const auto second = static_cast<float>(1 + eng::deviceRandomOver2Pow32());
    node->runAction(repeatForever(sequence({
        scaleTo(first, plus(sx, 0.05), sy),
        scaleTo(second, sx, plus(sy, 0.05)),
    })));
}

void JumpAnimation(eng::Node* node) {
    if (eng::deviceRandom() % 2 == 1) {
        JumpAnimation3(node);
    } else {
        JumpAnimation2(node);
    }
}

void IdlejumpAnimation(eng::Node* node) {
    switch (eng::deviceRandom() % 5) {
        case 0: JumpAnimation1(node); break;
        case 1: JumpAnimation4(node); break;
        default: break;  // stays still three times in five
    }
}

void JumpAnimation1(eng::Node* node) { JumpAnimation1(node, JumpStyle{}); }
void JumpAnimation2(eng::Node* node) { JumpAnimation2(node, JumpStyle{}); }
void JumpAnimation3(eng::Node* node) { JumpAnimation3(node, JumpStyle{}); }
void JumpAnimation4(eng::Node* node) { JumpAnimation4(node, JumpStyle{}); }

void JumpAnimation1(eng::Node* node, const JumpStyle& style) {
    if (node->isBusy()) return;
    // Read after the busy check, so these are resting values; the hop lands on this spot and the
    // second scaleTo gives the scale back.
    const eng::Vec2 at = node->position();
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    // Three tracks run side by side: hop and swell last 0.8 s, the wobble runs from 0.3 to 0.7 s.
    // The wobble's turns are absolute, so it leaves the node at rotation 0 whatever it had before.
    std::vector<eng::Action*> parts{
        jumpTo(0.8f, at, style.hopHeight, 1),
        sequence({scaleTo(0.4f, sx + style.swell, sy + style.swell), scaleTo(0.4f, sx, sy)}),
        sequence({delay(0.3f), rotateTo(0.1f, -10), rotateTo(0.1f, 0), rotateTo(0.1f, 10),
                  rotateTo(0.1f, 0)}),
    };
    if (style.faces)
        parts.push_back(sequence({delay(0.3f), showFace(node, true), delay(0.2f), showFace(node, false)}));
    node->runAction(spawn(parts));
}

void JumpAnimation2(eng::Node* node, const JumpStyle& style) {
    if (node->isBusy()) return;
    // Height and number of hops are fixed here; `style` only decides about the face.
    eng::Action* hops = jumpTo(0.8f, node->position(), 100, 3);
    if (!style.faces) {
        node->runAction(hops);
        return;
    }
    // Switched directly, not by an action, so the face changes at once and holds for 1 s: 0.8 s of
    // hops and the 0.2 s wait.
    showReactionFace(node);
    node->runAction(sequence({hops, delay(0.2f), showFace(node, false)}));
}

void JumpAnimation3(eng::Node* node, const JumpStyle& style) {
    if (node->isBusy()) return;
    if (style.faces) showReactionFace(node);
    std::vector<eng::Action*> moves;
    std::vector<eng::Action*> rocks;
    for (const Hop& hop : kZigZag) {
        moves.push_back(moveBy(kZigZagStep, hop.by));
        rocks.push_back(rotateBy(kZigZagStep, hop.degrees));
    }
    // Added to the moves, whose six steps take 0.9 s, so the rest face returns as the last hop
    // lands.
    if (style.faces) moves.push_back(showFace(node, false));
    node->runAction(spawn({sequence(moves), sequence(rocks)}));
}

void JumpAnimation4(eng::Node* node, const JumpStyle& style) {
    if (node->isBusy()) return;
    std::vector<eng::Action*> shiver;
    for (float degrees : kShiver) shiver.push_back(rotateBy(kShiverStep, degrees));
    std::vector<eng::Action*> steps{jumpTo(0.4f, node->position(), style.riseHopHeight, 1),
                                    moveBy(0.2f, {0, kRise})};
    if (style.faces) steps.push_back(showFace(node, true));
    // Nested as one step, so the six turns, 0.3 s together, start only after the rise is over.
    steps.push_back(sequence(shiver));
    if (style.faces) steps.push_back(showFace(node, false));
    // Both moves are relative, so this one must match the rise exactly or the node would end at
    // another height.
    steps.push_back(moveBy(0.2f, {0, -kRise}));
    node->runAction(sequence(steps));
}

void startIdleJumps(eng::Node* timer, std::vector<eng::Node*> bodies, float minPace,
                    float spread) {
    // The callback owns its copy of the list but holds only pointers to the bodies, so each body
    // must outlive the timer's action.
    startIdleJumps(timer, minPace, spread, [bodies = std::move(bodies)] {
        for (eng::Node* body : bodies) IdlejumpAnimation(body);
    });
}

void startIdleJumps(eng::Node* timer, float minPace, float spread, std::function<void()> hop) {
    const auto pace = static_cast<float>(minPace + spread * eng::deviceRandomOverMax());
    // The hop comes before the wait, so the first one is tried as soon as the timer runs. With
    // minPace 2 and spread 3 the pace is one fixed value between 2 and 5 s.
    timer->runAction(repeatForever(sequence({call(std::move(hop)), delay(pace)})));
}

void standStill(eng::Node* body, float scale) {
    // Stopped first, since a running action would overwrite the rotation and scale set below. The
    // position is not touched: a fruit caught in mid-hop stays at that height until the caller
    // places it, and breathing has to be started again.
    body->stopAllActions();
    body->setRotation(0);
    body->setScale(scale);
    showRestFace(body);
}

void JumpAnimationWrongTap(eng::Node* node) {
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    const eng::Vec2 home = node->position();
    const eng::Vec2 anchor = node->anchorPoint();
    const eng::Rect box = node->boundingBox();
    // Spin about the centre: the anchor moves to the middle of the picture and
    // the position with it, so the picture stays where it is drawn whatever
    // its anchor (half the box up and right from a lower-left anchor, half
    // the box up from a bottom-centre one).
    const eng::Vec2 centred = home + eng::Vec2{(0.5f - anchor.x) * box.size.width,
                                               (0.5f - anchor.y) * box.size.height};
    // A 100 by 80 box moves by (50, 40) from anchor (0, 0), and by (0, 40) from anchor (0.5, 0).
    node->setPosition(centred);
    node->setAnchorPoint({0.5f, 0.5f});
    // The restore follows the whole spawn, so no part of it can move the node
    // after its home is given back.
    node->runAction(sequence({
        spawn({
            jumpTo(0.6f, centred, 50, 1),
            rotateBy(0.6f, 360),
            sequence({scaleTo(0.3f, sx + 0.15f, sy + 0.15f), showFace(node, true),
                      scaleTo(0.3f, sx, sy)}),
        }),
        call([node, anchor, home] {
            showRestFace(node);
            // Anchor and position go back as a pair; restoring one alone would shift the picture.
            node->setAnchorPoint(anchor);
            node->setPosition(home);
        }),
    }));
}
