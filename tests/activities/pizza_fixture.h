#pragma once
// The pizza activity opened on a fresh headless launch, with helpers to drag
// its tools and halves by touch and to bring the pizza to any step.
#include <functional>
#include <string>

#include "activities/W4_AnglesPartView.h"
#include "app/Helpers.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace pizzatest {

using gametest::Launch;

inline constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

// The table values the tests hold the activity to.
inline constexpr eng::Vec2 kPizza{537, 384};
inline constexpr eng::Vec2 kCutStart{724, 629}, kCutEnd{310, 166};
inline constexpr eng::Vec2 kMouths[2] = {{201, 144}, {800, 144}};
inline constexpr eng::Vec2 kHalfHomes[2] = {{484, 463}, {584, 323}};
inline constexpr eng::Vec2 kGrabSpots[2] = {{445, 537}, {660, 266}};
inline constexpr int kToolCounts[5] = {2, 4, 4, 3, 3};

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class PizzaFixture : public gametest::ActivityFixture<W4_AnglesPartView> {
protected:
    // Tools of a step are all home 0.3 s apart after 0.4 s slides.
    static double toolsIn(int step) { return 0.3 * (kToolCounts[step - 1] - 1) + 0.4; }
    // From the last topping to the baked pizza: the panel leaves (0.5 s),
    // a pause (0.7 s), five seconds in the oven.
    static constexpr double kBake = 0.5 + 0.7 + 5;
    static constexpr double kSauceSpread = 0.7;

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
    void dragTool(int step, int k, eng::Vec2 to) { drag(view_->tool(step, k)->position(), to); }
    void dragToolHome(int step, int k) { dragTool(step, k, view_->placed(step, k)->position()); }

    // --- bringing the pizza on ---------------------------------------------------
    void waitForTools() { step(toolsIn(view_->currentStep()) + kFrame); }
    void pourSauce(int bottle) {
        waitForTools();
        dragTool(1, bottle, kPizza);
        step(kSauceSpread + kFrame);
    }
    void topGroup(int step) {
        waitForTools();
        for (int k = 1; k <= kToolCounts[step - 1]; ++k) dragToolHome(step, k);
    }
    void toBaking(int bottle = 1) {
        pourSauce(bottle);
        for (int s = 2; s <= 5; ++s) topGroup(s);
    }
    void toCutting(int bottle = 1) {
        toBaking(bottle);
        step(kBake + kFrame);
    }
    void cutPizza() { drag(kCutStart, kCutEnd); }
    // The children have come in and input is back.
    void toFeeding(int bottle = 1) {
        toCutting(bottle);
        cutPizza();
        step(0.5 + kFrame);
    }
    void feed(int half, int child) { drag(kGrabSpots[half - 1], kMouths[child - 1]); }

    // Frame-by-frame watch: the first time since now `seen` holds, or -1.
    double firstTimeWhen(const std::function<bool()>& seen, double within) {
        const double start = now();
        while (now() - start < within) {
            if (seen()) return now() - start;
            step(kFrame);
        }
        return -1;
    }

    std::vector<std::string> sfxFiles() {
        std::vector<std::string> files;
        for (const auto& e : eventsOfType("sfx")) files.push_back(e["file"]);
        return files;
    }

};

}  // namespace pizzatest
