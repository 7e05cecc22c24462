#pragma once
// The silhouettes activity opened on a fresh headless launch, with the
// child's moves as helpers: take a fruit from the counter's heap and let it
// go where its anchor (the middle of its base) should land. Points are in
// the activity layer's space and are touched where the layer shows them, so
// wide screens play the same.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "activities/W4_SilhouettesView.h"
#include "app/Helpers.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"

namespace silhouettestest {

using gametest::Launch;

// The shelves' slots and the counter's spots, by slot 3 (row - 1) + size.
constexpr std::array<eng::Vec2, 9> kSlots{{{116.68f, 582.49f}, {250.61f, 575.49f}, {422.76f, 575.49f},
                                           {119.56f, 310.1f}, {264.04f, 303.1f}, {424.68f, 303.1f},
                                           {110.92f, 58.2f}, {250.46f, 51.2f}, {412.21f, 51.2f}}};
constexpr std::array<eng::Vec2, 9> kCounterSpots{{{672.24f, 83.97f}, {785.46f, 8.19f}, {854.55f, 58.37f},
                                                  {649.21f, 59.39f}, {688.55f, 16.38f}, {737.49f, 49.15f},
                                                  {638.66f, 10.24f}, {710.62f, 70.66f}, {847.83f, 0}}};
constexpr std::array<float, 3> kScales{0.3f, 0.4f, 0.6f};
constexpr int slot(int row, int size) { return 3 * (row - 1) + size; }
// Round 1 brings kinds 1..3, a shelf row each; round 2 kinds 4..6.
constexpr int kindAt(int round, int row) { return 3 * (round - 1) + row; }
inline eng::Vec2 slotPoint(int row, int size) { return kSlots[static_cast<std::size_t>(slot(row, size))]; }
inline eng::Vec2 counterSpot(int row, int size) {
    return kCounterSpots[static_cast<std::size_t>(slot(row, size))];
}
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

class SilhouettesFixture : public gametest::ActivityFixture<W4_SilhouettesView> {
protected:
    // The counter and the fruits have slid in.
    static constexpr double kRoundReady = 1.5;
    // From the ninth fruit on the shelf to the next round's set-up.
    static constexpr double kRoundChange = 2.1;


    eng::Sprite* fruit(int row, int size) const { return view_->roundFruit(row, size); }
    eng::Sprite* shadow(int row, int size) const {
        return view_->silhouette(kindAt(view_->roundNumber(), row), size);
    }
    int fruitId(int row) const {
        return view_->kindId(kindAt(view_->roundNumber(), row));
    }

    // --- touches in layer space ---------------------------------------------
    void touchLayer(eng::TouchPhase phase, eng::Vec2 p) {
        const eng::Vec2 w = view_->convertToWorldSpace(p);
        runtime().touch(phase, w.x, w.y);
    }
    void down(eng::Vec2 p) { touchLayer(eng::TouchPhase::Began, p); }
    void move(eng::Vec2 p) { touchLayer(eng::TouchPhase::Moved, p); }
    void up(eng::Vec2 p) { touchLayer(eng::TouchPhase::Ended, p); }
    // Slides the finger from `from` to `to` in four moves a frame apart and
    // lifts it there.
    void slideAndLift(eng::Vec2 from, eng::Vec2 to) {
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            move(from + (to - from) * (static_cast<float>(k) / 4));
        }
        up(to);
    }

    // The fruits the heap offers a touch in, in the order a touch tries them.
    std::vector<eng::Sprite*> pickUpOrder() const {
        std::vector<eng::Sprite*> order;
        for (int size = 0; size < 3; ++size)
            for (int row = 1; row <= 3; ++row) order.push_back(fruit(row, size));
        return order;
    }
    // A point of the fruit's box that no waiting fruit tried before it
    // covers (its middle when free); the fruit's position when there is none.
    eng::Vec2 grabPoint(int row, int size) const {
        const eng::Sprite* wanted = fruit(row, size);
        const eng::Rect box = wanted->boundingBox();
        const auto takes = [&](eng::Vec2 p) {
            for (const eng::Sprite* before : pickUpOrder()) {
                if (before == wanted) return true;
                if (before->opacity() == 255 && before->boundingBox().containsPoint(p)) return false;
            }
            return false;
        };
        const eng::Vec2 middle = gametest::GameFixture::centre(box);
        if (takes(middle)) return middle;
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 10; ++j)
                if (const eng::Vec2 p{box.minX() + box.size.width * static_cast<float>(i) / 10,
                                      box.minY() + box.size.height * static_cast<float>(j) / 10};
                    takes(p))
                    return p;
        return wanted->position();
    }
    // Takes the fruit from the counter and lets it go with its anchor at `to`.
    void dropAt(int row, int size, eng::Vec2 to) {
        const eng::Vec2 from = grabPoint(row, size);
        down(from);
        slideAndLift(from, to);
    }
    void place(int row, int size) { dropAt(row, size, slotPoint(row, size)); }
    // Every fruit of the round onto its silhouette, then on to the next round.
    void solveRound() {
        for (int size = 0; size < 3; ++size) {
            for (int row = 1; row <= 3; ++row) {
                place(row, size);
                step(0.25);
            }
        }
        step(kRoundChange);
    }


};

}  // namespace silhouettestest
