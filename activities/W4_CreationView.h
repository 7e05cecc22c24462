#pragma once
// Activity 8, creation: a dress-up stage. A fruit character stands under a
// spotlight between two panels of accessories, turned page by page. An
// accessory dragged onto the character is worn at its own place (hat, face,
// chest, shoes), replacing the one worn there; a tap on a worn one takes it
// off. Once something is worn the play button brings a disco dance; done
// fills a dot and the next character comes. Three characters, no wrong move.
//
// Where it departs from the frame: "Lets Start.mp3" and the hint come
// together, there is no oh-oh, and a touch starts a test of every control
// in turn (arrows, items, worn places, play, done), each acting on its own.
#include <array>
#include <vector>

#include "activities/CreationTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/FruitCharacter.h"
#include "kit/LoopingSound.h"

namespace eng {
class Sprite;
}

class W4_CreationView : public ActivityFrame {
public:
    using Place = creation::Place;
    using Side = creation::Side;

    static constexpr FrameSettings kFrame{.className = "W4_CreationView",
                                          .background = "W4_CRTBg.png",
                                          .dotTotal = creation::kRounds,
                                          .hintDelay = 0,
                                          .completionFlag = true};

    W4_CreationView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_CreationView>(); }

    void DisplayLPanel() { showPage(left_); }
    void DisplayRPanel() { showPage(right_); }
    void HideLPanel() { hidePanel(left_); }
    void HideRPanel() { hidePanel(right_); }
    void ResetView();
    void PlayAnimation();
    void StartFruitDance();
    void StopFruitDance();
    void DisplayHandIndication() override;
    TouchMap touchMap() const override;

    // One of the four dance jumps at random, by the two lowest bits.
    static void W4JumpAnimation(eng::Node* node);
    static void W4JumpAnimation1(eng::Node* node);
    static void W4JumpAnimation2(eng::Node* node);
    static void W4JumpAnimation3(eng::Node* node);
    static void W4JumpAnimation4(eng::Node* node);

    // --- where the stage stands ------------------------------------------------
    int roundIndex() const { return roundIndex_; }
    int page(Side side) const { return panelOf(side).page; }
    // Side and number (1-based) of the item in the finger or sliding home; 0: none.
    int heldItem(Side side) const;
    bool returnPending() const { return drag_.armed(); }
    bool placeUsedBefore(Place place) const { return usedBefore_.at(slot(place)); }
    bool isDancing() const { return danceMusic_.isPlaying(); }
    int danceSoundId() const { return danceMusic_.handle(); }

    eng::Sprite* item(Side side, int n) const { return panelOf(side).items.at(slot(n - 1)); }
    eng::Vec2 home(Side side, int n) const;
    eng::Sprite* board(Side side) const { return panelOf(side).board; }
    eng::Sprite* backArrow(Side side) const { return panelOf(side).back; }
    eng::Sprite* forwardArrow(Side side) const { return panelOf(side).forward; }
    // Characters 1..3; the one on stage is character(roundIndex() + 1).
    eng::Sprite* character(int n) const { return characters_.at(slot(n - 1)).body; }
    eng::Sprite* currentCharacter() const { return character(roundIndex_ + 1); }
    eng::Sprite* accessory(int n, Place place) const {
        return characters_.at(slot(n - 1)).worn.at(slot(place));
    }
    eng::Sprite* zone(Place place) const { return zones_.at(slot(place)); }
    // Where a tap takes off what is worn at the place, in the layer's space.
    eng::Rect takeOffArea(Place place) const;
    eng::Sprite* playButton() const { return playButton_; }
    eng::Sprite* doneButton() const { return doneButton_; }
    eng::Sprite* spotlight() const { return spotlight_; }

protected:
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    struct Panel {
        const creation::PanelLayout* layout = nullptr;
        int page = 0;
        eng::Sprite* board = nullptr;
        eng::Sprite* back = nullptr;
        eng::Sprite* forward = nullptr;
        std::vector<eng::Sprite*> items;  // item n at n - 1
    };
    struct Dancer {
        eng::Sprite* body = nullptr;
        std::array<eng::Sprite*, creation::kPlaceCount> worn{};
    };
    static std::size_t slot(int k) { return static_cast<std::size_t>(k); }
    const Panel& panelOf(Side side) const { return side == Side::Left ? left_ : right_; }
    Panel& panelOf(Side side) { return side == Side::Left ? left_ : right_; }
    const creation::Character& character() const { return creation::kCharacters.at(slot(roundIndex_)); }

    void buildPanel(Panel& p, const creation::PanelLayout& layout);
    void buildCharacter(int n);
    void showPage(Panel& p);
    void hidePanel(Panel& p);
    void setZoneTags(int tag);

    void turnPage(Side side, eng::Sprite* arrow, int by, eng::Vec2 at);
    void pickUp(Side side, eng::Vec2 at);
    void takeOff(eng::Vec2 at);
    void pressDone();
    void wear(Side side, int n);
    // Every item of the place's group back on its panel, at its home.
    void returnGroup(Place place);

    // A dragged accessory rides over the character.
    static constexpr DragRule kItemDrag{.liftedZ = 3};

    int roundIndex_ = 0;
    Panel left_{};
    Panel right_{};
    std::array<bool, creation::kPlaceCount> usedBefore_{};
    std::array<Dancer, creation::kRounds> characters_{};
    std::array<eng::Sprite*, creation::kPlaceCount> zones_{};
    eng::Sprite* zoneTimer_ = nullptr;
    eng::Sprite* playButton_ = nullptr;
    eng::Sprite* doneButton_ = nullptr;
    eng::Sprite* spotlight_ = nullptr;
    DragAndDrop drag_{*this, kItemDrag};
    LoopingSound danceMusic_{*this};
};
