#pragma once
// Activity 6, puzzle: three dishes each hold a picture of a fruit cut across
// into an upper and a lower half. A tap on a half shows its next candidate
// (1 -> 2 -> 3 -> 1); with both halves right the picture turns into the
// living fruit, which jumps, says its name and sparkles. Three solved dishes
// fill a dot, and two seconds later three new puzzles come. Nine puzzles,
// each shown once a game in a clock-seeded order, three a round.
//
// Where it departs from the frame: no wrong move and no touch lock per tap;
// a dot brings no praise (the next round and the celebration bring it); the
// hint shows once, at set-up.
#include <array>
#include <string>

#include "activities/PuzzleTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"

namespace eng {
class Sprite;
}

class W4_PuzzleView : public ActivityFrame {
public:
    using Half = puzzle::Half;
    using enum puzzle::Half;

    static constexpr FrameSettings kFrame{.className = "W4_PuzzleView",
                                          .background = "W4_PZBg.png",
                                          .dotTotal = puzzle::kRoundCount,
                                          .hintDelay = kNoIntroHint,
                                          .praiseOnDot = false,
                                          .completionFlag = true};

    // Puzzle p (1-based) is entry p - 1. The picture's offset is from the
    // dish's base point; the living fruit takes the place of the fruit its
    // card draws, the middle of what it draws on the card's middle.
    struct Puzzle {
        int fruitId;
        float fruitScale;
        std::array<int, 2> targets;  // the candidate that solves the upper, the lower half
        eng::Vec2 pictureOffset;
        float idleSpread;  // the fruit hops every 1.8 to 1.8 + this many seconds
    };

    W4_PuzzleView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_PuzzleView>(); }

    void ResetView();
    void CheckCompletion();
    void PlayFruitSound(int p);
    void DisplayHandIndication() override;

    // "W4_PZPuzzle<p>_UP<v>.png" or "..._DP<v>.png".
    static std::string candidatePicture(Half half, int p, int variant);
    static const Puzzle& puzzle(int p);

    // --- where the game stands -----------------------------------------------
    // Entry i (0-based) of the puzzle order; round r shows entries 3r - 3 .. 3r - 1.
    int puzzleOrder(int i) const { return order_.at(static_cast<std::size_t>(i)); }
    int roundNumber() const { return round_; }
    // Dishes are 0-based here: 0 left, 1 right, 2 bottom.
    int puzzleOnDish(int dish) const { return onDish_.at(static_cast<std::size_t>(dish)); }
    bool dishSolved(int dish) const { return solved_.at(static_cast<std::size_t>(dish)); }
    int variant(Half half, int p) const { return variants_[half].at(static_cast<std::size_t>(p - 1)); }
    int hintDish() const { return hintDish_; }
    Half hintHalf() const { return hintHalf_; }

    eng::Sprite* dish(int dish) const { return dishes_.at(static_cast<std::size_t>(dish)); }
    eng::Sprite* zone(Half half, int dish) const { return zones_[half].at(static_cast<std::size_t>(dish)); }
    eng::Sprite* picture(int p) const { return pictures_.at(static_cast<std::size_t>(p - 1)); }
    eng::Sprite* overlay(Half half, int p) const { return overlays_[half].at(static_cast<std::size_t>(p - 1)); }
    eng::Sprite* fruit(int p) const { return fruits_.at(static_cast<std::size_t>(p - 1)); }
    eng::Sprite* voiceTimer() const { return voiceTimer_; }

    TouchMap touchMap() const override;

protected:
    void chooseRound() override;
    void buildPlayField() override;
    eng::Node* introTimer() override { return voiceTimer_; }
    void startEntry() override;
    void onCompleted() override;
    void touchBegan(eng::Vec2 at) override;

private:
    void tapHalf(Half half, int dish);
    void solve(int dish);
    void nextRound();
    void placeFruit(int p, eng::Vec2 at);

    std::array<int, puzzle::kPuzzleCount> order_{};
    int round_ = 0;
    std::array<int, puzzle::kDishCount> onDish_{};
    std::array<bool, puzzle::kDishCount> solved_{};
    std::array<std::array<int, puzzle::kPuzzleCount>, 2> variants_{};
    int hintDish_ = 0;
    Half hintHalf_ = kUpper;

    eng::Sprite* voiceTimer_ = nullptr;
    std::array<eng::Sprite*, puzzle::kDishCount> dishes_{};
    std::array<std::array<eng::Sprite*, puzzle::kDishCount>, 2> zones_{};
    std::array<eng::Sprite*, puzzle::kPuzzleCount> pictures_{};
    std::array<std::array<eng::Sprite*, puzzle::kPuzzleCount>, 2> overlays_{};
    std::array<eng::Sprite*, puzzle::kPuzzleCount> fruits_{};
};
