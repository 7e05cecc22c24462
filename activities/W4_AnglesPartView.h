#pragma once
// Activity 10, pizza parts: the child makes a pizza in eight steps. One of
// two sauces goes on the dough; four meat slices, four mushrooms, three
// pineapple pieces and three fruit pieces go on their marked places; the
// pizza bakes by itself; the child cuts it along the guide line and feeds
// each half to the child who asks for it. A dot for each of the sauce, the
// four toppings, the cut and each fed child: eight in all.
//
// Where it departs from the frame: the intro only says "Lets Start.mp3" and
// the first hint comes with the first tools; everything is built once at
// set-up and the steps only ever move forward.
#include <array>

#include "activities/AnglesPartTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/LoopingSound.h"

namespace eng {
class ParticleEmitter;
class Sprite;
}  // namespace eng

class W4_AnglesPartView : public ActivityFrame {
public:
    static constexpr FrameSettings kFrame{.className = "W4_AnglesPartView",
                                          .background = "W4_AngBg.jpg",
                                          .dotTotal = pizza::kDots,
                                          .hintDelay = kNoIntroHint};

    W4_AnglesPartView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_AnglesPartView>(); }

    // Brings on what the current step needs; a hint follows a second later.
    void DisplayTool();
    void StartGas();
    void StopGas();
    void DisplayHandIndication() override;
    void HideHandIndication() override;

    // --- where the pizza stands ----------------------------------------------
    int currentStep() const { return currentStep_; }
    // 0, or the 1-based item held in the current step (in step 7: 1 while a
    // cutting stroke is armed).
    int selectedItem() const { return selectedItem_; }
    bool returnNeeded() const { return drag_.armed(); }
    int sauceChoice() const { return sauceChoice_; }
    bool isEating() const { return eatSound_.isPlaying(); }
    // Where a touch takes half h, and where a held half reaches child c.
    bool onHalf(int h, eng::Vec2 at) const;
    bool onKid(int c, eng::Vec2 at) const;
    TouchMap touchMap() const override;

    // Tool k (1-based) of step 1..5, and the copy of it on its place (steps 2..5).
    eng::Sprite* tool(int step, int k) const { return tools_.at(pizza::slot(step)).at(pizza::slot(k)); }
    eng::Sprite* placed(int step, int k) const { return placed_.at(pizza::slot(step)).at(pizza::slot(k)); }
    eng::Sprite* outline(int step) const { return outlines_.at(pizza::slot(step)); }
    eng::Sprite* toolPanel() const { return panel_; }
    eng::Sprite* flour() const { return flour_; }
    eng::Sprite* dough() const { return dough_; }
    eng::Sprite* sauceLayer() const { return sauce_; }
    eng::Sprite* guideLine() const { return line_; }
    eng::Sprite* startRegion() const { return startRegion_; }
    eng::Sprite* endRegion() const { return endRegion_; }
    // Half h, child c and the small picture of the half child c wants, all 1-based.
    eng::Sprite* half(int h) const { return halves_.at(pizza::slot(h)); }
    eng::Sprite* kid(int c) const { return kids_.at(pizza::slot(c)); }
    eng::Sprite* wantedHalf(int c) const { return wanted_.at(pizza::slot(c)); }
    eng::ParticleEmitter* smoke(int k) const { return smoke_.at(static_cast<std::size_t>(k)); }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    static constexpr int kToolSteps = pizza::kToolSteps;
    static constexpr int kHalves = pizza::kHalves;

    void buildTools();
    void buildKids();
    bool finalWait() const;
    bool isToolStep() const { return currentStep_ >= pizza::kSauceStep && currentStep_ <= pizza::kFruitStep; }
    void slideToolsIn();
    void pickTool(eng::Vec2 at);
    void pickHalf(eng::Vec2 at);
    void pourSauce(int bottle);
    void dropTopping(int k);
    void judgeCut(eng::Vec2 at);
    void cut();
    void dropHalf(int h, eng::Vec2 at);
    void eat(int h);
    void sendHome(eng::Node* item, eng::Vec2 home, bool isHalf);
    eng::Vec2 homeOfHeld() const;

    int currentStep_ = 0;
    int selectedItem_ = 0;
    int sauceChoice_ = 0;

    std::array<std::array<eng::Sprite*, pizza::kMostTools>, kToolSteps> tools_{};
    std::array<std::array<eng::Sprite*, pizza::kMostTools>, kToolSteps> placed_{};
    std::array<eng::Sprite*, kToolSteps> outlines_{};
    std::array<eng::Sprite*, kHalves> halves_{};
    std::array<eng::Sprite*, kHalves> kids_{};
    std::array<eng::Sprite*, kHalves> wanted_{};
    std::array<eng::ParticleEmitter*, pizza::kSmokeSpots.size()> smoke_{};
    eng::Sprite* panel_ = nullptr;
    eng::Sprite* flour_ = nullptr;
    eng::Sprite* dough_ = nullptr;
    eng::Sprite* sauce_ = nullptr;
    eng::Sprite* line_ = nullptr;
    eng::Sprite* startRegion_ = nullptr;
    eng::Sprite* endRegion_ = nullptr;

    static constexpr DragRule kToolDrag{.liftedZ = 10};
    DragAndDrop drag_{*this, kToolDrag};
    LoopingSound eatSound_{*this};
};
