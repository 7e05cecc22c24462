#pragma once
// Activity 9, sorting: a belt carries fruits in from the left, along the top,
// down a bend and out along the bottom. Two cars stand above it, each with a
// small sign of the one kind it takes this round; the child picks fruits off
// the moving belt and drops each into the car that asks for it. When both
// hold three they drive off to the left, a dot fills, and the next two cars
// come in from the right for two new kinds. Three rounds.
//
// Where it departs from the frame: the first hint waits 3.0 s after "Lets
// Start.mp3"; once finished it ignores every touch, the cars gone and the
// last round's belt still running, with nothing left on it to take.
#include <array>

#include "activities/SortingTables.h"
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
    static constexpr FrameSettings kFrame{.className = "W4_SortingView",
                                          .background = "W4_SRBg.png",
                                          .dotTotal = sorting::kRounds,
                                          .hintDelay = 3.0f,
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
    static constexpr int kindOf(int car, int round) { return round + sorting::kRounds * car; }
    // Belt fruit `number` (1..6) of `round` brings this kind.
    static constexpr int kindOfNumber(int round, int number) {
        return kindOf(sorting::carOfNumber(number), round);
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
    static constexpr TrolleyDrive kDrives[sorting::kCars] = {
        {.rest = sorting::kCarHomes[0], .enterFrom = -sorting::kCarTravel,
         .exitBy = -sorting::kCarTravel, .driveTime = sorting::kCarDriveTime,
         .wheelTurn = sorting::kWheelTurnTime, .wheelAngle = -360},
        {.rest = sorting::kCarHomes[1], .enterFrom = -sorting::kCarTravel,
         .exitBy = -sorting::kCarTravel, .driveTime = sorting::kCarDriveTime,
         .wheelTurn = sorting::kWheelTurnTime, .wheelAngle = -360, .tyreSound = nullptr},
    };
    static constexpr DragRule kFruitDrag{.liftedZ = 10};

    std::array<int, sorting::kKinds> kinds_{};
    int roundNumber_ = 0;
    int carPicture_ = 0;
    std::array<int, sorting::kCars> loads_{};
    int carried_ = 0;

    std::array<eng::Sprite*, sorting::kKinds> signs_{};
    std::array<eng::Sprite*, sorting::kKinds> copies_{};
    std::array<std::array<eng::Sprite*, sorting::kSeats>, sorting::kKinds> seats_{};
    std::array<std::array<eng::Sprite*, sorting::kBeltFruits>, sorting::kRounds> belt_{};
    eng::Sprite* beltTimer_ = nullptr;
    std::array<Trolley, sorting::kCars> cars_{{{*this, kDrives[0]}, {*this, kDrives[1]}}};
    DragAndDrop drag_{*this, kFruitDrag};
};
