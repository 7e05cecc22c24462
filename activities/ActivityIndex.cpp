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

// One line an activity; each activity fills in its own scene factory.
constexpr ActivityEntry kActivities[kActivityCount] = {
    {"W4_MatchingView", &W4_MatchingView::createScene},
    {"W4_CountingView", &W4_CountingView::createScene},
    {"W4_FindAndTapView", &W4_FindAndTapView::createScene},
    {"W4_ComparingView", &W4_ComparingView::createScene},
    {"W4_SizesView", &W4_SizesView::createScene},
    {"W4_PuzzleView", &W4_PuzzleView::createScene},
    {"W4_SilhouettesView", &W4_SilhouettesView::createScene},
    {"W4_CreationView", &W4_CreationView::createScene},
    {"W4_SortingView", &W4_SortingView::createScene},
    {"W4_AnglesPartView", &W4_AnglesPartView::createScene},
    {"W4_HideAndSeekView", &W4_HideAndSeekView::createScene},
    {"W4_ShapesAndColorView", &W4_ShapesAndColorView::createScene},
    {"W4_PatternView", &W4_PatternView::createScene},
    {"W4_ColorView", &W4_ColorView::createScene},
    {"W4_ShapeView", &W4_ShapeView::createScene},
};

}  // namespace

const ActivityEntry* activityEntry(int index) {
    if (index < 1 || index > kActivityCount) return nullptr;
    return &kActivities[index - 1];
}

bool openActivity(int index) {
    const ActivityEntry* entry = activityEntry(index);
    if (!entry || !entry->factory) return false;
    replaceWhenReady(entry->className, entry->factory);
    return true;
}
