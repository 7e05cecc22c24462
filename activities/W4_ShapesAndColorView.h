#pragma once
// Activity 12, shapes and colours: the child bakes six biscuits and hands
// them out. The rolling pin flattens the dough; three shape cutters are
// pressed onto the six outlines of their shapes; the biscuits bake by
// themselves; each is iced with one of three cones and dragged to the child
// who wants that shape in that colour. A dot for the rolling, one for the
// cutting and one when the sixth biscuit is eaten. Shapes and colours are
// said aloud as their cutter or cone is taken.
//
// Where it departs from the frame: the intro only says "Lets Start.mp3" and
// the one hint (the pin rolling over the dough) comes with the first step;
// everything is built once at set-up and the steps only ever move forward.
#include <array>

#include "activities/ShapesAndColorTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/LoopingSound.h"

namespace eng {
class ParticleEmitter;
class Sprite;
}  // namespace eng

class W4_ShapesAndColorView : public ActivityFrame {
public:
    static constexpr FrameSettings kFrame{.className = "W4_ShapesAndColorView",
                                          .background = "W4_SACBg.png",
                                          .dotTotal = biscuits::kDots,
                                          .hintDelay = kNoIntroHint};

    W4_ShapesAndColorView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_ShapesAndColorView>(); }

    // Shows what the current step needs.
    void DisplayStep();
    void DisplayHandIndication() override;
    TouchMap touchMap() const override;

    // --- where the baking stands ----------------------------------------------
    int currentStep() const { return currentStep_; }
    // 0, or the 1-based pin (1), cutter or cone held.
    int selectedItem() const { return selectedItem_; }
    // 0, or the 1-based biscuit held.
    int selectedCookie() const { return selectedCookie_; }
    bool returnNeeded() const { return itemDrag_.armed(); }
    int rollCount() const { return rollCount_; }
    // Entry d is child d+1's wish and cutter d+1's shape; the colours are cone numbers.
    int shapeId(int d) const { return shapeIds_.at(static_cast<std::size_t>(d)); }
    int colourId(int d) const { return colourIds_.at(static_cast<std::size_t>(d)); }
    // Biscuit i (1-based): the shape and colour of the child it is for.
    int cookieShape(int i) const { return cookieShape_.at(biscuits::slot(i)); }
    int cookieColour(int i) const { return cookieColour_.at(biscuits::slot(i)); }
    // The index (0..2) of the child who wants colour c (1..3).
    int colourOwner(int c) const { return colourOwner_.at(biscuits::slot(c)); }
    bool isEating() const { return eatSound_.isPlaying(); }

    eng::Sprite* board() const { return board_; }
    eng::Sprite* dough() const { return dough_; }
    eng::Sprite* plate() const { return plate_; }
    eng::Sprite* pin() const { return pin_; }
    // Cutters, cones and children by their 1-based number; biscuits 1..6.
    eng::Sprite* cutter(int k) const { return cutters_.at(biscuits::slot(k)); }
    eng::Sprite* cone(int k) const { return cones_.at(biscuits::slot(k)); }
    eng::Sprite* child(int d) const { return children_.at(biscuits::slot(d)); }
    eng::Sprite* wish(int d) const { return wishes_.at(biscuits::slot(d)); }
    eng::Sprite* biscuit(int i) const { return biscuits_.at(biscuits::slot(i)); }
    eng::Sprite* tipMarker() const { return tip_; }
    // The hit box at the mouth of the child who wants colour c (1..3).
    eng::Sprite* mouthMarker(int c) const { return mouths_.at(biscuits::slot(c)); }
    eng::ParticleEmitter* smoke(int i) const { return smoke_.at(biscuits::slot(i)); }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    static constexpr int kChildren = biscuits::kChildren;
    static constexpr int kBiscuits = biscuits::kBiscuits;

    void buildChildren();
    void bake();
    void bringCones();
    void roll();
    void takeTools(eng::Vec2 at);
    void takeBiscuit(eng::Vec2 at);
    void dropCutter(int k);
    void dropCone(int k);
    bool overChild(int colour, eng::Vec2 at) const;
    void dropBiscuit(int i);
    void eat(int i, int colour);
    bool allDone() const;
    void sendHome(eng::Vec2 home, bool isBiscuit);

    int currentStep_ = 0;
    int selectedItem_ = 0;
    int selectedCookie_ = 0;
    int rollCount_ = 0;
    std::array<int, kChildren> shapeIds_{};
    std::array<int, kChildren> colourIds_{};
    std::array<int, kBiscuits> cookieShape_{};
    std::array<int, kBiscuits> cookieColour_{};
    std::array<int, kChildren> colourOwner_{};

    eng::Sprite* board_ = nullptr;
    eng::Sprite* dough_ = nullptr;
    eng::Sprite* plate_ = nullptr;
    eng::Sprite* pin_ = nullptr;
    eng::Sprite* tip_ = nullptr;
    std::array<eng::Sprite*, kChildren> children_{};
    std::array<eng::Sprite*, kChildren> wishes_{};
    std::array<eng::Sprite*, kChildren> cones_{};
    std::array<eng::Sprite*, kChildren> cutters_{};
    std::array<eng::Sprite*, kChildren> mouths_{};
    std::array<eng::Sprite*, kBiscuits> biscuits_{};
    std::array<eng::ParticleEmitter*, kBiscuits> smoke_{};

    // The pin keeps its place among the dough; cutters, cones and biscuits
    // are lifted over everything on the table.
    static constexpr DragRule kPinDrag{.liftedZ = 1, .returnHold = 0.55f};
    static constexpr DragRule kItemDrag{.liftedZ = 10, .returnHold = 0.51f};
    DragAndDrop pinDrag_{*this, kPinDrag};
    DragAndDrop itemDrag_{*this, kItemDrag};
    LoopingSound eatSound_{*this};
};
