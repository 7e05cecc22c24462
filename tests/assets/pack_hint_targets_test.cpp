// Every activity's first hint puts the hand's finger tip on what the child is
// to touch, on a 4:3 and a wide screen: the tip, read from the hand picture
// of the pack, lies inside the box of a play item there (not merely over
// the background or a shelf).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <stb_image.h>

#include "activities/ActivityIndex.h"
#include "app/Helpers.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr const char* kHand = "HandIndication.png";
constexpr float kLargestItem = 400;  // wider or taller is scenery, not an item
constexpr double kHintWithin = 8;    // seconds after set-up

struct Case {
    int activity;
    eng::Size surface;
    std::string name() const {
        return std::string(activityEntry(activity)->className) + "_" + std::to_string(static_cast<int>(surface.width)) +
               "x" + std::to_string(static_cast<int>(surface.height));
    }
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name(); }

std::vector<Case> cases() {
    std::vector<Case> all;
    for (int k = 1; k <= kActivityCount; ++k) {
        if (!activityEntry(k) || !activityEntry(k)->factory) continue;
        for (const eng::Size surface : {eng::Size{1024, 768}, eng::Size{1280, 720}}) all.push_back({k, surface});
    }
    return all;
}

// The finger tip in the hand picture's own space (origin lower left): the
// drawn pixel nearest the picture's upper left corner.
eng::Vec2 fingerTipOfPicture() {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load((std::string(PIPFRUIT_PACK_DIR) + "/" + kHand).c_str(), &w, &h, &channels, 4);
    eng::Vec2 tip;
    double nearest = std::numeric_limits<double>::max();
    for (int y = 0; data && y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (data[(y * w + x) * 4 + 3] < 128 || std::hypot(x, y) >= nearest) continue;
            nearest = std::hypot(x, y);
            tip = {x + 0.5f, static_cast<float>(h) - y - 0.5f};
        }
    }
    stbi_image_free(data);
    return tip;
}

bool shown(const eng::Node& n) {
    for (const eng::Node* p = &n; p; p = p->parent())
        if (!p->isVisible() || p->opacity() == 0) return false;
    return true;
}

class HintTargetTest : public gametest::GameFixture, public testing::WithParamInterface<Case> {};

TEST_P(HintTargetTest, TheFirstHintsFingerTipLiesOnAPlayItem) {
    gametest::Launch how;
    how.surface = GetParam().surface;
    launch(how);
    replace(activityEntry(GetParam().activity)->factory());
    const eng::Vec2 tipInPicture = fingerTipOfPicture();
    eng::Node* hand = nullptr;
    for (double t = 0; t < kHintWithin && !hand; t += 1.0 / 60) {
        step(1.0 / 60);
        for (eng::Node* n : findAllByFile(kHand))
            if (shown(*n)) hand = n;
    }
    ASSERT_NE(hand, nullptr) << "no hint within " << kHintWithin << " s";
    const eng::Vec2 tip = hand->convertToWorldSpace(tipInPicture);
    std::vector<std::string> under;
    for (eng::Node* n : findAll([&](const eng::Node& node) { return &node != hand && !node.file().empty() && shown(node); })) {
        const eng::Rect box = n->worldBox();
        if (box.size.width <= kLargestItem && box.size.height <= kLargestItem && box.containsPoint(tip)) under.push_back(n->file());
    }
    EXPECT_FALSE(under.empty()) << "the finger tip at (" << tip.x << ", " << tip.y << ") touches no play item";
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, HintTargetTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name(); });

}  // namespace
