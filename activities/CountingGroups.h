#pragma once
// The fruit groups of the counting games (Counting, and Comparing on its
// balance) as they stand in a scene: fifteen groups built once on their three
// trays, three of them shown a round, the trays shuffled over their places,
// and the dragging of a tray to its target.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "activities/CountingTables.h"
#include "engine/Geometry.h"

class ActivityFrame;
class DragAndDrop;

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace counting {

using Trays = std::array<eng::Sprite*, kTrays>;
using TrayHomes = std::array<eng::Vec2, kTrays>;
using TraySlots = std::array<int, kTrays>;  // the home each tray stands on
using GroupFruits = std::array<std::vector<eng::Sprite*>, kGroups>;
using FruitScale = float (*)(int kind);

// Every group of `draw` as fruit characters of its kind on its tray, in the
// arrangement of its count, at scaleOf(kind), standing on their feet; hidden.
GroupFruits addFruitGroups(const Trays& trays, const RoundDraw& draw, FruitScale scaleOf);

// Each group hops now and then on `timer`, every 1.8 to 3.0 s at its own pace.
void startGroupHops(eng::Node* timer, const GroupFruits& groups);

// Only number n's three groups show.
void showGroupsOf(const GroupFruits& groups, int number);
void hideGroups(const GroupFruits& groups);

// The trays take their places in a clock-seeded shuffle: tray j goes to the
// home of the j-th slot drawn. The slots, tray by tray.
TraySlots placeTrays(const Trays& trays, const TrayHomes& homes);

// Where a touch takes a tray's group: on its fruits as they are drawn now,
// a finger's edge round them, in `space`'s coordinates; empty when none shows.
eng::Rect groupArea(const eng::Sprite* tray, const eng::Node& space);

// 1 + the index of `held` among the trays; 0 when it is none of them.
int trayNumber(const Trays& trays, const eng::Node* held);

// The spoken count, "W4_<fruits>.mp3".
std::string countVoice(int fruits);

// The tray play both games share, on the game's own drag.
//
// A touch began at `at`, the drag armed: every tray whose group's area
// holds it, and that `takeable` allows (all, without one), is lifted, with
// the hint gone, the tap, and its fruits for the asked `number` counted aloud.
void liftTrayAt(ActivityFrame& frame, DragAndDrop& drag, const Trays& trays, int number, eng::Vec2 at,
                const std::function<bool(const eng::Sprite*)>& takeable = {});

// The finger lifted: the tray the drag lets go, on the target, is accepted
// and `taken` when it is the right one and hears "Oh oh" when not; a tray not
// taken slides back to the home of its slot, down to restingZ.
struct TrayTarget {
    std::function<bool(const eng::Sprite* tray)> holds;  // the tray lies on the target
    int rightTray;
    int restingZ;
};
void letGoTray(ActivityFrame& frame, DragAndDrop& drag, const Trays& trays, const TrayHomes& homes,
               const TraySlots& slots, const TrayTarget& target, const std::function<void(int tray)>& taken);

}  // namespace counting
