// The hint waits on the child: a hint due after the child has taken
// something (and still holds it, for the drags) never starts, on the
// activities whose first hint comes from their intro.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "activities/ActivityIndex.h"
#include "activities/W4_ColorView.h"
#include "activities/W4_ComparingView.h"
#include "activities/W4_MatchingView.h"
#include "activities/W4_PatternView.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "kit/HintHelper.h"
#include "tests/support/GameFixture.h"

namespace {

// Where in the layer the child takes the thing the first hint points at.
using TakePoint = std::function<eng::Vec2(eng::Node& layer)>;

struct HintCase {
    const char* name;
    int activity;
    double takeAt;    // after set-up, before the hint is due
    double hintDue;   // after set-up
    TakePoint take;
};

const HintCase kHintCases[] = {
    {"matching", 1, 1.0, 3.0,
     [](eng::Node& l) { return dynamic_cast<W4_MatchingView&>(l).box(0)->position(); }},
    {"pattern", 13, 1.0, 3.5,
     [](eng::Node& l) {
         auto& v = dynamic_cast<W4_PatternView&>(l);
         return v.shelfFruit(v.answer())->position() + eng::Vec2{0, 30};
     }},
    {"colours", 14, 0.1, 0.8,
     [](eng::Node& l) {
         auto& v = dynamic_cast<W4_ColorView&>(l);
         return v.basketFruit(v.currentColour(), 1)->position();
     }},
    {"comparing", 4, 0.1, 0.5,
     [](eng::Node& l) {
         auto& v = dynamic_cast<W4_ComparingView&>(l);
         return v.tray(v.correctTray())->position() + eng::Vec2{0, 30};
     }},
};

class HintRule : public gametest::GameFixture, public ::testing::WithParamInterface<HintCase> {
protected:
    void openCase() {
        launch();
        ASSERT_TRUE(openActivity(GetParam().activity));
        setUp_ = now();
        step(kFrame);
        frame_ = dynamic_cast<ActivityFrame*>(layer());
        ASSERT_NE(frame_, nullptr);
    }
    void touch(eng::TouchPhase phase, eng::Vec2 inLayer) {
        const eng::Vec2 p = frame_->convertToWorldSpace(inLayer);
        runtime().touch(phase, p.x, p.y);
    }
    bool handShown() const { return frame_->hintLayer()->hand(0)->isVisible(); }
    double setUp_ = 0;
    ActivityFrame* frame_ = nullptr;
};

TEST_P(HintRule, AHintDueAfterTheChildTookSomethingNeverStarts) {
    openCase();
    const HintCase& c = GetParam();
    stepTo(setUp_ + c.takeAt);
    const eng::Vec2 at = c.take(*frame_);
    touch(eng::TouchPhase::Began, at);
    ASSERT_GT(frame_->stepsBegun(), 0) << "the touch took nothing";
    for (double t = c.takeAt; t < c.hintDue + 1.5; t += 0.1) {
        step(0.1);
        touch(eng::TouchPhase::Moved, at + eng::Vec2{2, 2});
        EXPECT_FALSE(handShown()) << "at " << now() - setUp_ << " s";
    }
}

TEST_P(HintRule, TheHintStillComesWhenNothingWasTaken) {
    openCase();
    stepTo(setUp_ + GetParam().hintDue + 0.2);
    EXPECT_TRUE(handShown());
}

INSTANTIATE_TEST_SUITE_P(Activities, HintRule, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
