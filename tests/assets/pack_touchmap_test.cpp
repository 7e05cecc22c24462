// Every activity's touch map held against the pictures it stands for, at a
// moment of play when its things are in place, on both screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "activities/ActivityIndex.h"
#include "kit/ActivityFrame.h"
#include "tests/activities/biscuits_fixture.h"
#include "tests/activities/creation_fixture.h"
#include "tests/activities/pizza_fixture.h"
#include "tests/activities/tracing_fixture.h"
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
    {"matching", 1, 3},  {"counting", 2, 10},   {"findtap", 3, 6},  {"comparing", 4, 3}, {"sizes", 5, 9},
    {"puzzle", 6, 1},    {"silhouettes", 7, 6}, {"creation", 8, 2}, {"sorting", 9, 6},   {"hideandseek", 11, 8},
    {"biscuits", 12, 2}, {"pattern", 13, 6},    {"colours", 14, 4}, {"tracing", 15, 2},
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

gametest::Launch launchOn(const gametest::ScreenCase& screen) {
    gametest::Launch how;
    how.surface = screen.surface;
    return how;
}

class TouchMapCheck : public gametest::GameFixture, public ::testing::WithParamInterface<MapParam> {};

TEST_P(TouchMapCheck, AcceptingAreasMatchWhatIsDrawn) {
    const MapParam& p = GetParam();
    launch(launchOn(p.screen));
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
        open(launchOn(screen));
        toFeeding();
        const TouchMap map = view().touchMap();
        ASSERT_EQ(map.size(), 4u);
        packtest::expectHonest(map, view());
    }
}

// Every page of both panels, and a dancer wearing something at each of its
// four places: a worn accessory comes off where its zone is.
class CreationTouchMap : public creationtest::CreationFixture {};

TEST_F(CreationTouchMap, EveryPageAndEveryWornPlaceIsTakenWhereItIsDrawn) {
    using creationtest::Item;
    using creationtest::Side;
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        open(launchOn(screen));
        step(2);
        for (const Item& worn : {Item{Side::Right, 1}, Item{Side::Left, 1}, Item{Side::Left, 2}, Item{Side::Right, 2}})
            wear(worn);
        for (const Item& page : {Item{Side::Left, 1}, Item{Side::Left, 4}, Item{Side::Left, 7}, Item{Side::Right, 4}}) {
            SCOPED_TRACE(creationtest::itemName(page));
            turnTo(page);
            const TouchMap map = view().touchMap();
            const auto worn = [](const TouchArea& a) { return a.name.rfind("worn", 0) == 0; };
            ASSERT_EQ(std::count_if(map.begin(), map.end(), worn), 4);
            packtest::expectHonest(map, view());
        }
    }
}

// The dough at every stage of its rolling, the outlines on the flat dough,
// and the biscuits on the plate with the cones and the children.
class BiscuitsTouchMap : public biscuitstest::BiscuitsFixture {};

TEST_F(BiscuitsTouchMap, TheDoughTheBiscuitsAndTheChildrenAreTakenWhereTheyAreDrawn) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        open(launchOn(screen));
        step(1);
        // The dough takes its next picture every 15 moves, and is flat after
        // 75; each stage is seen with the pin back at home.
        for (int stage = 1; stage <= 5; ++stage) {
            SCOPED_TRACE(view().dough()->file());
            packtest::expectHonest(view().touchMap(), view());
            touchDown(biscuitstest::kPinHome);
            rub(15);
            touchUp(biscuitstest::kPinHome);
            step(0.55 + kFrame);
        }
        ASSERT_EQ(view().currentStep(), biscuits::kCuttingStep);
        cut(1, cutterOf(shapeOfBiscuit(1)));
        packtest::expectHonest(view().touchMap(), view());
        for (int i = 2; i <= 6; ++i) cut(i, cutterOf(shapeOfBiscuit(i)));
        step(kBake + kChildrenIn + kFrame);
        ASSERT_EQ(view().currentStep(), biscuits::kColouringStep);
        for (int i = 1; i <= 3; ++i) ice(i, colourOfBiscuit(i));
        feed(1);
        packtest::expectHonest(view().touchMap(), view());
    }
}

// The fruits on the ground and the trolley at rest, in each shape's round.
class TracingTouchMap : public tracingtest::TracingFixture {};

TEST_F(TracingTouchMap, TheFruitsAndTheTrolleyAreTakenWhereTheyAreDrawn) {
    for (const gametest::ScreenCase& screen : gametest::kScreens) {
        SCOPED_TRACE(screen.surface.width);
        open(launchOn(screen));
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("shape " + std::to_string(view().currentShape()));
            turnValve();
            traceAll();
            wait(tracingtest::kPaintingToShowers + tracingtest::kDrive + kFrame);  // the trolley at rest
            ASSERT_EQ(view().currentStep(), tracingtest::kLoadStep);
            packtest::expectHonest(view().touchMap(), view());
            for (int k = 0; k < fruitCount(); ++k) {
                loadFruit(k);
                wait(0.2);
            }
            wait(tracingtest::kDrive + kFrame);
        }
    }
}

}  // namespace
