// The screens the drawing benchmarks draw, each built as the child would
// meet it: on the desktop (draw_bench.cpp) and in the browser (web/).
#include "activities/ComparingTables.h"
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
#include "bench/BenchScreens.h"
#include "screens/LevelScreen3.h"
#include "screens/SubLevel2.h"

namespace bench {
namespace {

// The puzzle activity played through, 1.5 s into its celebration: confetti
// over the three revealed fruits, the last one still sparkling.
void puzzleCelebrating(Game& game) {
    game.open(W4_PuzzleView::createScene());
    auto* view = dynamic_cast<W4_PuzzleView*>(Game::layer());
    if (!view) return;
    for (int round = 0; round < puzzle::kRoundCount; ++round) {
        for (int dish = 0; dish < puzzle::kDishCount; ++dish) {
            const int p = view->puzzleOnDish(dish);
            for (auto half : {W4_PuzzleView::kUpper, W4_PuzzleView::kLower}) {
                const int taps = (W4_PuzzleView::puzzle(p).targets[half] - view->variant(half, p) + 3) % 3;
                for (int k = 0; k < taps; ++k) game.tap(puzzle::kDishes[static_cast<std::size_t>(dish)].zone(half));
            }
        }
        game.step(round + 1 < puzzle::kRoundCount ? 2.1 : 1.5);
    }
}

// The pattern activity played through, 1.5 s into its celebration: confetti
// and the falling leaves over the shelf, the last trolley gone.
void patternCelebrating(Game& game) {
    game.open(W4_PatternView::createScene());
    auto* view = dynamic_cast<W4_PatternView*>(Game::layer());
    if (!view) return;
    for (int round = 0; round < pattern::kKinds; ++round) {
        game.step(4.1);  // the trolley has come
        const eng::Sprite* answer = view->shelfFruit(view->answer());
        const eng::Rect box = answer->boundingBox();
        game.drag({box.midX(), box.midY()},
                  pattern::kDropTargets[static_cast<std::size_t>(view->missingSlot())]);
        game.step(5.0 + kFrame);  // the trolley leaves with the row
    }
    game.step(1.5);
}

// The dress-up stage at its busiest: the last dance goes on through the
// celebration, the dancer wearing all four accessories under the swinging
// spotlight and its glow.
void creationDance(Game& game) {
    game.open(W4_CreationView::createScene());
    game.step(1.0);
    if (auto* view = dynamic_cast<W4_CreationView*>(Game::layer())) {
        for (int place = 0; place < creation::kPlaceCount; ++place)
            view->accessory(1, creation::Place(place))->setOpacity(255);
        view->StartFruitDance();
        view->view_cmplt();
    }
    game.step(1.5);
}

// The colours played through, 1.5 s into the celebration: confetti over the
// last colour's boxes, their fruits still jumping, as the trolley drives off.
void coloursCelebrating(Game& game) {
    using V = W4_ColorView;
    game.open(V::createScene());
    for (int round = 0; round < V::kColourCount; ++round) {
        game.step(V::kTrolleyDrive.driveTime);  // in, or out and back for the next colour
        for (std::size_t k = 0; k < colours::kPlaceCount; ++k) {
            game.touch(eng::TouchPhase::Began, colours::kBasketPlaces[k]);
            for (int move = 0; move < colours::kFullDust / colours::kDustWashedPerMove; ++move)
                game.touch(eng::TouchPhase::Moved, colours::kHintTo);  // under the shower
            game.touch(eng::TouchPhase::Moved, colours::kDropRegions[k]);
            game.touch(eng::TouchPhase::Ended, colours::kDropRegions[k]);
            game.step(0.6);  // the slide home holds input off
        }
    }
    game.step(1.5 - 0.6);
}

// The pizza made by touch from the sauce to the last child fed.
W4_AnglesPartView* makePizza(Game& game) {
    game.open(W4_AnglesPartView::createScene());
    auto* view = dynamic_cast<W4_AnglesPartView*>(Game::layer());
    if (!view) return nullptr;
    game.step(1.5);
    game.drag(view->tool(1, 1)->position(), view->sauceLayer()->position());
    game.step(0.8);
    for (int step = 2; step <= 5; ++step) {
        game.step(1.4);
        for (int k = 1; k <= 4 && view->currentStep() == step; ++k)
            game.drag(view->tool(step, k)->position(), view->placed(step, k)->position());
    }
    game.step(6.3);  // the bake
    game.drag(view->startRegion()->position(), view->endRegion()->position());
    game.step(0.6);
    // Each half taken on its own side of the cut and let go over its child.
    constexpr eng::Vec2 kOnHalf[2] = {{445, 537}, {660, 266}};
    constexpr eng::Vec2 kOnChild[2] = {{201, 144}, {800, 144}};
    for (int h = 0; h < 2; ++h) {
        game.drag(kOnHalf[h], kOnChild[h]);
        game.step(1.3);
    }
    return view;
}

// The sizes activity played through by drags, 1.5 s into its celebration:
// confetti over the three helicopters with their nine riders aboard.
void sizesCelebrating(Game& game) {
    game.open(W4_SizesView::createScene());
    auto* view = dynamic_cast<W4_SizesView*>(Game::layer());
    if (!view) return;
    for (int round = 1; round <= sizes::kRounds; ++round) {
        game.step(6.7);  // the car has come and its fruits stand on the road
        for (int size = 0; size < sizes::kSizes; ++size) {
            const eng::Rect box = view->carFruit(round, size)->boundingBox();
            game.drag({box.midX(), box.midY()}, view->dropZone(size)->position());
        }
    }
    game.step(1.5);
}

// The comparing game won by touch, five groups weighed and carried off: 1.5 s
// into the celebration over the empty balance and shelves.
void comparingCelebrating(Game& game) {
    game.open(W4_ComparingView::createScene());
    auto* view = dynamic_cast<W4_ComparingView*>(Game::layer());
    if (!view) return;
    for (int round = 0; round < counting::kNumbers; ++round) {
        game.step(1.8);
        game.drag(view->tray(view->correctTray())->position(), comparing::kRightPan);
        game.step(4.2);
    }
    game.step(1.5);
}

// Hide and seek played through, 1.5 s into its celebration: confetti over
// the peeking fruits and the full trolley rolling away.
void hideAndSeekCelebrating(Game& game) {
    game.open(W4_HideAndSeekView::createScene());
    auto* view = dynamic_cast<W4_HideAndSeekView*>(Game::layer());
    if (!view) return;
    game.step(4.0);  // the trolley has rolled in
    for (int kind = 1; kind <= hideandseek::kKinds; ++kind) {
        if (kind > 1) game.step(8.0);  // out and back in with the next outlines
        for (int k = 0; k < hideandseek::kRoundTable[static_cast<std::size_t>(kind - 1)].count; ++k) {
            game.drag(view->hiddenFruit(kind, k + 1)->position(), view->targetPoint(k));
            game.step(0.25);
        }
    }
    game.step(1.5 - 0.25);
}

// The biscuits made by touch: rolled flat, cut, baked, iced and all six
// handed out; the last drop starts the celebration.
W4_ShapesAndColorView* bakeBiscuits(Game& game) {
    using namespace biscuits;
    game.open(W4_ShapesAndColorView::createScene());
    auto* view = dynamic_cast<W4_ShapesAndColorView*>(Game::layer());
    if (!view) return nullptr;
    game.step(0.6);
    game.touch(eng::TouchPhase::Began, kPinHome);
    for (int k = 0; k <= kFlatAfter; ++k)
        game.touch(eng::TouchPhase::Moved, kDoughAt + eng::Vec2{k % 2 ? 60.0f : -60.0f, 0});
    game.touch(eng::TouchPhase::Ended, kDoughAt);
    for (int i = 1; i <= kBiscuits; ++i) {
        for (int k = 1; k <= kChildren; ++k)
            if (view->shapeId(k - 1) == view->cookieShape(i)) game.drag(kCutterHomes[slot(k)], kOutlines[slot(i)]);
        game.step(0.6);
    }
    game.step(2.0 + 1.0 + 0.9);  // the oven, the cones, the children
    for (int i = 1; i <= kBiscuits; ++i) {
        game.drag(kConeHomes[slot(view->cookieColour(i))], kPlatePlaces[slot(i)] - kConeTip);
        game.step(0.6);
    }
    for (int i = 1; i <= kBiscuits; ++i) {
        game.drag(kPlatePlaces[slot(i)], view->mouthMarker(view->cookieColour(i))->position());
        if (i < kBiscuits) game.step(1.1);
    }
    return view;
}

const Screen kScreens[] = {
    {"MainScreen", [](Game& g) { g.step(3.0); }},
    {"LevelScreen3", [](Game& g) {
         g.open(LevelScreen3::createScene());
         g.step(2.0);
     }},
    {"SubLevel2", [](Game& g) {
         g.open(SubLevel2::createScene());
         g.step(2.0);
     }},
    {"W4_CountingView_celebrating", celebrating<W4_CountingView>},
    {"W4_FindAndTapView_celebrating", celebrating<W4_FindAndTapView>},
    {"W4_CreationView_dancing_celebrating", creationDance},
    {"W4_MatchingView_celebrating", celebrating<W4_MatchingView>},
    {"W4_ShapeView_celebrating", celebrating<W4_ShapeView>},
    {"W4_PuzzleView_celebrating", puzzleCelebrating},
    {"W4_SilhouettesView_celebrating", celebrating<W4_SilhouettesView>},
    {"W4_ComparingView_celebrating", comparingCelebrating},
    {"W4_HideAndSeekView_celebrating", hideAndSeekCelebrating},
    {"W4_PatternView_celebrating", patternCelebrating},
    {"W4_ColorView_celebrating", coloursCelebrating},
    // The whole pizza made and eaten, 1.5 s into the celebration the second
    // child's last bite (1.2 s after the drop) starts.
    {"W4_AnglesPartView_celebrating", [](Game& g) {
         if (makePizza(g)) g.step(1.2 + 1.5 - 1.3);
     }},
    {"W4_SizesView_celebrating", sizesCelebrating},
    // The six biscuits made and eaten, 1.5 s into the celebration that the
    // last one's drop starts, its child still on screen with the others.
    {"W4_ShapesAndColorView_celebrating", [](Game& g) {
         if (bakeBiscuits(g)) g.step(1.5);
     }},
    // Both cars parked and five fruits on the belt under the confetti.
    {"W4_SortingView_belt_full_celebrating", [](Game& g) {
         g.open(W4_SortingView::createScene());
         g.step(7.5);
         if (auto* view = dynamic_cast<ActivityFrame*>(Game::layer())) view->view_cmplt();
         g.step(1.5);
     }},
};

}  // namespace

std::span<const Screen> drawnScreens() { return kScreens; }

}  // namespace bench
