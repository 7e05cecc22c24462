#pragma once
// Activity 9, sorting: a belt carries fruits in from the left, along the top,
// down a bend and out along the bottom. Two cars stand above it, each with a
// small sign of the one kind it takes this round; the child picks fruits off
// the moving belt and drops each into the car that asks for it. When both
// hold three they drive off to the left, a dot fills, and the next two cars
// come in from the right for two new kinds. Three rounds.
//
// Where it departs from the frame: the first hint waits 3.1 s after "Lets
// Start.mp3"; once finished it ignores every touch, the cars gone and the
// last round's belt still running, with nothing left on it to take.
#include <array>

#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/Trolley.h"

namespace eng {
class Sprite;
}

class W4_SortingView : public ActivityFrame {
public:
    static constexpr int kRounds = 3;
    static constexpr int kCars = 2;
    static constexpr int kKinds = kRounds * kCars;  // one kind a car a round, none twice
    static constexpr int kBeltFruits = 6;           // a round's fruits, three for each car
    static constexpr int kSeats = 3;                // a car is full with three

    // Belt fruits with odd numbers bring the left car's kind (car 0), even ones
    // the right's.
    static constexpr int carOfNumber(int number) { return number % 2 == 1 ? 0 : 1; }

    // Where each car is loaded (its centre); it drives in from 1500 to the
    // right and leaves to 1500 left.
    static constexpr std::array<eng::Vec2, kCars> kCarHomes{{{284.5f, 478.5f}, {772, 484.5f}}};
    static constexpr float kCarTravel = 1500;
    static constexpr float kCarDriveTime = 5;
    static constexpr float kWheelTurnTime = 2;
    // A car's kind sign on the white board of its picture (the car's own
    // space, from its lower-left corner): the middle of what the fruit
    // draws there, at this scale or larger, so at least 38 across.
    static constexpr eng::Vec2 kSignSpot{435, 110};
    static constexpr float kSignScale = 0.23f;

    // The first hint waits for the first fruit the right car takes (sent out
    // 1.6 s in, half a second a belt point) to reach the top of the bend,
    // belt point 3, where the hand sets out from it to that car.
    static constexpr float kFirstHintAt = 1.6f + 0.5f * 4;
    static constexpr FrameSettings kFrame{.className = "W4_SortingView",
                                          .background = "W4_SRBg.png",
                                          .dotTotal = kRounds,
                                          .hintDelay = kFirstHintAt - FrameSettings{}.letsStartDelay,
                                          .completionFlag = true};

    W4_SortingView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_SortingView>(); }

    void ResetView();
    void EnterCar();
    void ExitCar();
    void MoveBelt();
    void SRVCloudEffect();
    void DisplayHandIndication() override;

    // --- where the game stands ----------------------------------------------------
    // The fruit id of kind 1..6: kind r is the left car's in round r, r + 3 the right's.
    int kindId(int kind) const { return kinds_.at(static_cast<std::size_t>(kind - 1)); }
    // The kind car 0 (left) or 1 (right) takes in round 1..3.
    static constexpr int kindOf(int car, int round) { return round + kRounds * car; }
    // Belt fruit `number` (1..6) of `round` brings this kind.
    static constexpr int kindOfNumber(int round, int number) {
        return kindOf(carOfNumber(number), round);
    }
    int roundNumber() const { return roundNumber_; }
    // The picture number the next EnterCar gives the left car (0 stands for 3).
    int carPicture() const { return carPicture_; }
    int loadCount(int car) const { return loads_.at(static_cast<std::size_t>(car)); }
    // 0: nothing carried; else the number of the picked belt fruit.
    int carriedFruit() const { return carried_; }
    bool returnPending() const { return drag_.armed(); }

    const Trolley& car(int c) const { return cars_.at(static_cast<std::size_t>(c)); }
    eng::Sprite* kindSign(int kind) const { return signs_.at(slot(kind)); }
    eng::Sprite* carriedCopy(int kind) const { return copies_.at(slot(kind)); }
    eng::Sprite* seatFruit(int kind, int seat) const {
        return seats_.at(slot(kind)).at(static_cast<std::size_t>(seat));
    }
    eng::Sprite* beltFruit(int round, int number) const {
        return belt_.at(static_cast<std::size_t>(round - 1)).at(static_cast<std::size_t>(number - 1));
    }
    // Runs the belt cycle and the launches it has scheduled, and nothing else.
    eng::Sprite* beltTimer() const { return beltTimer_; }

    TouchMap touchMap() const override;

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    static std::size_t slot(int kind) { return static_cast<std::size_t>(kind - 1); }
    // Fruit `number` of the round under way.
    eng::Sprite* fruitOnBelt(int number) const { return beltFruit(roundNumber_, number); }

    void buildCar(int c);
    void launch(eng::Sprite* fruit);
    void pickUp(eng::Vec2 at);
    void drop();
    void load(int kind, int c);

    // The two cars drive together; the left one's rumble is the pair's.
    static constexpr TrolleyDrive kDrives[kCars] = {
        {.rest = kCarHomes[0], .enterFrom = -kCarTravel,
         .exitBy = -kCarTravel, .driveTime = kCarDriveTime,
         .wheelTurn = kWheelTurnTime, .wheelAngle = -360},
        {.rest = kCarHomes[1], .enterFrom = -kCarTravel,
         .exitBy = -kCarTravel, .driveTime = kCarDriveTime,
         .wheelTurn = kWheelTurnTime, .wheelAngle = -360, .tyreSound = nullptr},
    };
    static constexpr DragRule kFruitDrag{.liftedZ = 10};

    std::array<int, kKinds> kinds_{};
    int roundNumber_ = 0;
    int carPicture_ = 0;
    std::array<int, kCars> loads_{};
    int carried_ = 0;

    std::array<eng::Sprite*, kKinds> signs_{};
    std::array<eng::Sprite*, kKinds> copies_{};
    std::array<std::array<eng::Sprite*, kSeats>, kKinds> seats_{};
    std::array<std::array<eng::Sprite*, kBeltFruits>, kRounds> belt_{};
    eng::Sprite* beltTimer_ = nullptr;
    std::array<Trolley, kCars> cars_{{{*this, kDrives[0]}, {*this, kDrives[1]}}};
    DragAndDrop drag_{*this, kFruitDrag};
};
