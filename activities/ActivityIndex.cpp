/*
 * Turns an activity's 1-based number into its row of a constexpr table and starts the scene that
 * row's factory makes. openActivity looks rows up through activityEntry, so both share one range
 * test, and the compile-time check on the table is what allows the lookup to subtract one instead
 * of searching.
 */
#include "activities/ActivityIndex.h"

#include "activities/W4_AnglesPartView.h"
#include "activities/W4_ColorView.h"
#include "activities/W4_ComparingView.h"
#include "activities/W4_CountingView.h"
#include "activities/W4_CreationView.h"
#include "activities/W4_FindAndTapView.h"
#include "activities/W4_HideAndSeekView.h"
#include "activities/W4_MatchingView.h"
#include "activities/W4_PatternView.h"
#include "activities/W4_PuzzleView.h"
#include "activities/W4_ShapeView.h"
#include "activities/W4_ShapesAndColorView.h"
#include "activities/W4_SilhouettesView.h"
#include "activities/W4_SizesView.h"
#include "activities/W4_SortingView.h"
#include "app/Helpers.h"

namespace {

// One line an activity, in the game order; each activity fills in its own
// scene factory.
constexpr ActivityEntry kActivities[kActivityCount] = {
    {1, "matching", "W4_MatchingView", &W4_MatchingView::createScene},
    {2, "counting", "W4_CountingView", &W4_CountingView::createScene},
    {3, "findtap", "W4_FindAndTapView", &W4_FindAndTapView::createScene},
    {4, "comparing", "W4_ComparingView", &W4_ComparingView::createScene},
    {5, "sizes", "W4_SizesView", &W4_SizesView::createScene},
    {6, "puzzle", "W4_PuzzleView", &W4_PuzzleView::createScene},
    {7, "silhouettes", "W4_SilhouettesView", &W4_SilhouettesView::createScene},
    {8, "creation", "W4_CreationView", &W4_CreationView::createScene},
    {9, "sorting", "W4_SortingView", &W4_SortingView::createScene},
    {10, "pizza", "W4_AnglesPartView", &W4_AnglesPartView::createScene},
    {11, "hideandseek", "W4_HideAndSeekView", &W4_HideAndSeekView::createScene},
    {12, "biscuits", "W4_ShapesAndColorView", &W4_ShapesAndColorView::createScene},
    {13, "pattern", "W4_PatternView", &W4_PatternView::createScene},
    {14, "colours", "W4_ColorView", &W4_ColorView::createScene},
    {15, "tracing", "W4_ShapeView", &W4_ShapeView::createScene},
};

// Raising kActivityCount without adding a row leaves a zero-filled last entry, whose index 0 fails
// this test; a row too many is already refused as an excess initializer.
constexpr bool inGameOrder() {
    for (int k = 0; k < kActivityCount; ++k)
        if (kActivities[k].index != k + 1) return false;
    return true;
}
static_assert(inGameOrder(), "each line's index is its place in the table");

}  // namespace

const ActivityEntry* activityEntry(int index) {
    if (index < 1 || index > kActivityCount) return nullptr;
    // Index 1 reads kActivities[0] and 15 reads kActivities[14]. The entry has static storage, so
    // the pointer stays valid and is not the caller's to free.
    return &kActivities[index - 1];
}

bool openActivity(int index) {
    const ActivityEntry* entry = activityEntry(index);
    // The entry is tested first because factory is read through it.
    if (!entry || !entry->factory) return false;
    replace(entry->factory());
    return true;
}
