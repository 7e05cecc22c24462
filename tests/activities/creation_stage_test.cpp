// The dress-up stage as it opens: where everything stands on either screen,
// the first hint, and the panels' pages.
#include <algorithm>
#include <cmath>

#include "tests/activities/creation_fixture.h"

#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "tests/support/ThroughChooser.h"

namespace creationtest {
namespace {

using CreationStageTest = CreationFixture;

// Repeated for each screen in the list, since the layer's horizontal scale and the dots' shift
// depend on the surface while positions inside the layer stay the same.
TEST_F(CreationStageTest, OpensWithTheFirstCharacterBareAndBothPanelsOnPageOne) {
    for (const gametest::ScreenCase& c : gametest::kScreens) {
        SCOPED_TRACE(c.surface.width);
        Launch how;
        how.surface = c.surface;
        open(how);
        EXPECT_EQ(view().className(), "W4_CreationView");
        EXPECT_FLOAT_EQ(view().scaleX(), c.layerScaleX);
        ASSERT_EQ(view().dotTotal(), 3);
        for (int k = 0; k < 3; ++k) {
            // Dots run from right to left, 40 apart: 975, 935 and 895 before the screen's shift is
            // added.
            EXPECT_EQ(view().emptyDot(k)->position(), eng::Vec2(c.dotShift + 975 - 40.0f * k, 729));
            EXPECT_EQ(view().filledDot(k)->scale(), 0);
        }

        EXPECT_EQ(view().roundIndex(), 0);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(view().character(n)->isVisible(), n == 1);
            EXPECT_EQ(view().character(n)->position(), kStandAt);
            // Anchored at the bottom middle, so the shared position is where the feet stand and
            // characters of different heights keep the same floor.
            EXPECT_EQ(view().character(n)->anchorPoint(), eng::Vec2(0.5f, 0));
            for (int place = 0; place < 4; ++place) {
                const eng::Sprite* worn = view().accessory(n, Place(place));
                EXPECT_EQ(worn->opacity(), 0);
                // Checked for the two hidden characters as well, because each has its own places
                // in its own picture's space.
                EXPECT_EQ(worn->position(), dancer(n).wornAt[place]);
                EXPECT_EQ(worn->localZOrder(), place == kBottom ? -1 : 1);  // shoes behind the body
            }
        }
        // The zones stand where character 1's places are, free and tappable, under the background.
        constexpr float kZoneScaleY[] = {1.2f, 0.5f, 0.5f, 1.0f};
        for (int place = 0; place < 4; ++place) {
            const eng::Sprite* z = view().zone(Place(place));
            EXPECT_EQ(z->position(), dancer(1).zones[place]) << place;
            EXPECT_EQ(z->opacity(), kFree);
            EXPECT_EQ(z->tag(), kTappable);
            // Being drawn beneath the background keeps a zone out of sight, so its opacity can
            // serve as the free or filled state without showing on screen.
            EXPECT_LT(z->localZOrder(), view().background()->localZOrder());
            EXPECT_FLOAT_EQ(z->scaleX(), 2.3f);
            EXPECT_FLOAT_EQ(z->scaleY(), kZoneScaleY[place]);
        }
        for (const Wearing& w : allItems()) {
            const eng::Sprite* s = view().item(w.item.side, w.item.n);
            EXPECT_EQ(s->position(), homeOf(w.item.side, w.item.n)) << itemName(w.item);
            // A page is hidden by opacity alone. Items 4 and up start at 0 yet remain visible in
            // the sense checked next, because invisibility is what marks an item as worn.
            EXPECT_EQ(s->opacity(), w.item.n <= 3 ? 255 : 0) << itemName(w.item);
            EXPECT_TRUE(s->isVisible()) << itemName(w.item);
        }
        for (Side side : {Side::Left, Side::Right}) {
            EXPECT_EQ(view().page(side), 1);
            EXPECT_EQ(view().board(side)->opacity(), 255);
            EXPECT_EQ(view().backArrow(side)->opacity(), kDimmed);
            EXPECT_EQ(view().forwardArrow(side)->opacity(), 255);
        }
        EXPECT_EQ(view().playButton()->opacity(), 0);
        EXPECT_EQ(view().playButton()->position(), eng::Vec2(512, 100));
        EXPECT_EQ(view().doneButton()->opacity(), 0);
        EXPECT_TRUE(view().doneButton()->isBusy());  // it pulses, unseen, from the start
        EXPECT_FALSE(view().spotlight()->isBusy());
        EXPECT_EQ(view().spotlight()->anchorPoint(), eng::Vec2(0.5f, 1));
        EXPECT_FALSE(view().isDancing());
    }
}

TEST_F(CreationStageTest, TheHintSlidesFromALeftItemToTheDancerWithTheGreeting) {
    open();
    // One frame before and one frame after 0.5 s pin the moment at which the greeting and the hand
    // appear together.
    stepToSinceSetUp(0.5 - kFrame);
    EXPECT_TRUE(sfx("Lets Start.mp3").empty());
    eng::Sprite* hand = view().hintLayer()->hand(0);
    EXPECT_FALSE(hand->isVisible());
    stepToSinceSetUp(0.5 + kFrame);
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    EXPECT_TRUE(hand->isVisible());
    // It sets out from one of the first page's three items (one frame of its
    // eased slide away, about 12 units).
    float nearest = 1e9f;
    // Any of the three items may be the start, so the distance to the closest one is measured.
    // Their homes are 130 apart, so a hand within 15 of one can't be mistaken for near another.
    for (int n = 1; n <= 3; ++n) {
        const eng::Vec2 d = hand->position() - homeOf(Side::Left, n);
        nearest = std::min(nearest, std::hypot(d.x, d.y));
    }
    EXPECT_LT(nearest, 15);
    // The slide takes 1 s; the hand then waits 0.1 s and jumps back hidden.
    stepToSinceSetUp(1.5 + 2 * kFrame);
    // The slide runs from 0.5 to 1.5 s and the wait lasts until 1.6 s. Two frames past 1.5 falls
    // inside that wait, when the hand rests on its target; 1.65 falls after it.
    EXPECT_EQ(hand->position(), kHintTarget);
    stepToSinceSetUp(1.65);
    EXPECT_FALSE(hand->isVisible());
}

// The hint starts from a left item, so turning the left page takes its starting point away, while
// turning the right page leaves it valid. Taking an item from either panel ends the hint.
TEST_F(CreationStageTest, TheHintHidesForALeftPageOrAnItemTakenNotForARightPage) {
    struct Case {
        const char* name;
        bool left;  // a left or a right control
        bool item;  // an item taken, or the page turned
        bool hides;
    };
    constexpr Case kCases[] = {
        {"left arrow", true, false, true},
        {"right arrow", false, false, false},
        {"left item", true, true, true},
        {"right item", false, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        // Halfway through the slide, so the hand is both visible and moving before the control is
        // touched; otherwise a hidden hand afterwards would prove nothing.
        stepToSinceSetUp(1.0);
        const Side side = c.left ? Side::Left : Side::Right;
        eng::Sprite* hand = view().hintLayer()->hand(0);
        ASSERT_TRUE(hand->isVisible());
        if (c.item) {
            touchDown(homeOf(side, 2));
            // Read between touch and lift, to show that the item really was taken before the hint
            // is judged.
            EXPECT_EQ(view().heldItem(side), 2);
            touchUp(homeOf(side, 2));
        } else {
            tapNode(view().forwardArrow(side));
            EXPECT_EQ(view().page(side), 2);
        }
        EXPECT_EQ(hand->isVisible(), !c.hides);
        // Visibility alone would miss a hand that is hidden but still running its slide, or one
        // left standing still, so both must agree.
        EXPECT_EQ(hand->isBusy(), !c.hides);
    }
}

// Each tap starts from the page the one before left, so the order of the entries matters. On the
// left the pages go 1, 2, 3, 3, 2, 1, which tries a dimmed arrow at both ends.
TEST_F(CreationStageTest, ArrowsTurnThePagesAndADimmedArrowDoesNothing) {
    struct Tap {
        bool forward;
        int page;      // after the tap
        bool clicks;
    };
    struct Case {
        Side side;
        std::vector<Tap> taps;
    };
    const Case kCases[] = {
        {Side::Left, {{false, 1, false}, {true, 2, true}, {true, 3, true}, {true, 3, false}, {false, 2, true},
                      {false, 1, true}}},
        {Side::Right, {{false, 1, false}, {true, 2, true}, {true, 2, false}, {false, 1, true}}},
    };
    for (const Case& c : kCases) {
        open();
        // These follow from three items a page: left item 8 is on page (8 - 1) / 3 + 1 = 3, right
        // item 6 on page (6 - 1) / 3 + 1 = 2.
        const int pages = c.side == Side::Left ? 3 : 2;
        const int items = c.side == Side::Left ? 8 : 6;
        for (std::size_t k = 0; k < c.taps.size(); ++k) {
            const Tap& t = c.taps[k];
            SCOPED_TRACE(testing::Message() << (c.side == Side::Left ? "left" : "right") << " tap " << k);
            // Emptied before each tap so that the click count below belongs to this tap alone: 1
            // when the page turned, 0 on a dimmed arrow.
            clearEvents();
            tapNode(t.forward ? view().forwardArrow(c.side) : view().backArrow(c.side));
            EXPECT_EQ(view().page(c.side), t.page);
            EXPECT_EQ(sfx("button.mp3").size(), t.clicks ? 1u : 0u);
            // Goes through the panel's whole set, not just the new page, so an item left showing
            // from the page before is caught too.
            for (int n = 1; n <= items; ++n)
                EXPECT_EQ(view().item(c.side, n)->opacity(), pageOfItem(n) == t.page ? 255 : 0) << n;
            EXPECT_EQ(view().backArrow(c.side)->opacity(), t.page == 1 ? 150 : 255);
            // Only the end pages dim an arrow. On the left panel's page 2 both are at 255; the
            // right panel has two pages, so one of its arrows is dimmed on either.
            EXPECT_EQ(view().forwardArrow(c.side)->opacity(), t.page == pages ? 150 : 255);
        }
        // The other panel stays on its first page.
        EXPECT_EQ(view().page(c.side == Side::Left ? Side::Right : Side::Left), 1);
    }
}

}  // namespace
}  // namespace creationtest
