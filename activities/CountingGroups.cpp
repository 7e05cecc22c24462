#include "activities/CountingGroups.h"

#include <vector>

#include "engine/Sprite.h"
#include "kit/DistinctDraw.h"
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
            body->setVisible(false);
            groups[static_cast<std::size_t>(g)].push_back(body);
        }
    }
    return groups;
}

void startGroupHops(eng::Node* timer, const GroupFruits& groups) {
    for (const auto& group : groups)
        startIdleJumps(timer, {group.begin(), group.end()}, kHopPaceMin, kHopPaceSpread);
}

void showGroupsOf(const GroupFruits& groups, int number) {
    for (int g = 0; g < kGroups; ++g) {
        const bool shown = g / kTrays == number - 1;
        for (eng::Sprite* body : groups[static_cast<std::size_t>(g)]) body->setVisible(shown);
    }
}

void hideGroups(const GroupFruits& groups) {
    for (const auto& group : groups)
        for (eng::Sprite* body : group) body->setVisible(false);
}

std::array<int, kTrays> placeTrays(const Trays& trays, const TrayHomes& homes) {
    reseedFromClock();
    const std::vector<int> drawn = distinctDraw(kTrays, kTrays);
    std::array<int, kTrays> slots{};
    for (std::size_t j = 0; j < slots.size(); ++j) {
        slots[j] = drawn[j];
        trays[j]->setPosition(homes[static_cast<std::size_t>(slots[j])]);
    }
    return slots;
}

eng::Rect groupArea(const eng::Sprite* tray, const eng::Node& space) {
    std::vector<const eng::Node*> fruits;
    for (const eng::Node* f : tray->children())
        if (f->isVisible()) fruits.push_back(f);
    if (fruits.empty()) return {};
    return boxAround(fruits, space, kFingerMargin);
}

int trayNumber(const Trays& trays, const eng::Node* held) {
    for (std::size_t j = 0; j < trays.size(); ++j)
        if (held && trays[j] == held) return static_cast<int>(j) + 1;
    return 0;
}

std::string countVoice(int fruits) { return "W4_" + std::to_string(fruits) + ".mp3"; }

}  // namespace counting
