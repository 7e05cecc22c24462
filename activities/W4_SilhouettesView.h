#pragma once
// Activity 7, silhouettes: a fruit shop. The shelves on the left show nine
// dark silhouettes, three fruit kinds in three sizes; a counter slides in
// with a customer and a heap of the same nine fruits. The child drags each
// fruit onto the silhouette of its own kind and size, where it jumps and
// says its name. Nine on the shelves and the customer and the counter
// leave; the second round brings three other kinds. A dot a round.
//
// Where it departs from the frame: no spoken praise (the fruits' names are
// the reward), and a wrong drop plays "Oh_Oh.mp3" once for every other
// silhouette the fruit lies on before the fruit slides back.
#include <array>

#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"

namespace eng {
class Sprite;
}

class W4_SilhouettesView : public ActivityFrame {
public:
    static constexpr int kRounds = 2;
    static constexpr int kRows = 3;   // a round's kinds, one shelf each
    static constexpr int kSizes = 3;
    static constexpr int kKinds = kRounds * kRows;
    static constexpr int kCustomers = 4;

    static constexpr FrameSettings kFrame{.className = "W4_SilhouettesView",
                                          .background = "W4_SHBackBg.png",
                                          .dotTotal = kRounds,
                                          .hintDelay = 1.0f,
                                          .praiseOnDot = false,
                                          .completionFlag = true};

    W4_SilhouettesView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_SilhouettesView>(); }

    void ResetView();
    void EnterShop();
    void ExitShop();
    void EnterKid();
    void ExitKid();
    void CheckCompCounter();
    void DisplayHandIndication() override;

    static constexpr int slotOf(int row, int size) { return kSizes * (row - 1) + size; }
    // Where the silhouette of a round's row and size stands.
    static eng::Vec2 silhouetteSpot(int round, int row, int size);

    // Kind k = 1..6 (1..3 in round 1, 4..6 in round 2) and its fruit id.
    int kindId(int k) const { return kindIds_.at(static_cast<std::size_t>(k - 1)); }
    static constexpr int kindOf(int round, int row) { return kRows * (round - 1) + row; }
    eng::Sprite* fruit(int k, int size) const { return at(fruits_, k, size); }
    eng::Sprite* silhouette(int k, int size) const { return at(silhouettes_, k, size); }
    // The fruit of the running round at `row` and `size`.
    eng::Sprite* roundFruit(int row, int size) const { return fruit(kindOf(round_, row), size); }

    int roundNumber() const { return round_; }
    int placedCount() const { return placed_; }
    eng::Rect dropArea(int slot) const;
    int slotUnder(eng::Vec2 at) const;
    TouchMap touchMap() const override;
    // 0: nothing held; otherwise slot + 1 of the held fruit (held until it is home).
    int heldFruit() const;
    bool returnPending() const { return drag_.armed(); }
    // Child 1 or 2 serves round 1, child 3 or 4 round 2.
    int customerOfRound(int round) const {
        return roundCustomers_.at(static_cast<std::size_t>(round - 1));
    }
    eng::Sprite* customer(int n) const { return customers_.at(static_cast<std::size_t>(n - 1)); }
    // 1: the front (over the waiting fruits), 2: the back.
    eng::Sprite* counter(int n) const { return counters_.at(static_cast<std::size_t>(n - 1)); }
    eng::Sprite* fruitTimer() const { return busyMarker(); }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    eng::Node* introTimer() override { return startTimer_; }
    void startEntry() override;
    void onCompleted() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    using Grid = std::array<std::array<eng::Sprite*, kSizes>, kKinds>;
    static eng::Sprite* at(const Grid& grid, int k, int size) {
        return grid.at(static_cast<std::size_t>(k - 1)).at(static_cast<std::size_t>(size));
    }

    void addCustomers();
    void addFruitsAndSilhouettes();
    void startIdleJumps();
    void stackHeap();
    void placeOnShelf(eng::Sprite* held, int slot);

    static constexpr DragRule kFruitDrag{.liftedZ = 20, .trailOffset = {0, 20}};

    std::array<int, kKinds> kindIds_{};
    Grid fruits_{};
    Grid silhouettes_{};
    std::array<eng::Sprite*, kCustomers> customers_{};
    std::array<int, kRounds> roundCustomers_{};
    std::array<eng::Sprite*, 2> counters_{};
    int round_ = 0;
    int placed_ = 0;
    eng::Sprite* startTimer_ = nullptr;
    DragAndDrop drag_{*this, kFruitDrag};
};
