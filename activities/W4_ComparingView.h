#pragma once
// Activity 4, comparing: a pan balance. Each round n stones drop one after
// another into the left pan and tilt the beam; of the three fruit groups
// waiting on the shelves the player drags the one with as many fruits onto
// the right pan. The beam levels, the group jumps into the shop cart and the
// cart rolls out with its child. Each of 1..5 stones once, a dot a round.
#include <array>
#include <vector>

#include "activities/CountingGroups.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"

namespace eng {
class Sprite;
}

class W4_ComparingView : public ActivityFrame {
public:
    static constexpr int kStones = counting::kNumbers;

    static constexpr FrameSettings kFrame{.className = "W4_ComparingView",
                                          .background = "W4_CMPBackBg.png",
                                          .dotTotal = counting::kNumbers,
                                          .hintDelay = 0,  // the hint comes with "Lets Start.mp3"
                                          .praiseOnDot = false,  // the levelled beam praises
                                          .completionFlag = true};

    W4_ComparingView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_ComparingView>(); }

    void DisplayHandIndication() override;
    void ResetView();
    void GenerateRandomPOS();
    void EnterShop();
    void ExitShop();

    int groupFruitId(int group) const { return draw_.groupFruitIds.at(static_cast<std::size_t>(group)); }
    const std::vector<eng::Sprite*>& groupFruits(int group) const {
        return groupFruits_.at(static_cast<std::size_t>(group));
    }
    int targetOrder(int round) const { return draw_.targetOrder.at(static_cast<std::size_t>(round)); }
    int roundIndex() const { return roundIndex_; }
    int stonesAsked() const { return targetOrder(roundIndex_); }
    eng::Sprite* tray(int j) const { return trays_.at(static_cast<std::size_t>(j)); }
    int traySlot(int j) const { return traySlots_.at(static_cast<std::size_t>(j)); }
    int correctTray() const { return correctTray_; }
    // 0: nothing held; k: tray k - 1 is dragged (or still sliding home).
    int selectedTray() const { return counting::trayNumber(trays_, drag_.held()); }
    bool returnOnRelease() const { return drag_.armed(); }
    eng::Sprite* stand() const { return stand_; }
    eng::Sprite* beam() const { return beam_; }
    eng::Sprite* stone(int j) const { return stones_.at(static_cast<std::size_t>(j)); }
    eng::Sprite* panFront() const { return panFront_; }
    eng::Sprite* shopBack() const { return shopBack_; }
    eng::Sprite* shopFront() const { return shopFront_; }
    eng::Sprite* kid() const { return kid_; }
    int kidPicture() const { return kidPicture_; }
    eng::Sprite* rightPan() const { return rightPan_; }

    // Where a touch takes tray j's group, and where a group is weighed.
    eng::Rect grabArea(int j) const;
    eng::Rect dropArea() const;
    TouchMap touchMap() const override;

protected:
    void chooseRound() override;
    void buildPlayField() override;
    eng::Node* introTimer() override { return introTimer_; }
    void startEntry() override;
    void onCompleted() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    void addBalance();
    void addShops();
    void addTrays();
    void raiseStones();
    void dropStones(int count);
    void clearTrays();
    void weigh(int j);  // the right group j, taken from the drag

    // A held group is drawn over the shelves, the balance and the cart; the
    // trail rises from its fruits.
    static constexpr DragRule kTrayDrag{.liftedZ = 20, .trailOffset = {0, 40}};

    counting::RoundDraw draw_{};
    counting::GroupFruits groupFruits_{};
    counting::Trays trays_{};
    counting::TraySlots traySlots_{};
    std::array<eng::Sprite*, kStones> stones_{};
    int roundIndex_ = 0;
    int correctTray_ = 0;
    int kidPicture_ = 0;
    // From the right drop on, stones still falling no longer tilt the beam.
    bool weighed_ = false;
    eng::Sprite* introTimer_ = nullptr;
    eng::Sprite* stand_ = nullptr;
    eng::Sprite* beam_ = nullptr;
    eng::Sprite* panFront_ = nullptr;
    eng::Sprite* rightPan_ = nullptr;
    eng::Sprite* shopBack_ = nullptr;
    eng::Sprite* shopFront_ = nullptr;
    eng::Sprite* kid_ = nullptr;
    DragAndDrop drag_{*this, kTrayDrag};
};
