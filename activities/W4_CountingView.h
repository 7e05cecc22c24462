#pragma once
// Activity 2, counting: a child comes to the fridge thinking of a number, and
// the player drags the one of three shelf trays that holds that many fruits to
// the child's mouth. The child eats it and walks out; the next child wants
// another number. Each of 1..5 is asked once, a dot a round.
#include <array>
#include <vector>

#include "activities/CountingGroups.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/LoopingSound.h"

namespace eng {
class Sprite;
}

class W4_CountingView : public ActivityFrame {
public:
    static constexpr int kKids = 5;

    static constexpr FrameSettings kFrame{.className = "W4_CountingView",
                                          .background = "W4_CONBg.png",
                                          .backgroundZ = 3,
                                          .dotTotal = counting::kNumbers,
                                          .hintDelay = kNoIntroHint,
                                          .completionFlag = true};

    W4_CountingView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_CountingView>(); }

    void DisplayHandIndication() override;
    void ResetView();
    void GenerateRandomPOS();
    void KidEnter();
    void LetterEffect();
    void KidExit();
    void OpenFridge();
    void CloseFridge();

    int groupFruitId(int group) const { return draw_.groupFruitIds.at(static_cast<std::size_t>(group)); }
    const std::vector<eng::Sprite*>& groupFruits(int group) const {
        return groupFruits_.at(static_cast<std::size_t>(group));
    }
    int targetOrder(int round) const { return draw_.targetOrder.at(static_cast<std::size_t>(round)); }
    int roundIndex() const { return roundIndex_; }
    int askedNumber() const { return targetOrder(roundIndex_); }
    eng::Sprite* tray(int j) const { return trays_.at(static_cast<std::size_t>(j)); }
    int traySlot(int j) const { return traySlots_.at(static_cast<std::size_t>(j)); }
    int correctTray() const { return correctTray_; }
    // 0: nothing held; k: tray k - 1 is dragged (or still sliding home).
    int selectedTray() const;
    bool returnOnRelease() const { return drag_.armed(); }
    eng::Sprite* kid(int picture) const { return kids_.at(static_cast<std::size_t>(picture - 1)); }
    int kidPicture() const { return kidPicture_; }

    TouchMap touchMap() const override;
    eng::Sprite* numberSprite(int number) const {
        return numberSprites_.at(static_cast<std::size_t>(number - 1));
    }
    eng::Sprite* bubble() const { return bubble_; }
    eng::Sprite* openFridge() const { return openFridge_; }
    eng::Sprite* closedFridge() const { return closedFridge_; }
    eng::Sprite* dropZone() const { return dropZone_; }
    bool isEating() const { return eatSound_.isPlaying(); }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    eng::Node* introTimer() override { return introTimer_; }
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    void addKids();
    void eat(int j);  // the right tray j, taken from the drag

    // A held tray is drawn over the closed door (z 4).
    static constexpr DragRule kTrayDrag{.liftedZ = 5};

    counting::RoundDraw draw_{};
    counting::GroupFruits groupFruits_{};
    counting::Trays trays_{};
    counting::TraySlots traySlots_{};
    std::array<eng::Sprite*, kKids> kids_{};
    std::array<eng::Sprite*, counting::kNumbers> numberSprites_{};
    int roundIndex_ = 0;
    int correctTray_ = 0;
    int kidPicture_ = 0;
    // From an accepted drop until the next round is laid out, no tray can be
    // taken: the eaten one still sits, shrunk to nothing, on the child's mouth.
    bool roundOver_ = false;
    eng::Sprite* introTimer_ = nullptr;
    eng::Sprite* dropZone_ = nullptr;
    eng::Sprite* openFridge_ = nullptr;
    eng::Sprite* closedFridge_ = nullptr;
    eng::Sprite* bubble_ = nullptr;
    DragAndDrop drag_{*this, kTrayDrag};
    LoopingSound eatSound_{*this};
};
