#pragma once
// Fruit characters: the sprite tree getFruit builds for a fruit id, and the
// animations that act on it. A body "Fruit_<id>_1.png" carries three faces
// at its centre: the rest face (tag 1), the reaction face (tag 2) and the
// closed eyes (tag 3) that blink on their own.
//
// The numbered jumps are guarded: on a node that runs any action (a jump in
// progress, or IdleAnimation's endless breathing) they do nothing at all.
// Every animation ends where it began, with the rest face showing.
//
// A JumpStyle sizes the numbered jumps for a bigger picture character (a
// dancer hops higher and swells more); without one they are the fruits' own.
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace fruit {
// Child tags of the faces.
constexpr int kRestFace = 1;
constexpr int kReactionFace = 2;
constexpr int kClosedEyes = 3;
}  // namespace fruit

struct JumpStyle {
    float hopHeight = 20;      // JumpAnimation1's hop
    float swell = 0.1f;        // JumpAnimation1's growth in both scales
    float riseHopHeight = 25;  // JumpAnimation4's first hop
    bool faces = true;         // the reaction face shows during the jump
};

// Builds fruit `id`, adds it to `parent` at (0, 0), z 0, and starts blinking.
eng::Sprite* getFruit(int id, eng::Node* parent);

// Builds fruit `id` the same way, scaled, at `at` on `parent` at z, and
// hidden until a round shows it (riders, boxed and waiting fruits).
eng::Sprite* getHiddenFruit(int id, eng::Node* parent, eng::Vec2 at, float scale, int z);

// A fruit that is a child's only instruction (the kind in a thinking bubble,
// a car's kind sign) is drawn at least this wide, whatever its place's scale:
// the width of what its body picture draws, not of its canvas.
inline constexpr float kLeastInstructionWidth = 38;
// Builds such a fruit the way getHiddenFruit does, at `scale` or larger where
// that would draw it narrower than kLeastInstructionWidth, with the middle of
// what it draws (not of its canvas) on `at`.
eng::Sprite* getInstructionFruit(int id, eng::Node* parent, eng::Vec2 at, float scale, int z);
// Puts `fruit` (at its present scale and anchor) so that the middle of what
// its body draws lies on `at` in its parent's space.
void centreDrawnFruitOn(eng::Sprite* fruit, eng::Vec2 at);

// Endless breathing (any node); it keeps the guarded jumps away.
void IdleAnimation(eng::Node* node);
// JumpAnimation3 or JumpAnimation2, by a random bit.
void JumpAnimation(eng::Node* node);
// Two cases in five: JumpAnimation1 or JumpAnimation4; otherwise nothing.
void IdlejumpAnimation(eng::Node* node);
void JumpAnimation1(eng::Node* node);  // small hop with swell and wobble
void JumpAnimation2(eng::Node* node);  // three high hops
void JumpAnimation3(eng::Node* node);  // zig-zag hops with rocking
void JumpAnimation4(eng::Node* node);  // hop, rise, shiver, sink
// The same four, sized by `style`.
void JumpAnimation1(eng::Node* node, const JumpStyle& style);
void JumpAnimation2(eng::Node* node, const JumpStyle& style);
void JumpAnimation3(eng::Node* node, const JumpStyle& style);
void JumpAnimation4(eng::Node* node, const JumpStyle& style);
// Spin-jump about the centre for a wrong answer (not guarded).
void JumpAnimationWrongTap(eng::Node* node);

// Hops now and then, at a pace of its own: `timer` runs for ever
// IdlejumpAnimation on each of `bodies`, then a pause of minPace + spread x r /
// (2^32 - 1) s, with r one 32-bit draw made now. Hidden bodies hop too, so each
// keeps its pace whenever it shows.
void startIdleJumps(eng::Node* timer, std::vector<eng::Node*> bodies, float minPace,
                    float spread);
// The same pace for an activity's own hop (other jumps, or bodies it leaves out).
void startIdleJumps(eng::Node* timer, float minPace, float spread, std::function<void()> hop);
// Stops a hop or wobble where it is and stands the fruit straight at `scale`
// with its rest face: for a fruit the finger takes or that is put elsewhere.
void standStill(eng::Node* body, float scale);

// The faces by hand (no effect on a node without them).
void showReactionFace(eng::Node* node);
void showRestFace(eng::Node* node);
