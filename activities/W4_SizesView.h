#pragma once
// Activity 5, sizes: three helicopters, a large, a medium and a small one,
// fly in and hover over a road. Each round a car brings three fruits of one
// kind in three sizes; they jump down onto the road and the car drives on.
// The child drags each fruit to the helicopter of its size, where it takes a
// seat. Three rounds, a dot each; after the third the helicopters fly away,
// each carrying one fruit of every round's kind.
//
// Where it departs from the frame: two timer sprites (the second runs the
// intro), the first hint 7 s in, no completion flag, and a correct drop
// leaves input on. A fruit that is picked up stops whatever hop it was in
// and takes its own size again, so the three sizes always stay true.
#include <array>

#include "activities/SizesTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/Trolley.h"

namespace eng {
class Layer;
class Sprite;
}  // namespace eng

class W4_SizesView : public ActivityFrame {
public:
    static constexpr FrameSettings kFrame{.className = "W4_SizesView",
                                          .background = "W4_SZBg.png",
                                          .dotTotal = sizes::kRounds,
                                          .hintDelay = 6.5f};

    // The helicopters, in the order they are built: large, medium, small.
    enum HelicopterId { kLarge = 0, kMedium = 1, kSmall = 2 };
    // The helicopter that takes size index i.
    static constexpr HelicopterId helicopterFor(int sizeIndex) {
        return static_cast<HelicopterId>(sizes::kSizes - 1 - sizeIndex);
    }

    W4_SizesView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_SizesView>(); }

    void ResetView();
    void EnterCar();
    void ExitCar();
    void RotateWheel();
    void StopWheel();
    void HelicopterEnter();
    void HelicopterStart();
    void HelicopterExit();
    void SZCloudEffect();
    void DisplayHandIndication() override;

    // --- where the play stands -----------------------------------------------
    int roundNumber() const { return roundNumber_; }
    // Fruit kind of round r = 1..3.
    int roundKind(int r) const { return roundKinds_.at(slot(r - 1)); }
    int carPicture() const { return carPicture_; }
    // 0: nothing held; i + 1: the current round's fruit of size index i.
    int selectedItem() const;
    bool returnOnRelease() const { return drag_.armed(); }

    eng::Layer* helicopter(HelicopterId h) const { return helicopters_.at(slot(h)); }
    eng::Sprite* rotor(HelicopterId h) const { return rotors_.at(slot(h)); }
    eng::Sprite* seatFruit(HelicopterId h, int seat) const { return seatFruits_.at(slot(h)).at(slot(seat)); }
    // Round r = 1..3, size index i.
    eng::Sprite* carFruit(int r, int i) const { return carFruits_.at(slot(r - 1)).at(slot(i)); }
    eng::Sprite* dropZone(int sizeIndex) const { return dropZones_.at(slot(sizeIndex)); }
    const Trolley& car() const { return car_; }
    eng::Sprite* cabin(HelicopterId h) const { return cabins_.at(slot(h)); }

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
    static std::size_t slot(int k) { return static_cast<std::size_t>(k); }
    void buildHelicopters();
    void buildCar();
    void buildCarFruits();
    void startSeatHops();
    void startCarFruitHops();
    void jumpDown();
    void seat(int sizeIndex);
    bool roundCleared() const;
    // Where a fruit of size index i lands on its helicopter: the cabin as it
    // is drawn now, less what a helicopter in front of it hides.
    eng::Rect dropArea(int sizeIndex) const;

    int roundNumber_ = 0;
    std::array<int, sizes::kRounds> roundKinds_{};
    int carPicture_ = 0;
    eng::Sprite* introTimer_ = nullptr;
    std::array<eng::Layer*, 3> helicopters_{};
    std::array<eng::Sprite*, 3> rotors_{};
    std::array<eng::Sprite*, 3> cabins_{};
    std::array<std::array<eng::Sprite*, sizes::kRounds>, 3> seatFruits_{};
    int helicopterIndex_ = 0;  // 1 large, 2 medium, 3 small: the one HelicopterStart turns
    std::array<std::array<eng::Sprite*, sizes::kSizes>, sizes::kRounds> carFruits_{};
    std::array<eng::Sprite*, sizes::kSizes> dropZones_{};
    Trolley car_{*this, kCarDrive};
    DragAndDrop drag_{*this, kFruitDrag};

    static constexpr eng::Vec2 kCarHome{453, 100};
    static constexpr TrolleyDrive kCarDrive{.rest = kCarHome,
                                            .enterFrom = 1500,
                                            .exitBy = 2000,
                                            .driveTime = 5,
                                            .wheelTurn = 2,
                                            .wheelAngle = -360};
    static constexpr DragRule kFruitDrag{.liftedZ = 10, .trailOffset = {0, 40}};
};
