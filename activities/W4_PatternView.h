#pragma once
// Activity 13, pattern: a trolley rolls in with a row of four fruits that
// follows a pattern, one of them missing and a thinking bubble in its place.
// Four fruits wait in boxes on the shelf above; the child drags the one that
// completes the row onto the trolley, which rolls out, and the next comes.
// Three rounds, one for each kind of pattern: ABBA, AABB and AAAA.
//
// Where it departs from the frame: the first hint comes 3.0 s after
// "Lets Start.mp3", and a wrong fruit says "Oh_Oh.mp3" once for every drop
// target it lies on before it slides back to its box.
#include <array>

#include "activities/PatternTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/Trolley.h"

namespace eng {
class Sprite;
}

class W4_PatternView : public ActivityFrame {
public:
    static constexpr FrameSettings kFrame{.className = "W4_PatternView",
                                          .background = "W4_PVBg.png",
                                          .dotTotal = pattern::kKinds,
                                          .hintDelay = 3.0f,
                                          .completionFlag = true};

    // Each kind's pattern, as shelf indexes: kind 1 a b b a (a 0 or 1, b 2
    // or 3), kind 2 c c d d (c 4 or 5, d 6 or 7), kind 3 e e e e (e 8..11).
    struct Picks {
        int a, b, c, d, e;
    };

    W4_PatternView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_PatternView>(); }

    void ResetView();
    void EnterTrolly();
    void ExitTrolly();
    void RotateWheel();
    void StopWheel();
    void DisplayHandIndication() override;

    // --- where the game stands -------------------------------------------------
    int shelfId(int k) const { return shelfIds_.at(static_cast<std::size_t>(k)); }
    int roundKind(int round) const { return roundKinds_.at(static_cast<std::size_t>(round)); }
    int roundIndex() const { return roundIndex_; }
    int currentKind() const { return roundKind(roundIndex_); }
    const Picks& picks() const { return picks_; }
    // The shelf index shown in place `slot` of kind `kind`'s row.
    int patternShelfIndex(int kind, int slot) const;
    int missingSlot() const { return missingSlot_; }
    int answer() const { return answer_; }
    TouchMap touchMap() const override;
    // 0: none; otherwise shelf index + 1 of the fruit held (until it is home again).
    int dragged() const;
    bool mustReturn() const { return drag_.armed(); }

    eng::Sprite* shelfFruit(int k) const { return shelfFruits_.at(static_cast<std::size_t>(k)); }
    eng::Sprite* patternFruit(int kind, int slot) const {
        return patternFruits_.at(static_cast<std::size_t>(kind - 1)).at(static_cast<std::size_t>(slot));
    }
    eng::Sprite* bubble() const { return bubble_; }
    const Trolley& trolley() const { return trolley_; }
    // Where shelf fruit k stands at first, and where it comes back to.
    static eng::Vec2 shelfStart(int k) { return {columnX(k), pattern::kShelfFruitY}; }
    static eng::Vec2 shelfPlace(int k) { return {columnX(k), pattern::kBoxY}; }
    eng::Rect dropArea(int slot) const;

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    static float columnX(int k) { return pattern::kColumnX[static_cast<std::size_t>(k % pattern::kColumns)]; }
    void addShelf();
    void addPatternRows();
    void completeRow(eng::Node* held, int target);

    // A held fruit is drawn over the trolley.
    static constexpr DragRule kFruitDrag{.liftedZ = 5, .trailOffset = {0, 40}};

    std::array<int, pattern::kShelfFruits> shelfIds_{};
    std::array<int, pattern::kKinds> roundKinds_{};
    Picks picks_{};
    int roundIndex_ = 0;
    int missingSlot_ = 0;
    int answer_ = 0;
    std::array<eng::Sprite*, pattern::kShelfFruits> shelfFruits_{};
    std::array<std::array<eng::Sprite*, pattern::kColumns>, pattern::kKinds> patternFruits_{};
    eng::Sprite* bubble_ = nullptr;
    eng::Sprite* idleTimer_ = nullptr;
    Trolley trolley_{*this, pattern::kTrolleyDrive};
    DragAndDrop drag_{*this, kFruitDrag};
};
