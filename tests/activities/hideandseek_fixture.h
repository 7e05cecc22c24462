#pragma once
// The hide-and-seek activity opened on a fresh headless launch, with the
// child's moves as helpers: take a fruit from its hiding place and let it
// go over a drop point. Points are in the activity layer's space and are
// touched where the layer shows them, so wide screens play the same.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "activities/W4_HideAndSeekView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace hideandseektest {

using gametest::Launch;

// Where each fruit hides and peeks, by kind and index among its kind.
struct Hiding {
    int kind, index;
    eng::Vec2 hide, peek;
    int z;
    float rotation;
    float firstDelayMin, firstDelayMax;
};
constexpr std::array<Hiding, 8> kHiding{{
    {1, 1, {136, 222}, {206, 222}, 6, 30, 1.3f, 1.8f},
    {1, 2, {959, 238}, {929, 238}, 2, -30, 1.3f, 1.8f},
    {1, 3, {301, 577}, {301, 637}, 2, 0, 1.8f, 2.2f},
    {2, 1, {685, 222}, {635, 252}, 6, -30, 0.8f, 1.8f},
    {2, 2, {856, 464}, {906, 504}, 2, 30, 1.7f, 1.9f},
    {3, 1, {580, 410}, {530, 440}, 4, -30, 1.3f, 1.8f},
    {3, 2, {722, 569}, {772, 599}, 2, 30, 1.3f, 1.8f},
    {3, 3, {222, 377}, {172, 407}, 2, -50, 1.3f, 1.8f},
}};
inline const Hiding& hidingOf(int kind, int index) {
    for (const Hiding& h : kHiding)
        if (h.kind == kind && h.index == index) return h;
    return kHiding[0];
}

// By round 1..3: how many outlines, their slots on the trolley, the drop points.
struct RoundLoad {
    int count;
    std::array<eng::Vec2, 3> slots, drops;
};
constexpr std::array<RoundLoad, 3> kLoads{{
    {3, {{{172, 70}, {295, 70}, {415, 70}}}, {{{329, 152}, {451, 152}, {572, 150}}}},
    {2, {{{196, 70}, {338, 70}}}, {{{358, 140}, {500, 137}}}},
    {3, {{{172, 70}, {295, 70}, {425, 70}}}, {{{329, 152}, {451, 152}, {572, 150}}}},
}};
inline const RoundLoad& loadOf(int round) { return kLoads[static_cast<std::size_t>(round - 1)]; }

constexpr eng::Vec2 kRest{416.05f, 119.81f};
constexpr eng::Vec2 kStart{416.05f - 1500, 119.81f};
constexpr eng::Vec2 kGone{416.05f + 1000, 119.81f};
constexpr double kDrive = 4.0;
constexpr double kHold = 0.55;   // input off while a fruit slides home
constexpr double kSlide = 0.5;
constexpr const char* kTyre = "TyreMoveSFX.mp3";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";
// Drawn larger: ids 1 to 8 and 11.
constexpr float sizeOf(int id) { return (id >= 1 && id <= 8) || id == 11 ? 0.6f : 0.4f; }

class HideAndSeekFixture : public gametest::ActivityFixture<W4_HideAndSeekView> {
protected:
    eng::Sprite* hidden(int kind, int index) const { return view_->hiddenFruit(kind, index); }
    int round() const { return view_->roundNumber(); }

    // --- touches in layer space ---------------------------------------------
    void down(eng::Vec2 p) { touchLayer(eng::TouchPhase::Began, p); }
    void move(eng::Vec2 p) { touchLayer(eng::TouchPhase::Moved, p); }
    void up(eng::Vec2 p) { touchLayer(eng::TouchPhase::Ended, p); }
    // Slides the finger from `from` to `to` in four moves a frame apart and
    // lifts it there.
    void slideAndLift(eng::Vec2 from, eng::Vec2 to) {
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            move(from + (to - from) * (static_cast<float>(k) / 4));
        }
        up(to);
    }
    // Touches the fruit where it stands now (peeking or hiding).
    eng::Vec2 grab(int kind, int index) {
        const eng::Vec2 at = hidden(kind, index)->position();
        down(at);
        return at;
    }
    // Takes fruit `index` of `kind` and lets it go at `to`.
    void dropAt(int kind, int index, eng::Vec2 to) { slideAndLift(grab(kind, index), to); }
    // The round's fruits, each onto its own drop point, a quarter second apart.
    void fillTrolley() {
        const int r = round();
        for (int k = 0; k < loadOf(r).count; ++k) {
            dropAt(r, k + 1, loadOf(r).drops[static_cast<std::size_t>(k)]);
            step(0.25);
        }
    }

    static int tyreLoops() {
        int loops = 0;
        for (const auto& loop : eng::Audio::instance().playingLoops()) loops += loop.file == kTyre ? 1 : 0;
        return loops;
    }
    std::vector<std::string> sfxFiles() {
        std::vector<std::string> files;
        for (const auto& e : events())
            if (e.value("type", "") == "sfx") files.push_back(e["file"]);
        return files;
    }
};

}  // namespace hideandseektest
