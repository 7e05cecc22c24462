/*
 * Builds the fruits of all fifteen groups once, hidden on their trays, and then serves each round
 * by switching visibility. Touch follows what is visible, so showGroupsOf has to run before
 * liftTrayAt can find a tray. No state is kept here: the caller holds the fruits from
 * addFruitGroups and the slots from placeTrays, and must pass letGoTray those same slots so a tray
 * slides back to where it was put.
 */
#include "activities/CountingGroups.h"

#include <vector>

#include "app/Helpers.h"
#include "engine/Sprite.h"
#include "kit/ActivityFrame.h"
#include "kit/DistinctDraw.h"
#include "kit/DragAndDrop.h"
#include "kit/FruitCharacter.h"
#include "kit/TouchMap.h"

namespace counting {

namespace {
constexpr float kHopPaceMin = 1.8f;
constexpr float kHopPaceSpread = 1.2f;
}  // namespace

GroupFruits addFruitGroups(const Trays& trays, const RoundDraw& draw, FruitScale scaleOf) {
    GroupFruits groups;
    for (int g = 0; g < kGroups; ++g) {
        const int kind = draw.groupFruitIds[static_cast<std::size_t>(g)];
        const int count = kGroupCounts[static_cast<std::size_t>(g)];
        for (int f = 0; f < count; ++f) {
            const FruitSpot& spot = spotOf(count, f);
            eng::Sprite* body = getFruit(kind, trays[static_cast<std::size_t>(trayOfGroup(g))]);
            body->setScale(scaleOf(kind));
            body->setAnchorPoint({0.5f, 0});
            body->setLocalZOrder(spot.inFront ? kFrontZ : kBackZ);
            body->setPosition(spot.at);
            // Five groups share each tray, so fruits left visible here would stand among each
            // other.
            body->setVisible(false);
            groups[static_cast<std::size_t>(g)].push_back(body);
        }
    }
    return groups;
}

// Hidden groups are started too, so a change of round needs no new call.
void startGroupHops(eng::Node* timer, const GroupFruits& groups) {
    for (const auto& group : groups)
        startIdleJumps(timer, {group.begin(), group.end()}, kHopPaceMin, kHopPaceSpread);
}

void showGroupsOf(const GroupFruits& groups, int number) {
    for (int g = 0; g < kGroups; ++g) {
        // For number 2, groups 3, 4 and 5 divide to 1 and show, one on each tray.
        const bool shown = g / kTrays == number - 1;
        for (eng::Sprite* body : groups[static_cast<std::size_t>(g)]) body->setVisible(shown);
    }
}

void hideGroups(const GroupFruits& groups) {
    for (const auto& group : groups)
        for (eng::Sprite* body : group) body->setVisible(false);
}

TraySlots placeTrays(const Trays& trays, const TrayHomes& homes) {
    reseedFromClock();
    const std::vector<int> drawn = distinctDraw(kTrays, kTrays);
    TraySlots slots{};
    for (std::size_t j = 0; j < slots.size(); ++j) {
        // If 2, 0, 1 is drawn, tray 0 stands at homes[2].
        slots[j] = drawn[j];
        trays[j]->setPosition(homes[static_cast<std::size_t>(slots[j])]);
    }
    return slots;
}

eng::Rect groupArea(const eng::Sprite* tray, const eng::Node& space) {
    std::vector<const eng::Node*> fruits;
    for (const eng::Node* f : tray->children())
        if (f->isVisible()) fruits.push_back(f);
    // With no fruit showing there is nothing to box, and the empty area keeps the tray from being
    // picked.
    if (fruits.empty()) return {};
    return boxAround(fruits, space, kFingerMargin);
}

int trayNumber(const Trays& trays, const eng::Node* held) {
    for (std::size_t j = 0; j < trays.size(); ++j)
        if (held && trays[j] == held) return static_cast<int>(j) + 1;
    return 0;
}

std::string countVoice(int fruits) { return "W4_" + std::to_string(fruits) + ".mp3"; }

void liftTrayAt(ActivityFrame& frame, DragAndDrop& drag, const Trays& trays, int number, eng::Vec2 at,
                const std::function<bool(const eng::Sprite*)>& takeable) {
    for (int j = 0; j < kTrays; ++j) {
        eng::Sprite* tray = trays[static_cast<std::size_t>(j)];
        if ((takeable && !takeable(tray)) || !groupArea(tray, frame).containsPoint(at)) continue;
        frame.HideHandIndication();
        TapSound();
        drag.lift(tray, at);
        // For number 3, tray 1 carries group 7 with three fruits, so W4_3.mp3 plays.
        playSoundAfterDelay(&frame, countVoice(fruitsOn(number, j)), 0);
    }
}

// The callback copies the tray pointer and restingZ, so it does not depend on target outliving
// this call.
void letGoTray(ActivityFrame& frame, DragAndDrop& drag, const Trays& trays, const TrayHomes& homes,
               const TraySlots& slots, const TrayTarget& target, const std::function<void(int tray)>& taken) {
    if (!drag.release()) return;
    // A held node that is no tray makes j -1, and the checked at() below then throws instead of
    // reading outside the array.
    const int j = trayNumber(trays, drag.held()) - 1;
    eng::Sprite* tray = trays.at(static_cast<std::size_t>(j));
    if (target.holds(tray)) {
        if (j == target.rightTray) {
            drag.accept();
            taken(j);
        } else {
            frame.PlayOhOh();
        }
    }
    // Still armed: a miss, or the wrong tray.
    drag.returnHome(homes[static_cast<std::size_t>(slots[static_cast<std::size_t>(j)])],
                    [tray, z = target.restingZ] { tray->setLocalZOrder(z); });
}

}  // namespace counting
