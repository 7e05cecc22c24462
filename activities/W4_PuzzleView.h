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

#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"

namespace eng {
class Sprite;
}

class W4_PuzzleView : public ActivityFrame {
public:
    static constexpr int kPuzzleCount = 9;
    static constexpr int kDishCount = 3;
    static constexpr int kRoundCount = kPuzzleCount / kDishCount;
    static constexpr int kCandidates = 3;

    enum Half { kUpper = 0, kLower = 1 };

    static constexpr FrameSettings kFrame{.className = "W4_PuzzleView",
                                          .background = "W4_PZBg.png",
                                          .dotTotal = kRoundCount,
                                          .hintDelay = kNoIntroHint,
                                          .praiseOnDot = false,
                                          .completionFlag = true};

    // Puzzle p (1-based) is entry p - 1. Offsets are from the dish's base point.
    struct Puzzle {
        int fruitId;
        float fruitScale;
        std::array<int, 2> targets;  // the candidate that solves the upper, the lower half
        eng::Vec2 pictureOffset;
        eng::Vec2 fruitOffset;
        float idleSpread;  // the fruit hops every 1.8 to 1.8 + this many seconds
    };
    static constexpr std::array<Puzzle, kPuzzleCount> kPuzzles{{
        {23, 0.8f, {3, 2}, {0, 0}, {0, 0}, 0.7f},
        {7, 1.1f, {2, 3}, {0, 0}, {-25, -50}, 0.2f},
        {20, 1.1f, {2, 3}, {0, 0}, {-25, -50}, 0.2f},
        {4, 1.3f, {3, 2}, {-15, -50}, {-15, -40}, 0.7f},
        {17, 1.1f, {2, 3}, {-5, 20}, {-15, -40}, 0.2f},
        {26, 1.3f, {3, 2}, {-15, -50}, {-15, -40}, 0.7f},
        {24, 1.0f, {2, 3}, {0, 0}, {0, 0}, 0.7f},
        {16, 1.0f, {2, 3}, {-5, -40}, {0, 0}, 0.2f},
        {5, 1.3f, {3, 2}, {-15, -50}, {-25, -50}, 0.9f},
    }};

    // Every card lies this far from its dish's base point, cut across its
    // middle; each half of it is the zone a tap changes that half in, and
    // the hint taps its middle.
    static constexpr eng::Vec2 kCardOffset{-18, -48};
    static constexpr eng::Size kCardSize{250, 284};
    // Dishes left, right, bottom.
    struct Dish {
        eng::Vec2 centre;
        eng::Vec2 base;  // where the dish's picture and fruit are placed from
        constexpr eng::Vec2 zone(Half half) const {
            const float rise = kCardSize.height / 4;
            return base + kCardOffset + eng::Vec2{0, half == kUpper ? rise : -rise};
        }
    };
    static constexpr std::array<Dish, kDishCount> kDishes{{
        {{262, 484}, {277, 534}},
        {{762, 484}, {777, 534}},
        {{512, 184}, {527, 234}},
    }};
    // The zones are the 100 x 100 hit picture grown to a half card.
    static constexpr float kZoneScaleX = kCardSize.width / 100;
    static constexpr float kZoneScaleY = kCardSize.height / 200;

    W4_PuzzleView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_PuzzleView>(); }

    void ResetView();
    void CheckCompletion();
    void PlayFruitSound(int p);
    void DisplayHandIndication() override;

    // "W4_PZPuzzle<p>_UP<v>.png" or "..._DP<v>.png".
    static std::string candidatePicture(Half half, int p, int variant);
    static const Puzzle& puzzle(int p) { return kPuzzles.at(static_cast<std::size_t>(p - 1)); }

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

    std::array<int, kPuzzleCount> order_{};
    int round_ = 0;
    std::array<int, kDishCount> onDish_{};
    std::array<bool, kDishCount> solved_{};
    std::array<std::array<int, kPuzzleCount>, 2> variants_{};
    int hintDish_ = 0;
    Half hintHalf_ = kUpper;

    eng::Sprite* voiceTimer_ = nullptr;
    std::array<eng::Sprite*, kDishCount> dishes_{};
    std::array<std::array<eng::Sprite*, kDishCount>, 2> zones_{};
    std::array<eng::Sprite*, kPuzzleCount> pictures_{};
    std::array<std::array<eng::Sprite*, kPuzzleCount>, 2> overlays_{};
    std::array<eng::Sprite*, kPuzzleCount> fruits_{};
};
