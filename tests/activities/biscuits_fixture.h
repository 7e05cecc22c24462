#pragma once
// The biscuit activity opened on a fresh headless launch, with helpers to
// roll, cut, ice and hand out by touch and to bring the kitchen to any step.
#include <functional>
#include <string>
#include <vector>

#include "activities/W4_ShapesAndColorView.h"
#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace biscuitstest {

using gametest::Launch;

inline constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

// The table values the tests hold the activity to.
inline constexpr eng::Vec2 kDough{469.78f, 424.96f};
inline constexpr eng::Vec2 kPinHome{482.25f, 76.8f};
inline constexpr eng::Vec2 kCutterHomes[3] = {{285.55f, 76.8f}, {472.74f, 76.8f}, {660.73f, 76.8f}};
inline constexpr eng::Vec2 kOutlines[6] = {{283.63f, 553.98f}, {285.55f, 288.77f}, {438.12f, 425.98f},
                                           {555.18f, 583.68f}, {648.25f, 416.77f}, {562.85f, 256}};
inline constexpr eng::Vec2 kPlaces[6] = {{207.83f, 633.86f}, {212.63f, 471.04f}, {334.49f, 550.91f},
                                         {455.39f, 628.74f}, {531.19f, 529.41f}, {425.64f, 444.42f}};
inline constexpr eng::Vec2 kConeHomes[3] = {{823.84f, 624.64f}, {823.84f, 514.35f}, {823.84f, 388.64f}};
inline constexpr eng::Vec2 kRests[3] = {{192, -50}, {492, -50}, {792, -50}};
inline constexpr eng::Vec2 kMouths[3] = {{190.56f, 149.5f}, {473.62f, 147.46f}, {793.14f, 171.01f}};
// Biscuits 1..6 are for children 2, 3, 1, 2, 3, 2 (indexes 1, 2, 0, 1, 2, 1).
inline constexpr int kBiscuitChild[6] = {1, 2, 0, 1, 2, 1};
inline constexpr const char* kShapeVoices[4] = {"Star.mp3", "Heart.mp3", "Bear.mp3", "Round.mp3"};
inline constexpr const char* kColourVoices[3] = {"Red.mp3", "Blue.mp3", "purple.mp3"};
inline constexpr float kTip = 115;  // the icing comes out this far left of the finger

inline std::string iced(int shape, int colour) {
    return "W4_SACShapeColor" + std::to_string(shape) + "_" + std::to_string(colour) + ".png";
}

class BiscuitsFixture : public gametest::ActivityFixture<W4_ShapesAndColorView> {
protected:
    // From the sixth cut: 2 s in the oven; then the cones are in and input
    // is back a second later, and the children come up 0.3 s apart.
    static constexpr double kBake = 2;
    static constexpr double kConesIn = 1;
    static constexpr double kChildrenIn = 1 + 0.3 * 2 + 0.3;


    // Points are in the layer's space; the screen may squeeze the layer.
    void touchDown(eng::Vec2 p) { touchAt(eng::TouchPhase::Began, p); }
    void touchMove(eng::Vec2 p) { touchAt(eng::TouchPhase::Moved, p); }
    void touchUp(eng::Vec2 p) { touchAt(eng::TouchPhase::Ended, p); }
    void touchAt(eng::TouchPhase phase, eng::Vec2 p) {
        const eng::Vec2 s = onScreen(p);
        runtime().touch(phase, s.x, s.y);
    }
    // Touch at `from`, slide to `to` over a few frames, lift there.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        touchDown(from);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            touchMove(from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchUp(to);
    }

    // --- the round's own values ----------------------------------------------
    int shapeOfBiscuit(int i) const { return view_->shapeId(kBiscuitChild[i - 1]); }
    int colourOfBiscuit(int i) const { return view_->colourId(kBiscuitChild[i - 1]); }
    // The cutter showing that shape, 1..3; 0 for the one shape left out.
    int cutterOf(int shape) const {
        for (int k = 1; k <= 3; ++k)
            if (view_->shapeId(k - 1) == shape) return k;
        return 0;
    }
    // A cutter of another shape than biscuit i's.
    int wrongCutterFor(int i) const { return cutterOf(shapeOfBiscuit(i)) % 3 + 1; }
    eng::Vec2 mouthOfColour(int c) const { return kMouths[view_->colourOwner(c)]; }

    // --- bringing the kitchen on -----------------------------------------------
    // Holds the pin and rubs it `moves` times over the dough, still held.
    void rub(int moves) {
        for (int k = 0; k < moves; ++k) touchMove(kDough + eng::Vec2{k % 2 ? 60.0f : -60.0f, 0});
    }
    void rollFlat() {
        touchDown(kPinHome);
        rub(75);
        touchUp(kDough);
        step(kFrame);
    }
    void cut(int i, int cutter) {
        drag(kCutterHomes[cutter - 1], kOutlines[i - 1]);
        step(0.51 + kFrame);
    }
    void cutAll() {
        for (int i = 1; i <= 6; ++i) cut(i, cutterOf(shapeOfBiscuit(i)));
    }
    // Rolled, cut, baked: the cones are in, the children on their way.
    void toColouring() {
        rollFlat();
        cutAll();
        step(kBake + kConesIn + kFrame);
    }
    void ice(int i, int cone) {
        drag(kConeHomes[cone - 1], kPlaces[i - 1] + eng::Vec2{kTip, 0});
        step(0.51 + kFrame);
    }
    void iceAll() {
        for (int i = 1; i <= 6; ++i) ice(i, colourOfBiscuit(i));
    }
    // A fresh kitchen with the children in and biscuit i iced, nothing heard yet.
    void openWithIced(int i) {
        open();
        toColouring();
        step(kChildrenIn);
        ice(i, colourOfBiscuit(i));
        clearEvents();
    }
    void handOut(int i, eng::Vec2 to) { drag(kPlaces[i - 1], to); }
    void feed(int i) {
        handOut(i, mouthOfColour(colourOfBiscuit(i)));
        step(1 + kFrame);
    }

    std::vector<std::string> sfxFiles() {
        std::vector<std::string> files;
        for (const auto& e : eventsOfType("sfx")) files.push_back(e["file"]);
        return files;
    }

};

}  // namespace biscuitstest
