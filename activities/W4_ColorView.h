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
    // Basket places A, B, C (1, 2, 3); the fruit at place k belongs in box k.
    static constexpr int kPlaceCount = 3;

    static constexpr FrameSettings kFrame{.className = "W4_ColorView",
                                          .background = "W4_CORBg.png",
                                          .dotTotal = kColourCount,
                                          .hintDelay = 0.3f,
                                          .praiseOnDot = false,
                                          .completionFlag = true};

    // One fruit of a colour: dusty in the basket, clean in its box.
    struct Fruit {
        int id;
        float basketScale;
        eng::Vec2 inBox;  // in the trolley's coordinates, standing there
        float boxScale;
        const char* voice;  // spoken when it lands in its box
    };
    // By colour 1..3, then by place A, B, C.
    static constexpr std::array<std::array<Fruit, kPlaceCount>, kColourCount> kFruits{{
        {{{2, 0.6f, {178, 203}, 1, "Fruit2_Vocal.mp3"},
          {3, 0.6f, {416, 169}, 0.9f, "Fruit3_Vocal.mp3"},
          {4, 0.6f, {596, 153}, 0.6f, "Fruit4_Vocal.mp3"}}},
        {{{6, 0.6f, {188, 210}, 1, "Fruit6_Vocal.mp3"},
          {12, 0.4f, {417, 170}, 0.5f, "Fruit12_Vocal.mp3"},
          {9, 0.4f, {597, 151}, 0.65f, "Fruit9_Vocal.mp3"}}},
        // The purple grapes say the name of the green ones.
        {{{20, 0.7f, {187, 212}, 0.8f, "Fruit20_Vocal.mp3"},
          {18, 0.4f, {430, 173}, 0.5f, "Fruit15_Vocal.mp3"},
          {17, 0.4f, {596, 159}, 0.5f, "Fruit17_Vocal.mp3"}}},
    }};
    static constexpr std::array<eng::Vec2, kPlaceCount> kBasketPlaces{{{817, 427}, {904, 438}, {767, 438}}};
    // Crate k takes the clean fruit of place k (a dusty fruit passes over
    // every crate); the sparkle bursts at its point.
    static constexpr std::array<eng::Vec2, kPlaceCount> kDropRegions{{{179, 200}, {417, 190}, {597, 185}}};
    // Under the shower: a held fruit whose box meets it is washed.
    static constexpr eng::Rect kShowerArea{231, 396, 100, 150};
    static constexpr int kFullDust = 255;
    static constexpr int kDustWashedPerMove = 5;
    static constexpr int kDustLastSpeck = 10;  // at or below: clean at once

    static constexpr eng::Vec2 kShowerSpot{273, 532};
    static constexpr eng::Vec2 kHintFrom{817, 457};  // above place A
    static constexpr eng::Vec2 kHintTo{281, 471};    // the middle of the shower area
    static constexpr TrolleyDrive kTrolleyDrive{.rest = {481.3f, 158.72f}};

    // Opacity of a box fruit that has been placed.
    static constexpr int kPlaced = 254;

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
    static const Fruit& fruitOf(int colour, int place) {
        return kFruits.at(static_cast<std::size_t>(colour - 1)).at(static_cast<std::size_t>(place - 1));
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

    std::array<std::array<Cell, kPlaceCount>, kColourCount> cells_{};
    std::array<eng::Sprite*, kPlaceCount> crates_{};
    eng::ParticleEmitter* shower_ = nullptr;
    eng::Sprite* sprinkler_ = nullptr;
    Trolley trolley_{*this, kTrolleyDrive};
    DragAndDrop drag_{*this, kFruitDrag};

    static constexpr DragRule kFruitDrag{.liftedZ = 15, .trailOffset = {0, 40}};
};
