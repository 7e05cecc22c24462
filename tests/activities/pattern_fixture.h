#pragma once
// The pattern activity opened on a fresh headless launch, with the child's
// moves as helpers: take a shelf fruit and let it go where its anchor (the
// middle of its base) should land, play a round. Points are in the activity
// layer's space and are touched where the layer shows them, so wide screens
// play the same.
#include <array>
#include <string>
#include <vector>

#include "activities/W4_PatternView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"

namespace patterntest {

using gametest::Launch;

constexpr std::array<float, 4> kColumns{130, 380, 630, 880};
constexpr std::array<eng::Vec2, 4> kTargets{{{56, 196}, {193, 196}, {405, 196}, {525, 196}}};
constexpr std::array<eng::Vec2, 4> kSlots{{{180, 100}, {320, 100}, {530, 100}, {650, 100}}};
constexpr eng::Vec2 kRest{481.3f, 178.72f};
// The square round a target that a dropped fruit's box must meet.
inline eng::Rect targetSquare(int i) {
    const eng::Vec2 t = kTargets[static_cast<std::size_t>(i)];
    return {t.x - 30, t.y - 30, 60, 60};
}

constexpr double kDrive = 4.0;       // the trolley, either way
constexpr double kExitWait = 1.0;    // from the right drop to the trolley's start
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

class PatternFixture : public gametest::ActivityFixture<W4_PatternView> {
protected:
    static bool tyreLooping() {
        for (const auto& loop : eng::Audio::instance().playingLoops())
            if (loop.file == kTyre) return true;
        return false;
    }

    // --- the round on screen ---------------------------------------------------
    int kind() const { return view_->currentKind(); }
    // The four shelf indexes shown this round, by column.
    std::vector<int> shownShelf() const {
        std::vector<int> shown;
        for (int k = 0; k < pattern::kShelfFruits; ++k)
            if (view_->shelfFruit(k)->isVisible()) shown.push_back(k);
        return shown;
    }
    // The shown shelf fruits that do not complete the row.
    std::vector<int> wrongShelf() const {
        std::vector<int> wrong;
        for (int k : shownShelf())
            if (k != view_->answer()) wrong.push_back(k);
        return wrong;
    }
    static std::string body(int id) { return "Fruit_" + std::to_string(id) + "_1.png"; }

    // --- touches in layer space ---------------------------------------------
    void touchLayer(eng::TouchPhase phase, eng::Vec2 p) {
        const eng::Vec2 w = view_->convertToWorldSpace(p);
        runtime().touch(phase, w.x, w.y);
    }
    eng::Vec2 grabPoint(int k) const {
        return gametest::GameFixture::centre(view_->shelfFruit(k)->boundingBox());
    }
    // Takes shelf fruit k and holds it with its anchor at `to`.
    void take(int k, eng::Vec2 to) {
        const eng::Vec2 from = grabPoint(k);
        touchLayer(eng::TouchPhase::Began, from);
        for (int i = 1; i <= 6; ++i) {
            touchLayer(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 6));
            step(kFrame);
        }
    }
    void drop(int k, eng::Vec2 to) {
        take(k, to);
        touchLayer(eng::TouchPhase::Ended, to);
    }
    // The right fruit onto the target of the missing place.
    void solve() {
        drop(view_->answer(), kTargets[static_cast<std::size_t>(view_->missingSlot())]);
    }
    // A whole round, up to the dot and the next round's set-up.
    void playRound() {
        solve();
        step(kExitWait + kDrive + kFrame);
    }

};

}  // namespace patterntest
