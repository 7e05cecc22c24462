#pragma once
// The find-and-tap activity opened on a fresh headless launch, with helpers
// to tap shelf fruits where they are drawn and to play whole rounds.
#include <string>
#include <vector>

#include "activities/W4_FindAndTapView.h"
#include "app/Helpers.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"

namespace findtaptest {

using gametest::Launch;
using gametest::referenceDraw;

constexpr int kCounts[6] = {4, 3, 3, 2, 1, 2};

// Where the bag, the child and the shop stand.
constexpr eng::Vec2 kBagHome{220.26f, 589.82f};
constexpr eng::Vec2 kKidHome{865, 373};
constexpr eng::Vec2 kShopHome{275, 0};
// A shelf fruit's opacity tells its state.
constexpr int kAsked = 255;      // of the asked kind, still on the shelf
constexpr int kOtherKind = 254;
constexpr int kCollected = 253;  // tapped this round

inline std::vector<Launch> launchesOverTime(int count) { return gametest::launchesOverTime(count, 300); }
inline std::string vocal(int id) { return "Fruit" + std::to_string(id) + "_Vocal.mp3"; }

class FindTapFixture : public gametest::ActivityFixture<W4_FindAndTapView> {
protected:
    static constexpr double kIntro = 0.5;     // "Lets Start.mp3" and the first hint
    static constexpr double kLanding = 0.6;   // a tapped fruit's jump into the bag
    static constexpr double kWrongPause = 0.7;
    // From the last fruit's landing to the next round: tie 0.2, cart 0.6, 3 s.
    static constexpr double kToNextRound = 3.8;


    eng::Sprite* shelfFruit(int kind, int f) const {
        return view_->shelfFruits(kind).at(static_cast<std::size_t>(f));
    }
    // The asked kind's fruits still on the shelf, in order.
    std::vector<eng::Sprite*> waiting() const {
        std::vector<eng::Sprite*> out;
        for (eng::Sprite* fruit : view_->shelfFruits(view_->askedKind()))
            if (fruit->opacity() == kAsked) out.push_back(fruit);
        return out;
    }
    // A fruit of another kind still on the shelf.
    eng::Sprite* otherKindFruit() const {
        for (int kind = 0; kind < 6; ++kind)
            for (eng::Sprite* fruit : view_->shelfFruits(kind))
                if (fruit->opacity() == kOtherKind && fruit->isVisible()) return fruit;
        return nullptr;
    }
    int visibleBagFruits(int kind) const {
        int shown = 0;
        for (const eng::Sprite* inside : view_->bagFruits(kind)) shown += inside->isVisible() ? 1 : 0;
        return shown;
    }

    // Taps every waiting fruit, one as soon as input returns after the other,
    // and returns how many it tapped; the last one is landing when it returns.
    int tapAllWaiting() {
        int taps = 0;
        for (auto left = waiting(); !left.empty(); left = waiting(), ++taps) {
            tap(left.front());
            step(kLanding + kFrame);
        }
        return taps;
    }
    void solveRound() {
        tapAllWaiting();
        step(kToNextRound);
    }

};

}  // namespace findtaptest
