// The activity index: each activity at its place in the game order, under
// its layer's class and the one short name its tests and tables go by.
#include <gtest/gtest.h>

#include <string>

#include "activities/ActivityIndex.h"

namespace {

struct Expected {
    const char* name;
    const char* className;
};

// In the game order, 1 to 15.
constexpr Expected kOrder[] = {
    {"matching", "W4_MatchingView"},    {"counting", "W4_CountingView"},
    {"findtap", "W4_FindAndTapView"},   {"comparing", "W4_ComparingView"},
    {"sizes", "W4_SizesView"},          {"puzzle", "W4_PuzzleView"},
    {"silhouettes", "W4_SilhouettesView"}, {"creation", "W4_CreationView"},
    {"sorting", "W4_SortingView"},      {"pizza", "W4_AnglesPartView"},
    {"hideandseek", "W4_HideAndSeekView"}, {"biscuits", "W4_ShapesAndColorView"},
    {"pattern", "W4_PatternView"},      {"colours", "W4_ColorView"},
    {"tracing", "W4_ShapeView"},
};

TEST(ActivityIndex, EachActivityHasItsPlaceItsClassAndOneShortName) {
    ASSERT_EQ(kActivityCount, static_cast<int>(std::size(kOrder)));
    for (int k = 1; k <= kActivityCount; ++k) {
        SCOPED_TRACE(k);
        const ActivityEntry* entry = activityEntry(k);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->index, k);
        EXPECT_EQ(std::string(entry->name), kOrder[k - 1].name);
        EXPECT_EQ(std::string(entry->className), kOrder[k - 1].className);
        EXPECT_NE(entry->factory, nullptr);
    }
}

TEST(ActivityIndex, HasNoEntryOutsideOneToFifteenAndOpensNothingThere) {
    for (int k : {-1, 0, 16, 17}) {
        EXPECT_EQ(activityEntry(k), nullptr) << k;
        EXPECT_FALSE(openActivity(k)) << k;
    }
}

}  // namespace
