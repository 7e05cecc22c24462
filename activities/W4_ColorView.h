#pragma once
// Activity 14, colours: each round three dusty fruits of one colour lie in
// the basket on the right. The child holds a fruit under the shower on the
// left until the dust is washed off, then drops it into its own box on the
// trolley, where it shows up with a jump and says its name. With all three
// boxes full the dot pops and the trolley drives off, to come back for the
// next colour: three rounds, the colours in a random order.
//
// Where it departs from the frame: no spoken praise, the first hint follows
// "Lets Start.mp3" after only 0.3 s, and every release sends the held fruit
// home with "ToolReturn.mp3", a placed one too (hidden by then).
#include <array>

#include "activities/ColorTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/Trolley.h"

namespace eng {
class ParticleEmitter;
class Sprite;
}  // namespace eng

class W4_ColorView : public ActivityFrame {
public:
    static constexpr int kColourCount = 3;

    static constexpr FrameSettings kFrame{.className = "W4_ColorView",
                                          .background = "W4_CORBg.png",
                                          .dotTotal = kColourCount,
                                          .hintDelay = 0.3f,
                                          .praiseOnDot = false,
                                          .completionFlag = true};

    static constexpr TrolleyDrive kTrolleyDrive{.rest = {481.3f, 158.72f}};

    W4_ColorView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_ColorView>(); }

    void ResetView();
    void EnterTrolly();
    void ExitTrolly();
    void RotateWheel();
    void StopWheel();
    void StartWater();
    void StopWater();
    void CORCloudEffect();
    void DisplayHandIndication() override;

    // --- where the round stands ----------------------------------------------
    int colourOrder(int round) const { return colourOrder_.at(static_cast<std::size_t>(round)); }
    int roundIndex() const { return roundIndex_; }
    int currentColour() const { return colourOrder(roundIndex_); }
    int heldPlace() const { return heldPlace_; }

    // Colour 1..3, place 1..3.
    eng::Sprite* basketFruit(int colour, int place) const { return cell(colour, place).basket; }
    eng::Sprite* dust(int colour, int place) const { return cell(colour, place).dust; }
    eng::Sprite* boxFruit(int colour, int place) const { return cell(colour, place).box; }
    // Region 1..3.
    // The crate that takes the fruit of place k, on the trolley.
    eng::Sprite* crate(int k) const { return crates_.at(static_cast<std::size_t>(k - 1)); }

    eng::Rect dropArea(int k) const;
    TouchMap touchMap() const override;
    eng::ParticleEmitter* shower() const { return shower_; }
    eng::Sprite* sprinkler() const { return sprinkler_; }
    const Trolley& trolley() const { return trolley_; }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    struct Cell {
        eng::Sprite* basket = nullptr;
        eng::Sprite* dust = nullptr;
        eng::Sprite* box = nullptr;
    };
    const Cell& cell(int colour, int place) const {
        return cells_.at(static_cast<std::size_t>(colour - 1)).at(static_cast<std::size_t>(place - 1));
    }

    void buildFruits();
    void wash(eng::Node* fruitBody);
    // The first region the released fruit meets, 0 for none; a dusty fruit meets none.
    int regionUnder(const eng::Node* fruitBody) const;
    void placeInBox(int place);
    bool roundFilled() const;

    std::array<int, kColourCount> colourOrder_{};
    int roundIndex_ = 0;
    int heldPlace_ = 0;

    std::array<std::array<Cell, colours::kPlaceCount>, kColourCount> cells_{};
    std::array<eng::Sprite*, colours::kPlaceCount> crates_{};
    eng::ParticleEmitter* shower_ = nullptr;
    eng::Sprite* sprinkler_ = nullptr;
    Trolley trolley_{*this, kTrolleyDrive};
    DragAndDrop drag_{*this, kFruitDrag};

    static constexpr DragRule kFruitDrag{.liftedZ = 15, .trailOffset = {0, 40}};
};
