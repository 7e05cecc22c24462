#pragma once
// Activity 11, hide and seek: eight fruits of three kinds hide behind bushes
// and trees and keep peeking out. A trolley rolls in with the outlines of one
// kind; the child finds a fruit of that kind and drags it onto an outline,
// where it shows up on the trolley with a jump and a spoken count. The full
// trolley rolls away and comes back for the next kind. Three rounds, a dot
// each.
//
// Where it departs from the frame: the first hint comes 3.3 s after "Lets
// Start.mp3", the praise waits 0.8 s, and drops are taken while the trolley
// still rolls in (the fruit rides in on it).
#include <array>

#include "activities/HideAndSeekTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/Trolley.h"

namespace eng {
class Sprite;
}

class W4_HideAndSeekView : public ActivityFrame {
public:
    static constexpr FrameSettings kFrame{.className = "W4_HideAndSeekView",
                                          .background = "W4_HASBg.png",
                                          .dotTotal = hideandseek::kRounds,
                                          .hintDelay = 3.3f,
                                          .praiseDelay = 0.8f,
                                          .completionFlag = true};

    static constexpr TrolleyDrive kTrolleyDrive{.rest = hideandseek::kTrolleyRest,
                                                .enterFrom = hideandseek::kTrolleyEnterFrom,
                                                .exitBy = hideandseek::kTrolleyExitBy,
                                                .driveTime = hideandseek::kTrolleyDriveTime,
                                                .wheelTurn = hideandseek::kWheelTurn};

    W4_HideAndSeekView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_HideAndSeekView>(); }

    void ResetView();
    void FruitHideActions();
    void EnterTrolly();
    void ExitTrolly();
    void RotateWheel();
    void StopWheel();
    void DisplayHandIndication() override;

    // --- where the game stands ---------------------------------------------------
    // The fruit id of kind 1..3.
    int fruitId(int kind) const { return fruitIds_.at(static_cast<std::size_t>(kind - 1)); }
    int roundNumber() const { return roundNumber_; }
    // The kind of the fruit last picked; 0 after ResetView with nothing in hand.
    int heldKind() const { return heldKind_; }
    // 0 when nothing is held; else the picked fruit's index among its kind
    // (held until it has slid home).
    int heldIndex() const { return heldIndex_; }
    bool returnNeeded() const { return drag_.armed(); }
    int placedCount() const { return placedCount_; }
    eng::Rect dropArea(int k) const;
    TouchMap touchMap() const override;
    // Drop point k (0-based) of the running round.
    eng::Vec2 targetPoint(int k) const { return targetPoints_.at(static_cast<std::size_t>(k)); }

    // Fruit `index` (1-based) of `kind` in its hiding place.
    eng::Sprite* hiddenFruit(int kind, int index) const;
    // Outline and trolley fruit k (0-based) of `kind`.
    eng::Sprite* outline(int kind, int k) const { return onTrolley(outlines_, kind, k); }
    eng::Sprite* trolleyFruit(int kind, int k) const { return onTrolley(riders_, kind, k); }
    // The fruit of `kind` that follows the finger.
    eng::Sprite* dragFruit(int kind) const { return dragFruits_.at(static_cast<std::size_t>(kind - 1)); }
    const Trolley& trolley() const { return trolley_; }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    using KindRow = std::array<eng::Sprite*, hideandseek::kMostPerKind>;
    using PerKind = std::array<KindRow, hideandseek::kKinds>;
    static eng::Sprite* onTrolley(const PerKind& grid, int kind, int k) {
        return grid.at(static_cast<std::size_t>(kind - 1)).at(static_cast<std::size_t>(k));
    }
    const hideandseek::Round& round() const {
        return hideandseek::kRoundTable[static_cast<std::size_t>(roundNumber_ - 1)];
    }

    void addTrolleyLoads();
    eng::Sprite* fruitOf(int kind, eng::Node* parent, eng::Vec2 at, int z);
    void pick(int place, eng::Vec2 at);
    void placeOnTrolley(int k);
    bool roundFull() const;

    static constexpr DragRule kFruitDrag{.liftedZ = 10, .trailOffset = {0, 40}};

    std::array<int, hideandseek::kKinds> fruitIds_{};
    int roundNumber_ = 0;
    int heldKind_ = 0;
    int heldIndex_ = 0;
    int heldPlace_ = 0;  // index into the hiding places of the fruit in hand
    int placedCount_ = 0;
    std::array<eng::Vec2, hideandseek::kMostPerKind> targetPoints_{};

    std::array<eng::Sprite*, hideandseek::kHiddenCount> hidden_{};
    PerKind outlines_{};
    PerKind riders_{};
    std::array<eng::Sprite*, hideandseek::kKinds> dragFruits_{};
    Trolley trolley_{*this, kTrolleyDrive};
    DragAndDrop drag_{*this, kFruitDrag};
};
