// The pattern activity's rounds: the scene it builds, what the clock draws,
// the row each round shows with exactly one shelf fruit to complete it, and
// the first hint.
#include <algorithm>
#include <cmath>
#include <set>

#include "tests/activities/pattern_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"

namespace patterntest {
namespace {

using PatternRoundTest = PatternFixture;

// Ids 1 to 9 and 11 are drawn at the larger scale, id 10 and those from 12 up 0.2 smaller. On the
// shelf, id 11 has scale 0.8 and id 10 has 0.6.
bool drawnLarger(int id) { return id <= 9 || id == 11; }

TEST_F(PatternRoundTest, SetUpBuildsTheShelfAndTheTrolleyWaitingOffScreen) {
    W4_PatternView* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->dotTotal(), 3);
    // The dots run from right to left: 975, 935, then 895.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v->emptyDot(k)->position(), eng::Vec2(975.0f - 40 * k, 729)) << k;
    EXPECT_EQ(v->background()->file(), "W4_PVBg.png");

    // Each box's fruit stands between its back and its front.
    struct Part { const char* picture; int z; };
    for (const Part& part : {Part{"W4_PVBox1.png", 1}, Part{"W4_PVBox2.png", 3}}) {
        const auto boxes = findAllByFile(part.picture);
        ASSERT_EQ(boxes.size(), 4u) << part.picture;
        for (std::size_t c = 0; c < 4; ++c) {
            // The match goes by index, so the boxes must stand in the tree from left to right.
            EXPECT_EQ(boxes[c]->position(), eng::Vec2(kColumns[c], 440)) << part.picture;
            EXPECT_EQ(boxes[c]->localZOrder(), part.z) << part.picture;
        }
    }
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const eng::Sprite* f = v->shelfFruit(k);
        const int id = v->shelfId(k);
        EXPECT_EQ(f->file(), body(id));
        // Twelve fruits share four spots, one set of four on top of another: fruit 5 stands in
        // column 1, at x 380. Only visibility tells the sets apart.
        EXPECT_EQ(f->position(), eng::Vec2(kColumns[static_cast<std::size_t>(k % 4)], 460));
        EXPECT_EQ(f->anchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_EQ(f->scale(), drawnLarger(id) ? 0.8f : 0.6f);
        EXPECT_EQ(f->localZOrder(), 2);
    }

    const eng::Sprite* trolley = v->trolley().body();
    EXPECT_EQ(trolley->file(), "W4_PVTrolly.png");
    // The drive covers 1500 in 4 s, which is 6.25 a frame at 60 frames a second. The tolerance
    // therefore allows one frame of travel and no more.
    EXPECT_NEAR(trolley->x(), kRest.x - 1500, 1500 / 4.0 / 60 + 0.01);  // a frame on its way in
    EXPECT_EQ(trolley->y(), kRest.y);
    EXPECT_EQ(trolley->localZOrder(), 5);
    EXPECT_TRUE(trolley->isBusy());
    ASSERT_EQ(v->trolley().wheels().size(), 6u);
    EXPECT_NE(findByFile("W4_PVTrollyUP.png"), nullptr);
    for (int kind = 1; kind <= 3; ++kind) {
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " slot " << slot);
            const eng::Sprite* rider = v->patternFruit(kind, slot);
            // A rider's picture is found in two steps, from kind and slot to a shelf index and
            // from there to the fruit id. This ties the row to fruits that are also on the shelf.
            const int id = v->shelfId(v->patternShelfIndex(kind, slot));
            EXPECT_EQ(rider->parent(), trolley);
            EXPECT_EQ(rider->file(), body(id));
            // Slots are in the trolley's own space, since the riders are its children and travel
            // with it; kTargets holds layer points.
            EXPECT_EQ(rider->position(), kSlots[static_cast<std::size_t>(slot)]);
            EXPECT_EQ(rider->anchorPoint(), eng::Vec2(0.5f, 0));
            const float larger = kind == 1 ? 0.6f : 0.7f;
            EXPECT_EQ(rider->scale(), drawnLarger(id) ? larger : larger - 0.2f);
            EXPECT_EQ(rider->localZOrder(), 4);
        }
    }
    EXPECT_EQ(v->bubble()->parent(), trolley);
    EXPECT_EQ(v->bubble()->file(), "W4_PVThinkingBubble.png");
    EXPECT_EQ(v->bubble()->anchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_GT(v->bubble()->scale(), 1.0f);  // its one pulse
    step(0.4);
    EXPECT_EQ(v->bubble()->scale(), 1.0f);

    const auto* leaves = dynamic_cast<const eng::ParticleEmitter*>(findByFile("W4_LeafPar.plist"));
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->position(), eng::Vec2(650, 778));
    EXPECT_EQ(leaves->localZOrder(), 1000);
    EXPECT_TRUE(leaves->isActive());
    // This time counts from set-up, so the 0.4 s already stepped for the pulse is part of it.
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
}

TEST_F(PatternRoundTest, TheClockDrawsTwelveDifferentShelfFruitsAndTheOrderOfTheKinds) {
    std::set<std::vector<int>> orders;
    for (const Launch& how : gametest::launchesOverTime(12, 500)) {
        W4_PatternView* v = open(how);
        // Only whole seconds feed the draw, so the fraction of the set-up clock is dropped before
        // the reference is computed.
        const long seconds = static_cast<long>(std::floor(setUpClock()));
        SCOPED_TRACE(seconds);
        const std::vector<int> ids = gametest::referenceDraw(seconds, 26, 12);
        // The reference counts from 0 and fruit ids from 1, so a drawn 0 is fruit 1 and a drawn 25
        // is fruit 26.
        for (int k = 0; k < 12; ++k) EXPECT_EQ(v->shelfId(k), ids[static_cast<std::size_t>(k)] + 1) << k;
        // The kinds' order is compared with a separate draw from the same second, not with a
        // continuation of the fruit draw.
        const std::vector<int> kinds = gametest::referenceDraw(seconds, 3, 3);
        std::vector<int> order;
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(v->roundKind(r), kinds[static_cast<std::size_t>(r)] + 1) << r;
            order.push_back(v->roundKind(r));
        }
        orders.insert(order);
        std::set<int> distinct;
        for (int k = 0; k < 12; ++k) distinct.insert(v->shelfId(k));
        EXPECT_EQ(distinct.size(), 12u);
        EXPECT_GE(*distinct.begin(), 1);
        EXPECT_LE(*distinct.rbegin(), 26);
    }
    // Three kinds have six possible orders; seeing at least three of them rules out a fixed order.
    EXPECT_GT(orders.size(), 2u);
}

TEST_F(PatternRoundTest, EachRoundShowsItsKindsRowAndExactlyOneShelfFruitCompletesIt) {
    // Both sets gather over all launches and are judged only after the loop, as no single game has
    // to show every case.
    std::set<int> missingSeen;
    std::set<int> answersOfKindOne;
    for (const Launch& how : gametest::launchesOverTime(8, 700)) {
        W4_PatternView* v = open(how);
        const auto& p = v->picks();
        // The ranges split the twelve shelf indexes into the pairs 0-1, 2-3, 4-5 and 6-7 and the
        // four 8-11, in line with the four fruits each kind shows.
        EXPECT_TRUE(p.a == 0 || p.a == 1);
        EXPECT_TRUE(p.b == 2 || p.b == 3);
        EXPECT_TRUE(p.c == 4 || p.c == 5);
        EXPECT_TRUE(p.d == 6 || p.d == 7);
        EXPECT_TRUE(p.e >= 8 && p.e <= 11);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(testing::Message() << "launch " << how.clock << " round " << round);
            ASSERT_EQ(v->roundIndex(), round);
            const int kind = v->roundKind(round);
            // Each kind owns four neighbouring shelf indexes: kind 2 shows 4, 5, 6 and 7.
            EXPECT_EQ(shownShelf(), (std::vector<int>{4 * (kind - 1), 4 * (kind - 1) + 1, 4 * (kind - 1) + 2,
                                                      4 * (kind - 1) + 3}));

            // The row, as the child sees it: the riders' pictures.
            std::vector<std::string> row;
            int hidden = -1;
            for (int slot = 0; slot < 4; ++slot) {
                const eng::Sprite* rider = v->patternFruit(kind, slot);
                // The hidden rider's picture is read too, so the row has all four entries and
                // tells what the empty place needs.
                row.push_back(rider->file());
                if (!rider->isVisible()) {
                    EXPECT_EQ(hidden, -1) << "two places empty";
                    hidden = slot;
                }
            }
            for (int other = 1; other <= 3; ++other)
                for (int slot = 0; other != kind && slot < 4; ++slot)
                    EXPECT_FALSE(v->patternFruit(other, slot)->isVisible());
            // The inequality keeps a row of four equal pictures from also passing as ABBA or AABB,
            // so just one of the three shapes can hold.
            const bool abba = row[0] == row[3] && row[1] == row[2] && row[0] != row[1];
            const bool aabb = row[0] == row[1] && row[2] == row[3] && row[0] != row[2];
            const bool aaaa = std::set<std::string>(row.begin(), row.end()).size() == 1;
            EXPECT_EQ(abba, kind == 1);
            EXPECT_EQ(aabb, kind == 2);
            EXPECT_EQ(aaaa, kind == 3);
            // With no empty place, hidden would still be -1; stopping here keeps it from being
            // used as an index below.
            ASSERT_EQ(hidden, v->missingSlot());
            missingSeen.insert(hidden);
            EXPECT_EQ(v->bubble()->position(), kSlots[static_cast<std::size_t>(hidden)]);

            std::set<std::string> shelfPictures;
            int completing = -1;
            for (int k : shownShelf()) {
                shelfPictures.insert(v->shelfFruit(k)->file());
                if (v->shelfFruit(k)->file() == row[static_cast<std::size_t>(hidden)]) {
                    // A second matching fruit fails here, because completing has already left -1.
                    EXPECT_EQ(completing, -1);
                    completing = k;
                }
            }
            EXPECT_EQ(shelfPictures.size(), 4u);
            EXPECT_EQ(completing, v->answer());
            // Answers 0 and 1 count as one side of the pattern, 2 and 3 as the other.
            if (kind == 1) answersOfKindOne.insert(v->answer() < 2 ? 0 : 1);
            // Solving also moves the game on, so the next pass finds the following round set up.
            playRound();
        }
        EXPECT_TRUE(v->completed());
    }
    EXPECT_EQ(missingSeen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(answersOfKindOne.size(), 2u);  // now a, now b is missing
}

TEST_F(PatternRoundTest, TheFirstHintSlidesFromTheAnswersBoxToTheEmptyPlace) {
    W4_PatternView* v = open();
    eng::Sprite* hand = v->hintLayer()->hand(0);
    // The shelf index gives the column: answer 6 stands in column 2, at x 630.
    const float column = kColumns[static_cast<std::size_t>(v->answer() % 4)];
    const eng::Vec2 to = kTargets[static_cast<std::size_t>(v->missingSlot())];
    stepToSinceSetUp(3.5 - kFrame);
    EXPECT_FALSE(hand->isVisible());
    stepToSinceSetUp(3.5 + kFrame);
    ASSERT_TRUE(hand->isVisible());
    // The longest slide, from x 880 to 56, covers 824 in one second, about 13.7 a frame at even
    // speed, which 15 just covers.
    EXPECT_NEAR(hand->position().x, column, 15);  // one frame into its slide
    EXPECT_NEAR(hand->position().y, 510, 15);
    stepToSinceSetUp(4.5 + kFrame);  // half of its 2 s
    EXPECT_EQ(hand->position(), to);
    step(5.0);
    EXPECT_TRUE(hand->isBusy());  // it keeps coming back

    // The first touch on a shelf fruit hides it; a touch elsewhere does not.
    touchLayer(eng::TouchPhase::Began, {512, 650});
    touchLayer(eng::TouchPhase::Ended, {512, 650});
    EXPECT_TRUE(hand->isBusy());
    // The fruit is still held here, so the hand must go at the touch and not at the drop; a wrong
    // fruit is enough.
    take(wrongShelf().front(), {700, 600});
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());
}

TEST_F(PatternRoundTest, ARoundSolvedBeforeTheHintIsDueBringsNoHint) {
    // The hand would point from an empty box at the row the trolley takes away.
    W4_PatternView* v = open();
    stepToSinceSetUp(1.0);
    // The drag itself steps six frames, so the drop falls about 0.1 s after the 1.0 s mark, well
    // before the hint's 3.5 s.
    solve();
    stepToSinceSetUp(3.5 + kFrame);
    eng::Sprite* hand = v->hintLayer()->hand(0);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());
    // This is 7 s after set-up. The exit wait and drive end at about 6.1 s, so the second round is
    // under a second old.
    stepToSinceSetUp(1.0 + kExitWait + kDrive + 1.0);  // into the next round
    ASSERT_EQ(v->roundIndex(), 1);
    EXPECT_FALSE(hand->isVisible());
}

}  // namespace
}  // namespace patterntest
