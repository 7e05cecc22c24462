// Every activity's touch map held against the pictures it stands for, at a
// moment of play when its things are in place, on both screen shapes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "activities/ActivityIndex.h"
#include "kit/ActivityFrame.h"
#include "tests/activities/pizza_fixture.h"
#include "tests/assets/pack_touchmap.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ThroughChooser.h"

namespace {

struct MapCase {
    const char* name;
    int activity;
    double settle;  // seconds after set-up: the things have come in and stand still
};
constexpr MapCase kMapCases[] = {
    {"matching", 1, 3},  {"counting", 2, 10},   {"findtap", 3, 6},     {"comparing", 4, 3}, {"sizes", 5, 9},
    {"puzzle", 6, 1},    {"silhouettes", 7, 6}, {"sorting", 9, 6},   {"hideandseek", 11, 8},
    {"pattern", 13, 6},  {"colours", 14, 4},
};

struct MapParam {
    MapCase activity;
    gametest::ScreenCase screen;
};

std::vector<MapParam> mapParams() {
    std::vector<MapParam> out;
    for (const MapCase& c : kMapCases)
        for (const gametest::ScreenCase& s : gametest::kScreens) out.push_back({c, s});
    return out;
}

void PrintTo(const MapParam& p, std::ostream* out) {
    *out << p.activity.name << " at " << p.screen.surface.width << "x" << p.screen.surface.height;
}

class TouchMapCheck : public gametest::GameFixture, public ::testing::WithParamInterface<MapParam> {};

TEST_P(TouchMapCheck, AcceptingAreasMatchWhatIsDrawn) {
    const MapParam& p = GetParam();
    gametest::Launch how;
    how.surface = p.screen.surface;
    launch(how);
    ASSERT_TRUE(openActivity(p.activity.activity));
    step(p.activity.settle);
    const auto* frame = dynamic_cast<const ActivityFrame*>(layer());
    ASSERT_NE(frame, nullptr);
    const TouchMap map = frame->touchMap();
    ASSERT_FALSE(map.empty()) << p.activity.name << " names nothing a child can touch";
    packtest::expectHonest(map, *frame);
}

INSTANTIATE_TEST_SUITE_P(Activities, TouchMapCheck, ::testing::ValuesIn(mapParams()),
                         [](const ::testing::TestParamInfo<MapParam>& info) {
                             return std::string(info.param.activity.name) + "_" +
                                    std::to_string(static_cast<int>(info.param.screen.surface.width));
                         });

// The pizza's halves and the children who eat them stand only after the
// pizza is made, baked and cut.
class PizzaTouchMap : public pizzatest::PizzaFixture {};

TEST_F(PizzaTouchMap, TheHalvesAndTheChildrenAreTakenWhereTheyAreDrawn) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        gametest::Launch how;
        how.surface = screen.surface;
        open(how);
        toFeeding();
        const TouchMap map = view().touchMap();
        ASSERT_EQ(map.size(), 4u);
        packtest::expectHonest(map, view());
    }
}

}  // namespace
