#pragma once
// The matching activity opened on a fresh headless launch, with helpers to
// step by the activity's own clock and to open boxes by item.
#include <array>
#include <string>
#include <vector>

#include "activities/W4_MatchingView.h"
#include "app/Helpers.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace matchingtest {

using gametest::Launch;

inline bool isBox(const eng::Node& n) {
    return n.file() == "W4_MTCBox1.png" || n.file() == "W4_MTCBox2.png";
}

inline std::string vocal(int id) { return "Fruit" + std::to_string(id) + "_Vocal.mp3"; }

// The ten places, 0..4 along the upper row and 5..9 along the lower.
constexpr float kColumns[5] = {227.98f, 380.55f, 536.95f, 697.19f, 850.71f};
constexpr float kUpperRow = 380.93f, kLowerRow = 179.2f;
inline eng::Vec2 placeAt(int p) { return {kColumns[p % 5], p < 5 ? kUpperRow : kLowerRow}; }
// Ten boxes hide five pairs.
constexpr int kPairs = 5, kItems = 10;

class MatchingFixture : public gametest::ActivityFixture<W4_MatchingView> {
protected:
    // The boxes have all dropped and the intro is over.
    static constexpr double kSettled = 3.1;

    void tapBox(int item) { tap(view_->box(item)); }
    void tapFruit(int item) { tap(view_->fruit(item)); }

    // Items 2p and 2p + 1 show pair p.
    static std::array<int, 2> pairItems(int pair) { return {2 * pair, 2 * pair + 1}; }

    // Where fruit `item` stands, and where its box rests over it.
    eng::Vec2 placeOf(int item) const {
        return placeAt(view_->placeOf(item));
    }
    eng::Vec2 restingSpot(int item) const { return placeOf(item) - eng::Vec2{0, 10}; }

};

}  // namespace matchingtest
