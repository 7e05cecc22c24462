// One round of the tracing activity step by step: the scene, the valve and
// bubble, tracing in order, the brush and the paint layer, the water and
// fruits, loading and returning, and the hint hand of the first round.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "tests/activities/tracing_fixture.h"

#include "engine/Clock.h"
#include "kit/FruitCharacter.h"

namespace tracingtest {
namespace {

using TracingRoundTest = TracingFixture;
using eng::TouchPhase;

// Nothing is touched here: the checks read the state that open() leaves, before any step of the
// test's own. The later tests rely on these values as their starting point.
TEST_F(TracingRoundTest, SetUpBuildsTheSceneWithTheFirstShapeReady) {
    W4_ShapeView* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->hintLayer(), nullptr);
    EXPECT_EQ(v->dotTotal(), 3);
    EXPECT_EQ(v->roundIndex(), 0);
    EXPECT_EQ(v->currentStep(), kValveStep);
    EXPECT_EQ(v->currentShape(), v->shapeOrder(0));
    EXPECT_TRUE(v->hintEnabled());

    const std::string d = std::to_string(v->currentShape());
    // A null file marks a picture whose name depends on the shape drawn; those three are compared
    // separately after the loop.
    struct Placed {
        const eng::Node* node;
        const char* file;
        eng::Vec2 at;
        int z;
        int opacity;
    };
    // The z order carries the effect: water at 2 lies under the paint layer at 3, with pipe and
    // outline above both at 4. The drop region has opacity 0, so it serves as an area and is not
    // seen.
    const Placed placed[] = {
        {v->background(), "W4_SVBg.png", {512, 384}, 1, 255},
        {v->water(), nullptr, {562, 384}, 2, 255},
        {v->paintLayer(), nullptr, {512, 384}, 3, 255},
        {v->pipe(), nullptr, {562, 384}, 4, 255},
        {v->outline(), nullptr, {562, 384}, 4, 255},
        {v->valve(), "W4_SVRedPipeRound.png", {975.64f, 137.48f}, 4, 255},
        {v->bubble(), "W4_SVBubble.png", {975.64f, 137.48f}, 4, 255},
        {v->dropRegion(), "Setting_LevelButton.png", {302, 159}, 10, 0},
        {v->trolley().body(), "W4_PVTrolly.png", {481.3f - 1500, 148.72f}, 5, 255},
        {v->hand(), "HandIndication.png", {975.64f, 137.48f}, 10, 255},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.node->file());
        if (p.file) {
            EXPECT_EQ(p.node->file(), p.file);
        }
        EXPECT_EQ(p.node->position(), p.at);
        EXPECT_EQ(p.node->localZOrder(), p.z);
        EXPECT_EQ(p.node->opacity(), p.opacity);
    }
    EXPECT_EQ(v->water()->file(), "W4_SVWater" + d + ".png");
    EXPECT_EQ(v->pipe()->file(), "W4_SVPipe" + d + ".png");
    EXPECT_EQ(v->outline()->file(), "W4_SVShape" + d + ".png");
    // The area is centred on the loading spot and spans x from -48 to 652 and y from 84 to 234; a
    // drop has to land inside it to count.
    EXPECT_EQ(v->dropRegion()->boundingBox(), eng::Rect(302 - 350, 159 - 75, 700, 150));
    EXPECT_EQ(v->hand()->anchorPoint(), eng::Vec2(0, 1));
    EXPECT_EQ(v->paintLayer()->pixelWidth(), 1024);
    EXPECT_EQ(v->paintLayer()->pixelHeight(), 768);

    // The paint layer is a copy of the background, so the water stays hidden.
    const auto& stamps = v->paintLayer()->stamps();
    // One stamp means the background alone. Other tests count brush marks as everything beyond
    // this first stamp.
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].picture, "W4_SVBg.png");
    // Unscaled, centred on the layer, wherever the picture's bleed reaches.
    const eng::Size bg = v->background()->contentSize();
    EXPECT_EQ(stamps[0].transform.apply({0, 0}), eng::Vec2(512 - bg.width / 2, 0));
    EXPECT_EQ(stamps[0].transform.apply({bg.width, bg.height}), eng::Vec2(512 + bg.width / 2, 768));

    // Checkpoints sit at z -5, behind the background at 1, so they are hidden even at full
    // opacity. Their opacity carries state instead: 255 is unpainted, 150 is what the fixture's
    // painted() looks for.
    for (int k = 0; k < kCheckpoints; ++k) {
        const eng::Sprite* c = v->checkpoint(k);
        EXPECT_EQ(c->position(), designCheckpoint(v->currentShape(), k)) << k;
        EXPECT_EQ(c->boundingBox().size, eng::Size(50, 50)) << k;
        EXPECT_EQ(c->localZOrder(), -5) << k;
        EXPECT_EQ(c->opacity(), 255) << k;
    }
    for (int k = 0; k < static_cast<int>(kShowers.size()); ++k) {
        EXPECT_EQ(v->shower(k)->position(), kShowers[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(v->shower(k)->localZOrder(), 6) << k;
        EXPECT_FALSE(v->shower(k)->isActive()) << k;
    }
    ASSERT_EQ(v->trolley().wheels().size(), 6u);
    // The fruits of all three shapes exist from the start, hidden, so a round has to show its own
    // and leave the others alone.
    for (int s = 1; s <= static_cast<int>(kRounds.size()); ++s) {
        const ShapeRound& row = roundOf(s);
        for (int k = 0; k < row.fruitCount; ++k) {
            SCOPED_TRACE(testing::Message() << "shape " << s << " fruit " << k);
            const auto i = static_cast<std::size_t>(k);
            const eng::Sprite* fruit = v->groundFruit(s, k);
            EXPECT_EQ(fruit->file(), "Fruit_" + std::to_string(row.fruitId) + "_1.png");
            EXPECT_EQ(fruit->position(), row.ground[i]);
            EXPECT_EQ(fruit->scale(), row.fruitScale);
            // Anchored at the middle of its foot, so the position is the point where the fruit
            // stands on the ground.
            EXPECT_EQ(fruit->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_EQ(fruit->localZOrder(), 5);
            EXPECT_FALSE(fruit->isVisible());
            const eng::Sprite* rider = v->trolleyFruit(s, k);
            // As a child of the trolley's body the rider moves along with it, and its position is
            // in the trolley's coordinates.
            EXPECT_EQ(rider->parent(), v->trolley().body());
            EXPECT_EQ(rider->position(), row.onTrolley[i]);
            // Centred there, not standing there: a rider sits down on the deck.
            EXPECT_EQ(rider->anchorPoint(), eng::Vec2(0.5f, 0.5f));
            EXPECT_EQ(rider->scale(), row.fruitScale);
            EXPECT_EQ(rider->localZOrder(), 3);
            EXPECT_FALSE(rider->isVisible());
            EXPECT_EQ(v->shadow(s, k)->position(), row.shadows[i]);
            // Shadows are hidden through opacity, while fruits are hidden through visibility; a
            // check for one does not work for the other.
            EXPECT_EQ(v->shadow(s, k)->opacity(), 0);
        }
    }
    step(0.5);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
}

// Three shapes have 3! = 6 orders. The test keeps reopening the scene a second later each time and
// stops early once all six have been seen, or gives up after 60 tries.
TEST_F(TracingRoundTest, EveryOrderOfTheThreeShapesComesUp) {
    open();
    std::set<std::array<int, 3>> orders;
    for (int launchSecond = 0; launchSecond < 60 && orders.size() < 6; ++launchSecond) {
        step(1.0);  // the order is drawn from the clock's whole seconds
        replace(W4_ShapeView::createScene());
        step(kFrame);
        // The cast gives null if another layer is showing, which the ASSERT catches before the
        // view is used.
        auto* v = dynamic_cast<W4_ShapeView*>(layer());
        ASSERT_NE(v, nullptr);
        std::array<int, 3> order{v->shapeOrder(0), v->shapeOrder(1), v->shapeOrder(2)};
        std::array<int, 3> sorted = order;
        // Sorting a copy proves that the order is a permutation of 1, 2, 3 with no repeats, while
        // the unsorted one goes into the set.
        std::ranges::sort(sorted);
        ASSERT_EQ(sorted, (std::array<int, 3>{1, 2, 3}));
        orders.insert(order);
        // Whichever shape comes first, its own outline is laid out.
        for (int k = 0; k < kCheckpoints; ++k)
            EXPECT_EQ(v->checkpoint(k)->position(), designCheckpoint(v->currentShape(), k)) << k;
    }
    EXPECT_EQ(orders.size(), 6u);
}

// The valve takes a single touch per round. Its 2.5 s are sampled at several moments with a fresh
// tap at each, and the end is pinned to within one frame on either side.
TEST_F(TracingRoundTest, TheValveTurnsOnceAndSendsTheBubbleUpToThePipe) {
    open();
    const double t0 = now();
    tapLayer(tracing::kValveSpot);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    // An opacity of 254 looks the same as 255 but tells a turned valve from an untouched one; the
    // next round starts with 255 again.
    EXPECT_EQ(view().valve()->opacity(), 254);
    EXPECT_EQ(view().hand()->opacity(), 0);
    EXPECT_FALSE(view().hand()->isBusy());

    // Touching it again while it turns changes nothing.
    for (double at : {0.3, 1.0, 1.45, 2.0}) {
        SCOPED_TRACE(at);
        stepTo(t0 + at);
        tapLayer(tracing::kValveSpot);
        // The events are not cleared inside the loop, so the count of one still stands for the
        // first tap.
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        EXPECT_EQ(view().valve()->numberOfRunningActions(), 1);  // no second turning
        EXPECT_EQ(view().currentStep(), kValveStep);
        // The rotation is checked strictly between 0 and 1080, three full turns, at 0.3, 1.0 and
        // 1.45 s. The sample at 2.0 s checks just that the valve still refuses touches.
        if (at < 1.5) {
            EXPECT_GT(view().valve()->rotation(), 0);
            EXPECT_LT(view().valve()->rotation(), 1080);
        }
    }
    // One frame before 2.5 s the step must not have changed yet; one frame after it must have,
    // with the bubble at its target.
    stepTo(t0 + 2.5 - kFrame);
    EXPECT_EQ(view().currentStep(), kValveStep);
    stepTo(t0 + 2.5 + kFrame);
    EXPECT_EQ(view().currentStep(), kPaintStep);
    EXPECT_FLOAT_EQ(view().valve()->rotation(), 1080);
    EXPECT_EQ(view().bubble()->position(), shape().bubbleTarget);
    EXPECT_EQ(view().valve()->opacity(), 254);
}

TEST_F(TracingRoundTest, TouchesAwayFromTheValveDoNothingInTheFirstStep) {
    open();
    // The three points are a checkpoint, which matters in the painting step, a spot about 112
    // units above the valve, and the drop spot, which matters in the loading step.
    for (eng::Vec2 p : {checkpointAt(0), eng::Vec2{975.64f, 250}, tracing::kDropSpot}) {
        tapLayer(p);
        touchLayer(TouchPhase::Began, p);
        slide(p, checkpointAt(3), 6);
        touchLayer(TouchPhase::Ended, checkpointAt(3));
    }
    // Longer than the 2.5 s a turned valve needs, so a turn begun by mistake would show up as a
    // changed step.
    step(3.0);
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_EQ(view().valve()->opacity(), 255);
    EXPECT_EQ(view().currentStep(), kValveStep);
    EXPECT_EQ(paintedCount(), 0);
    EXPECT_EQ(view().paintLayer()->stamps().size(), 1u);
}

// Strokes that break the order, each from a fresh painting step.
struct OutOfOrder {
    const char* name;
    int begin;               // checkpoint the touch begins on; -1: off the outline
    std::vector<int> moves;  // checkpoints the finger then jumps onto, in order
};

// The outline is closed, so checkpoint 17 lies right beside 0, for shape 1 at (892, 560) against
// (905, 493), yet it is last in order. In the third case nothing has been painted yet, so there is
// no checkpoint to resume from.
const OutOfOrder kOutOfOrder[] = {
    {"skips ahead", 0, {4, 5, 6}},
    {"the wrong way round", 0, {17, 16, 15}},
    {"starts off the outline", -1, {0, 1, 2, 3}},
};

TEST_F(TracingRoundTest, PaintingOutOfOrderDoesNothing) {
    for (const OutOfOrder& c : kOutOfOrder) {
        SCOPED_TRACE(c.name);
        // Opening afresh for each case drops what the case before it painted.
        open();
        turnValve();
        const eng::Vec2 start = c.begin < 0 ? eng::Vec2{760, 520} : checkpointAt(c.begin);
        touchLayer(TouchPhase::Began, start);
        // A touch that begins on a checkpoint paints it without any move, so the first two cases
        // already have one painted before the finger jumps.
        const int paintedByTouch = c.begin < 0 ? 0 : 1;
        EXPECT_EQ(paintedCount(), paintedByTouch);
        eng::Vec2 at = start;
        for (int k : c.moves) {
            at = checkpointAt(k);
            touchLayer(TouchPhase::Moved, at);  // straight there, over nothing between
            step(kFrame);
        }
        touchLayer(TouchPhase::Ended, at);
        EXPECT_EQ(paintedCount(), paintedByTouch);
        EXPECT_EQ(view().paintLayer()->stamps().size(), 1u);  // the background alone
        // No brush is laid either: stamps come from moves that paint in order, and none of these
        // do.
        EXPECT_TRUE(view().brushStamps().empty());
        EXPECT_EQ(view().currentStep(), kPaintStep);
    }
}

// Progress belongs to the outline and not to the touch, so a new stroke may start anywhere once
// something has been painted, but it goes on from the last painted checkpoint.
TEST_F(TracingRoundTest, ALiftedFingerResumesFromTheLastPaintedCheckpoint) {
    open();
    turnValve();
    stroke(0, 8);
    EXPECT_EQ(paintedCount(), 9);
    // The number is 1-based and tells where the stroke began, checkpoint 0. It does not follow the
    // finger to checkpoint 8 and is still there after the lift.
    EXPECT_EQ(view().selectedItem(), 1);
    EXPECT_FALSE(view().trail()->isActive());

    // The next stroke starts inside the shape, touching no checkpoint, and
    // first crosses to the far side of the outline: nothing there is painted.
    const eng::Vec2 inside{760, 520};
    touchLayer(TouchPhase::Began, inside);
    slide(inside, checkpointAt(13), 4);
    EXPECT_EQ(paintedCount(), 9);
    slide(checkpointAt(13), checkpointAt(8), 4);
    // Nine slides from checkpoint 8 paint 9 to 17, which with the nine from the first stroke makes
    // all 18. Checkpoint 13 was crossed too early before and is painted now.
    for (int k = 8; k < 17; ++k) slide(checkpointAt(k), checkpointAt(k + 1), 4);
    touchLayer(TouchPhase::Ended, checkpointAt(17));
    EXPECT_EQ(view().currentStep(), kLoadStep);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
}

// The order binds moves, not the start of a touch: beginning on checkpoint 10 paints it although 0
// to 9 are still bare.
TEST_F(TracingRoundTest, ATouchThatBeginsOnACheckpointPaintsItWhereverItIs) {
    open();
    turnValve();
    touchLayer(TouchPhase::Began, checkpointAt(10));
    EXPECT_TRUE(painted(10));
    EXPECT_EQ(view().selectedItem(), 11);
    EXPECT_TRUE(view().trail()->isActive());
    EXPECT_EQ(view().trail()->position(), checkpointAt(10));
    // From there the stroke goes on in order.
    slide(checkpointAt(10), checkpointAt(11), 4);
    EXPECT_TRUE(painted(11));
    // Just 10 and 11 are painted; the skipped ones before them are not filled in.
    EXPECT_EQ(paintedCount(), 2);
}

// One move from checkpoint 1 onto checkpoint 2, then a second move of `extra`
// units along x, still on checkpoint 2.
struct BrushMove {
    float extra;
    int newStamps;  // 0: the stamps of the first move stay
};
// A move lays one stamp per whole unit of its length, but it must be longer than one unit to lay
// any: 1.0 gives none, 1.5 gives one and 12.75 gives twelve.
constexpr BrushMove kBrushMoves[] = {{0.5f, 0}, {1.0f, 0}, {1.5f, 1}, {12.75f, 12}};

// The first move, between two checkpoints, gives a line of known length; the second, much shorter,
// probes the rounding. Both are checked twice, as brush sprites and as what was drawn into the
// paint layer.
TEST_F(TracingRoundTest, EachPaintingMoveStampsAMultiplyingBrushLineBackToThePreviousPoint) {
    for (const BrushMove& m : kBrushMoves) {
        SCOPED_TRACE(m.extra);
        open();
        turnValve();
        const eng::Vec2 p0 = checkpointAt(0);
        const eng::Vec2 p1 = checkpointAt(1);
        touchLayer(TouchPhase::Began, p0);
        touchLayer(TouchPhase::Moved, p1);
        const float first = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // For shape 1 the points (905, 493) and (894, 445) are about 49.2 apart, so 49 stamps are
        // expected, and 50 in the layer with the background.
        ASSERT_EQ(view().brushStamps().size(), static_cast<std::size_t>(std::floor(first)));
        ASSERT_EQ(view().paintLayer()->stamps().size(), 1 + view().brushStamps().size());

        // Even 12.75 units keep the finger on the same checkpoint, whose box is 50 wide and so
        // reaches 25 to each side.
        const eng::Vec2 p2 = p1 + eng::Vec2{m.extra, 0};
        touchLayer(TouchPhase::Moved, p2);
        const auto& stamps = view().brushStamps();
        // A move too short to stamp leaves the list of the move before untouched, so the size to
        // expect is then that of the first line.
        const std::size_t expected = m.newStamps ? static_cast<std::size_t>(m.newStamps)
                                                 : static_cast<std::size_t>(std::floor(first));
        ASSERT_EQ(stamps.size(), expected);
        const auto& drawn = view().paintLayer()->stamps();
        ASSERT_EQ(drawn.size(), 1 + static_cast<std::size_t>(std::floor(first)) +
                                    static_cast<std::size_t>(m.newStamps));
        // The line starts at the finger's new point and runs back to the previous one; for a move
        // without stamps the line to compare is still the first.
        const eng::Vec2 from = m.newStamps ? p2 : p1;
        const eng::Vec2 to = m.newStamps ? p1 : p0;
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        for (std::size_t k = 0; k < stamps.size(); ++k) {
            const eng::Sprite* s = stamps[k].get();
            EXPECT_EQ(s->file(), "W4_Brush.png");
            EXPECT_EQ(s->blend(), eng::Blend::Multiply);
            EXPECT_EQ(s->scale(), 2.0f);
            // The angle may differ from stamp to stamp, so just its form is checked: a whole
            // number of degrees from 0 to 359.
            const float r = s->rotation();
            EXPECT_TRUE(r >= 0 && r <= 359 && r == std::floor(r)) << r;
            // Dividing by the distance sets the stamps exactly one unit apart. For 12.75 units k
            // runs from 0 to 11, so the last stamp stops 1.75 short of the previous point.
            const eng::Vec2 at = from + (to - from) * (static_cast<float>(k) / distance);
            EXPECT_NEAR(s->position().x, at.x, 1e-3);
            EXPECT_NEAR(s->position().y, at.y, 1e-3);
            // The newest stamps are the tail of what the layer has drawn. With shape 1 and 12 new
            // ones there are 62 in all, and k = 0 looks at index 50. Without new ones the tail is
            // the first line.
            const eng::Stamp& st = drawn[drawn.size() - stamps.size() + k];
            EXPECT_EQ(st.blend, eng::Blend::Multiply);
            EXPECT_EQ(st.picture, "W4_Brush.png");
            // Drawn where the stamp stands, in the layer's space.
            const eng::Vec2 centre = st.transform.apply({st.size.width / 2, st.size.height / 2});
            EXPECT_NEAR(centre.x, at.x, 1e-2);
            EXPECT_NEAR(centre.y, at.y, 1e-2);
        }
    }
}

// The previous point may be anywhere, and at one stamp per unit the line back to it would need
// over a billion sprites. The number laid must stay bounded, and the stroke must still go on.
TEST_F(TracingRoundTest, AFarPreviousPointStillDrawsOnlyStampsThatCanLandOnTheLayer) {
    open();
    turnValve();
    touchLayer(TouchPhase::Began, checkpointAt(0));
    touchLayer(TouchPhase::Moved, {1e9f, 1e9f});  // a wild move, far off the screen
    touchLayer(TouchPhase::Moved, checkpointAt(1));
    EXPECT_TRUE(painted(1));
    const auto& stamps = view().brushStamps();
    ASSERT_FALSE(stamps.empty());
    EXPECT_LE(stamps.size(), 1344u);
    // The line is cut at its far end: it still starts right under the finger.
    EXPECT_EQ(stamps.front()->position(), checkpointAt(1));
}

// The moment of filling is the zero for all that follows: showers and trolley at 2 s, fruits at 4
// s, trolley at rest at 6 s. Each is checked a frame before or after its time, or both.
TEST_F(TracingRoundTest, ThePaintedShapeFillsWithWaterThatRunsOffToTheShowers) {
    open();
    turnValve();
    // Taken before tracing, so that an increase of one afterwards shows the layer was cleared once
    // and not again by brush strokes.
    const unsigned generation = view().paintLayer()->generation();
    stroke(0, 16, false);
    EXPECT_EQ(view().currentStep(), kPaintStep);
    // The last checkpoint is reached by a single move with no time passing after it, so the clock
    // read next is the exact moment of filling.
    touchLayer(TouchPhase::Moved, checkpointAt(17));
    const double filled = now();
    EXPECT_EQ(paintedCount(), 18);
    EXPECT_EQ(view().currentStep(), kLoadStep);
    EXPECT_EQ(view().selectedItem(), 0);
    // With the background copy wiped and the layer cleared to transparent, the water lying beneath
    // it shows through.
    EXPECT_TRUE(view().paintLayer()->stamps().empty());
    EXPECT_EQ(view().paintLayer()->clearColor(), (eng::Color4{0, 0, 0, 0}));
    EXPECT_EQ(view().paintLayer()->generation(), generation + 1);
    EXPECT_FALSE(view().trail()->isActive());
    EXPECT_EQ(view().sparkle()->position(), eng::Vec2(760, 499));
    EXPECT_TRUE(view().sparkle()->isActive());
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_EQ(view().water()->opacity(), 255);
    EXPECT_EQ(view().bubble()->position(), eng::Vec2(764, 716));
    touchLayer(TouchPhase::Ended, checkpointAt(17));

    // More strokes over the full outline finish nothing a second time.
    stroke(0, 5);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_TRUE(view().paintLayer()->stamps().empty());

    const ShapeRound& s = shape();
    // Counts from 1, to match the shower numbers in the fixture's table, while shower() counts
    // from 0.
    auto showersRunning = [&] {
        std::set<int> running;
        for (int k = 0; k < static_cast<int>(kShowers.size()); ++k)
            if (view().shower(k)->isActive()) running.insert(k + 1);
        return running;
    };
    // Shape 3 has two fruits, so the third entry of its shower list is just a zero and must be
    // left out: its set is {4, 5}.
    const std::set<int> own(s.showers.begin(), s.showers.begin() + s.fruitCount);

    // Counted from the moment of filling and not from now, since the extra stroke above has itself
    // taken 5 x 4 = 20 frames.
    stepTo(filled + kPaintingToShowers - kFrame);
    EXPECT_TRUE(showersRunning().empty());
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyStart);
    stepTo(filled + kPaintingToShowers + kFrame);
    EXPECT_EQ(view().bubble()->position(), eng::Vec2(121, 724));
    // Comparing whole sets also catches a shower of another shape running by mistake.
    EXPECT_EQ(showersRunning(), own);
    EXPECT_TRUE(view().trolley().body()->isBusy());
    EXPECT_TRUE(view().trolley().rumbling());
    for (int k = 0; k < s.fruitCount; ++k) EXPECT_FALSE(view().groundFruit(view().currentShape(), k)->isVisible());

    stepTo(filled + kPaintingToFruits + kFrame);
    for (int k = 0; k < s.fruitCount; ++k) {
        EXPECT_TRUE(view().groundFruit(view().currentShape(), k)->isVisible()) << k;
        EXPECT_EQ(view().shadow(view().currentShape(), k)->opacity(), 255) << k;
    }
    EXPECT_EQ(showersRunning(), own);
    EXPECT_EQ(view().hand()->opacity(), 0);  // no hint for the fruits
    // The drive starts together with the showers, so the trolley arrives 2 + 4 = 6 s after
    // filling, two seconds later than the fruits.
    stepTo(filled + kPaintingToShowers + kDrive + kFrame);
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyRest);
    EXPECT_FALSE(view().trolley().rumbling());
}

TEST_F(TracingRoundTest, FruitsCannotBePickedBeforeTheyHaveDropped) {
    open();
    turnValve();
    traceAll();
    // Half a second after the showers start and 1.5 s before the fruits drop, so the fruits are in
    // place but still hidden.
    step(kPaintingToShowers + 0.5);
    clearEvents();
    // The position is the fruit's foot, so the tap is raised 30 units to land on its body.
    tapLayer(view().groundFruit(view().currentShape(), 0)->position() + eng::Vec2{0, 30});
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_TRUE(sfx("button.mp3").empty());
}

// A missed drop must undo the whole pick-up: place, z order, shadow and selection. Trying it with
// each fruit in turn shows that nothing is left over for the next one.
TEST_F(TracingRoundTest, AFruitDroppedOutsideTheLoadingAreaSlidesBackUnderItsRunningShower) {
    open();
    turnValve();
    traceAll();
    step(kPaintingToFruits + kFrame);
    const int shapeNumber = view().currentShape();
    for (int k = 0; k < fruitCount(); ++k) {
        SCOPED_TRACE(k);
        eng::Sprite* fruit = view().groundFruit(shapeNumber, k);
        // The table numbers showers from 1, hence the minus one.
        eng::ParticleEmitter* itsShower = view().shower(shape().showers[static_cast<std::size_t>(k)] - 1);
        const eng::Vec2 home = shape().ground[static_cast<std::size_t>(k)];
        clearEvents();

        // Read before the touch, because picking the fruit up moves it: its position jumps from
        // its foot to the touched point.
        const eng::Vec2 from = fruitCentre(k);
        touchLayer(TouchPhase::Began, from);
        EXPECT_EQ(view().selectedItem(), k + 1);
        EXPECT_EQ(fruit->position(), from);
        // In the hand the fruit is raised from z 5 to 10, in front of the trolley and the other
        // fruits, which stay at 5.
        EXPECT_EQ(fruit->localZOrder(), 10);
        EXPECT_EQ(view().shadow(shapeNumber, k)->opacity(), 0);
        EXPECT_EQ(view().trail()->position(), (from + eng::Vec2{0, 40}));
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        step(kFrame);
        EXPECT_EQ(sfx(shape().voice).size(), 1u);

        // Outside the drop region on both axes, as that ends at x 652 and y 234.
        const eng::Vec2 away{700, 480};
        slide(from, away, 6);
        EXPECT_EQ(fruit->position(), away);
        EXPECT_EQ(view().trail()->position(), (away + eng::Vec2{0, 40}));
        touchLayer(TouchPhase::Ended, away);
        const double dropped = now();
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
        EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
        // Touches are off while the fruit slides home, so no second fruit can be picked meanwhile.
        // They come back by 0.55 s, just after the slide has ended at 0.5 s.
        EXPECT_FALSE(inputOn());
        EXPECT_FALSE(view().trail()->isActive());
        EXPECT_TRUE(itsShower->isActive());

        stepTo(dropped + 0.5 - kFrame);
        // The selection is held until the fruit is home; fruit, shadow and selection are then
        // reset together.
        EXPECT_EQ(view().selectedItem(), k + 1);  // still on its way
        EXPECT_EQ(view().shadow(shapeNumber, k)->opacity(), 0);
        stepTo(dropped + 0.5 + kFrame);
        EXPECT_EQ(fruit->position(), home);
        EXPECT_EQ(fruit->localZOrder(), 5);
        EXPECT_EQ(view().shadow(shapeNumber, k)->opacity(), 255);
        EXPECT_EQ(view().selectedItem(), 0);
        EXPECT_TRUE(fruit->isVisible());
        EXPECT_TRUE(itsShower->isActive());
        stepTo(dropped + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().placedCount(), 0);
    }

    // Loaded after all, its shower stops and the others keep running.
    loadFruit(0);
    EXPECT_FALSE(view().shower(shape().showers[0] - 1)->isActive());
    for (int k = 1; k < fruitCount(); ++k)
        EXPECT_TRUE(view().shower(shape().showers[static_cast<std::size_t>(k)] - 1)->isActive()) << k;
}

// Loading goes from the last fruit to the first, so that the order of loading and the fruit's own
// number differ and cannot be mixed up unnoticed.
TEST_F(TracingRoundTest, EachLoadedFruitRidesTheTrolleyAndIsCountedAloud) {
    open();
    turnValve();
    traceAll();
    step(kPaintingToShowers + kDrive + kFrame);  // the trolley stands ready
    const int shapeNumber = view().currentShape();
    const int count = fruitCount();
    for (int k = count - 1; k >= 0; --k) {  // the order of loading is the child's
        const int n = count - k;            // fruits loaded so far, this one included
        SCOPED_TRACE(n);
        clearEvents();
        loadFruit(k);
        EXPECT_EQ(view().selectedItem(), 0);
        EXPECT_FALSE(view().groundFruit(shapeNumber, k)->isVisible());
        // Riders fill the trolley in the order of loading: with three fruits, loading fruit 2
        // first shows rider 0. The fruit's own number k does not choose the place.
        eng::Sprite* rider = view().trolleyFruit(shapeNumber, n - 1);
        EXPECT_TRUE(rider->isVisible());
        EXPECT_TRUE(rider->isBusy());  // its jump
        EXPECT_EQ(view().sparkle()->position(), kLoadingArea);
        EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
        EXPECT_TRUE(inputOn());
        step(kFrame);
        EXPECT_EQ(sfx("W4_" + std::to_string(n) + ".mp3").size(), 1u);
        EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
        // Skipped for the last fruit, which sends the trolley off and sets the count back to 0 in
        // the same touch.
        if (n < count) {
            EXPECT_EQ(view().placedCount(), n);
            EXPECT_FALSE(view().trolley().body()->isBusy());
        }
    }
    // Full: it drives off at once and the dot comes when it has left.
    const double full = now() - kFrame;
    EXPECT_EQ(view().placedCount(), 0);
    EXPECT_TRUE(view().trolley().body()->isBusy());
    // The hint is switched off as soon as the first trolley is full, not when the next round
    // begins.
    EXPECT_FALSE(view().hintEnabled());
    // The drive began with the last drop, one frame before the clock was read, which is why a
    // frame was taken off. Until it ends, the dot and the round must not change.
    stepTo(full + kDrive - kFrame);
    EXPECT_EQ(view().dotCounter(), 0);
    EXPECT_EQ(view().roundIndex(), 0);
    stepTo(full + kDrive + kFrame);
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyGone);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_EQ(view().roundIndex(), 1);
    // From here on the next round's start is checked: everything that marked progress is back at
    // its first value, and the pictures are those of the new shape.
    EXPECT_EQ(view().currentShape(), view().shapeOrder(1));
    EXPECT_EQ(view().currentStep(), kValveStep);
    EXPECT_EQ(view().valve()->opacity(), 255);
    EXPECT_EQ(view().bubble()->position(), kValve);
    EXPECT_EQ(view().water()->file(), "W4_SVWater" + std::to_string(view().currentShape()) + ".png");
    EXPECT_EQ(paintedCount(), 0);
    EXPECT_EQ(view().paintLayer()->stamps().size(), 1u);
    for (int k = 0; k < static_cast<int>(kShowers.size()); ++k) EXPECT_FALSE(view().shower(k)->isActive()) << k;
    for (int k = 0; k < count; ++k) EXPECT_FALSE(view().trolleyFruit(shapeNumber, k)->isVisible()) << k;
}

// One scene shows the hand at work in the first round, and a second scene is played through to see
// that it stays hidden in the other two.
TEST_F(TracingRoundTest, TheHandPointsAtTheValveThenTracesTheOutlineOnlyInTheFirstRound) {
    open();
    eng::Sprite* hand = view().hand();
    EXPECT_EQ(hand->opacity(), 255);
    EXPECT_EQ(hand->position(), kValve);
    // The hand pulses: 0.15 s to grow to 1.1 and 0.15 s to shrink back, so each wait ends at a
    // turning point.
    step(0.15);
    EXPECT_NEAR(hand->scale(), 1.1f, 0.02);
    step(0.15);
    EXPECT_NEAR(hand->scale(), 1.0f, 0.02);

    const double turned = now();
    tapLayer(tracing::kValveSpot);
    EXPECT_EQ(hand->opacity(), 0);
    const double shown = turned + kValveToPaint;
    stepTo(shown + kFrame);
    EXPECT_EQ(hand->opacity(), 255);
    // It hops from checkpoint to checkpoint every 0.1 s, a lap every 1.9 s.
    for (double lap : {0.0, 1.9}) {
        // Sampling in the middle of each tenth keeps clear of the hop itself. In the second lap
        // checkpoint 9 is looked at 1.9 + 0.9 + 0.05 = 2.85 s after the hand appeared.
        for (int k : {3, 9, 17}) {
            stepTo(shown + lap + 0.1 * k + 0.05);
            EXPECT_EQ(hand->position(), checkpointAt(k)) << lap << " " << k;
        }
    }
    // Touching the outline ends the hint at once: the hand is hidden and its hopping stopped.
    touchLayer(TouchPhase::Began, checkpointAt(0));
    EXPECT_EQ(hand->opacity(), 0);
    EXPECT_FALSE(hand->isBusy());
    touchLayer(TouchPhase::Ended, checkpointAt(0));

    // Rounds 2 and 3 never show it.
    open();
    playRound();
    ASSERT_EQ(view().roundIndex(), 1);
    EXPECT_FALSE(view().hintEnabled());
    // Fetched again because open() built a new scene, and the earlier pointer belongs to the old
    // one.
    hand = view().hand();
    const auto hidden = [&](const char* when) {
        EXPECT_EQ(hand->opacity(), 0) << when;
        EXPECT_FALSE(hand->isBusy()) << when;
    };
    for (int round = 1; round < 3; ++round) {
        SCOPED_TRACE(round);
        hidden("round start");
        turnValve();
        hidden("painting");
        traceAll();
        // Five seconds in steps of a half cover the showers at 2 s and the fruits at 4 s, the
        // moments when a hint might appear. The trolley is still driving in when the fruits are
        // then loaded.
        for (int i = 0; i < 10; ++i) {
            step(0.5);
            hidden("water and fruits");
        }
        for (int k = 0; k < fruitCount(); ++k) loadFruit(k);
        step(kDrive + kFrame);
    }
    EXPECT_EQ(view().dotCounter(), 3);
}

// A cloud sets out at 5, 10 and 15 s and each crossing lasts ten, so the first leaves just as the
// third arrives and two remain.
TEST_F(TracingRoundTest, ACloudSetsOutEveryFiveSecondsAndLeavesTheSkyAfterTen) {
    open();
    const double t0 = setUpTime();  // the loop started with the set-up
    auto clouds = [] { return findAllByFile("MS_Cloud1.png"); };
    stepTo(t0 + 5 - kFrame);
    EXPECT_TRUE(clouds().empty());
    stepTo(t0 + 5 + kFrame);
    ASSERT_EQ(clouds().size(), 1u);
    // Holding a reference keeps the node alive after the scene lets go of it, so its parent can
    // still be asked for at the end.
    const eng::RefPtr<eng::Node> first(clouds().front());
    EXPECT_EQ(first->parent(), &view());
    EXPECT_EQ(first->localZOrder(), 3);
    EXPECT_GE(first->x(), 1200 - 10);  // a frame of drift at most
    EXPECT_LT(first->x(), 1500);
    EXPECT_GE(first->y(), 740 - 2);
    EXPECT_LT(first->y(), 790 + 2);

    stepTo(t0 + 10 + kFrame);
    EXPECT_EQ(clouds().size(), 2u);
    stepTo(t0 + 15 - kFrame);
    EXPECT_EQ(first->parent(), &view());
    // The crossing ends between -400 and -300; one frame before that, the cloud may still be a
    // little to the right, which the 20 units allow for.
    EXPECT_LE(first->x(), -300 + 20);
    EXPECT_GT(first->x(), -400 - 1);
    stepTo(t0 + 15 + kFrame);
    EXPECT_EQ(first->parent(), nullptr);  // gone from the scene
    EXPECT_EQ(clouds().size(), 2u);       // and the third is on its way
}

}  // namespace
}  // namespace tracingtest
