// Dressing the dancer: an accessory dropped anywhere on it is worn at its
// own place, another of the same kind replaces it, a tap takes it off, and
// one dropped beside it flies home.
#include "tests/activities/creation_fixture.h"

#include <optional>
#include <vector>

#include "engine/Particles.h"

namespace creationtest {
namespace {

using CreationDressTest = CreationFixture;

constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

// The dancer is 176 x 185; these land the held item on its feet, its head,
// its left edge and its middle.
constexpr eng::Vec2 kOnBody[] = {{0, 0}, {0, 185}, {-140, 90}, {0, 90}};

TEST_F(CreationDressTest, AnItemDroppedAnywhereOnTheDancerIsWornAtItsOwnPlace) {
    for (const Wearing& w : allItems()) {
        for (std::size_t k = 0; k < std::size(kOnBody); ++k) {
            SCOPED_TRACE(testing::Message() << itemName(w.item) << " dropped at " << k);
            open();
            dropOn(w.item, kOnBody[k]);
            EXPECT_FALSE(view().returnPending());
            EXPECT_EQ(view().heldItem(w.item.side), 0);
            EXPECT_TRUE(sfx("ToolReturn.mp3").empty());
            EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
            EXPECT_EQ(view().sparkle()->position(), kStandAt);
            for (int place = 0; place < 4; ++place) {
                const eng::Sprite* worn = view().accessory(1, Place(place));
                EXPECT_EQ(worn->opacity(), place == w.place ? 255 : 0) << place;
                EXPECT_EQ(view().zone(Place(place))->opacity(), place == w.place ? 255 : 150) << place;
                EXPECT_EQ(view().zone(Place(place))->tag(), kLocked) << place;
            }
            EXPECT_EQ(view().accessory(1, w.place)->file(), w.worn);
            EXPECT_TRUE(view().placeUsedBefore(w.place));
            const eng::Sprite* taken = view().item(w.item.side, w.item.n);
            EXPECT_FALSE(taken->isVisible());  // it is worn now
            EXPECT_EQ(taken->position(), homeOf(w.item.side, w.item.n));
            EXPECT_EQ(view().playButton()->opacity(), 255);
            EXPECT_TRUE(view().character(1)->isBusy());  // a happy jump
            EXPECT_TRUE(inputOn());
        }
    }
}

TEST_F(CreationDressTest, AnItemDroppedBesideTheDancerFliesHomeWhileTouchesWait) {
    struct Case {
        const char* name;
        eng::Vec2 to;  // where the finger lets go, from the item's home
        bool moved;
    };
    const Case kCases[] = {
        {"tapped", {0, 0}, false},
        {"dropped on the stage beside the dancer", {458, -450}, true},
        {"dropped on the other panel", {640, 0}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        const eng::Vec2 home = homeOf(Side::Left, 1);
        eng::Sprite* item = view().item(Side::Left, 1);
        drag(home, home + c.to);
        const double released = now();
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
        EXPECT_TRUE(sfx(kSparkleSound).empty());
        EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());  // there is no wrong move here
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view().heldItem(Side::Left), 1);  // until it is home
        EXPECT_EQ(item->localZOrder(), 3);
        if (c.moved) {
            stepTo(released + 0.25);
            EXPECT_NE(item->position(), home);
        }
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(item->position(), home);
        EXPECT_EQ(item->localZOrder(), 1);
        EXPECT_EQ(view().heldItem(Side::Left), 0);
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().playButton()->opacity(), 0);
        for (int place = 0; place < 4; ++place) EXPECT_EQ(view().accessory(1, Place(place))->opacity(), 0);
    }
}

TEST_F(CreationDressTest, ADraggedItemRidesUnderTheFingerWithItsTrail) {
    open();
    const eng::Vec2 grab = homeOf(Side::Right, 2) + eng::Vec2(30, -20);
    touchDown(grab);
    eng::Sprite* item = view().item(Side::Right, 2);
    EXPECT_EQ(view().heldItem(Side::Right), 2);
    EXPECT_EQ(item->position(), grab);
    EXPECT_EQ(item->localZOrder(), 3);  // over the dancer
    EXPECT_TRUE(view().trail()->isActive());
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    touchMove({600, 500});
    EXPECT_EQ(item->position(), eng::Vec2(600, 500));
    EXPECT_EQ(view().trail()->position(), eng::Vec2(600, 500));
    touchUp({600, 500});
    EXPECT_FALSE(view().trail()->isActive());
}

TEST_F(CreationDressTest, ASecondItemOfAKindReplacesTheFirstAndOtherKindsAddUp) {
    open();
    wear({Side::Left, 1});
    wear({Side::Right, 2});
    EXPECT_FALSE(view().item(Side::Left, 1)->isVisible());
    EXPECT_FALSE(view().item(Side::Right, 2)->isVisible());

    // The heart glasses go where the round ones were; those come back to the panel.
    wear({Side::Left, 3});
    EXPECT_EQ(view().accessory(1, kMiddle)->file(), "W4_CRTCALItem3.png");
    EXPECT_TRUE(view().item(Side::Left, 1)->isVisible());
    EXPECT_EQ(view().item(Side::Left, 1)->position(), homeOf(Side::Left, 1));
    EXPECT_FALSE(view().item(Side::Left, 3)->isVisible());
    // The bow tie is another kind: it is worn as well, and the glasses stay.
    wear({Side::Left, 2});
    EXPECT_EQ(view().accessory(1, kLower)->opacity(), 255);
    EXPECT_EQ(view().accessory(1, kMiddle)->opacity(), 255);
    EXPECT_EQ(view().accessory(1, kBottom)->file(), "W4_CRTCARItem2.png");
    EXPECT_FALSE(view().item(Side::Left, 3)->isVisible());
    EXPECT_FALSE(view().item(Side::Right, 2)->isVisible());

    // Glasses from page 3 replace the heart glasses of page 1: back on their
    // home, still unseen until page 1 shows again.
    wear({Side::Left, 8});
    EXPECT_EQ(view().accessory(1, kMiddle)->file(), "W4_CRTCALItem8.png");
    EXPECT_TRUE(view().item(Side::Left, 3)->isVisible());
    EXPECT_EQ(view().item(Side::Left, 3)->opacity(), 0);
    turnTo({Side::Left, 3});
    EXPECT_EQ(view().item(Side::Left, 3)->opacity(), 255);
}

TEST_F(CreationDressTest, ATapOnAWornPlaceTakesItOffUnlessItWasJustPutOn) {
    struct Case {
        const char* name;
        double after;  // from the last drop to the tap
        bool takesOff;
    };
    constexpr Case kCases[] = {
        {"at once", 0, false},
        {"while the dancer still jumps", 1.0, false},
        {"once the lock is over", 1.7 + 1.0 / 60, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        wear({Side::Right, 3});
        dropOn({Side::Left, 4});
        step(c.after);
        clearEvents();
        tapIn(view().zone(kLower)->position());
        EXPECT_EQ(view().accessory(1, kLower)->opacity(), c.takesOff ? 0 : 255);
        EXPECT_EQ(view().zone(kLower)->opacity(), c.takesOff ? 150 : 255);
        EXPECT_EQ(view().item(Side::Left, 4)->isVisible(), c.takesOff);
        EXPECT_EQ(sfx("button.mp3").size(), c.takesOff ? 1u : 0u);
        EXPECT_EQ(view().accessory(1, kTop)->opacity(), 255);  // only the tapped place
        if (!c.takesOff) continue;
        // The whole kind comes back to the panel, at home.
        for (int n : {2, 4, 7}) {
            EXPECT_TRUE(view().item(Side::Left, n)->isVisible()) << n;
            EXPECT_EQ(view().item(Side::Left, n)->position(), homeOf(Side::Left, n)) << n;
        }
        // A free place's zone takes no tap.
        clearEvents();
        tapIn(view().zone(kLower)->position());
        EXPECT_TRUE(sfx("button.mp3").empty());
    }
}

TEST_F(CreationDressTest, TheLatestDropDecidesWhenAccessoriesComeOffAgain) {
    open();
    dropOn({Side::Right, 1});
    step(1.0);
    dropOn({Side::Right, 2});
    const double second = now();
    // 1.7 s after the first drop the lock still holds, for the second one.
    stepTo(second + 1.0);
    tapIn(view().zone(kTop)->position());
    EXPECT_EQ(view().accessory(1, kTop)->opacity(), 255);
    stepTo(second + 1.7 + kFrame);
    tapIn(view().zone(kTop)->position());
    EXPECT_EQ(view().accessory(1, kTop)->opacity(), 0);
}

TEST_F(CreationDressTest, AWornAccessoryComesOffOnlyWhereItIsDrawn) {
    // Character 1's zones are wider than what is worn in them, and the middle
    // one overlaps the lower one (y 297.56 to 303.53) and the top one
    // (338.14 to 347.56); a tap there, or beside the glasses, lands on the
    // face, not on an accessory.
    struct Case {
        const char* name;
        eng::Vec2 at;
        std::vector<Place> filled;
        std::optional<Place> takenOff;
    };
    const Case kCases[] = {
        {"on the glasses", {512, 322}, {kMiddle, kLower}, kMiddle},
        {"on the bow tie", {512, 275}, {kMiddle, kLower}, kLower},
        {"on the hat", {512, 400}, {kTop, kMiddle}, kTop},
        {"on the shoes", {512, 210}, {kLower, kBottom}, kBottom},
        {"where the middle and lower zones overlap", {512, 300}, {kMiddle, kLower}, std::nullopt},
        {"where the top and middle zones overlap", {512, 343}, {kTop, kMiddle}, std::nullopt},
        {"beside the glasses, in the middle zone", {420, 322}, {kMiddle}, std::nullopt},
    };
    const Item kFor[] = {{Side::Right, 1}, {Side::Left, 1}, {Side::Left, 2}, {Side::Right, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        for (Place p : c.filled) wear(kFor[p]);
        clearEvents();
        tapIn(c.at);
        EXPECT_EQ(sfx("button.mp3").size(), c.takenOff ? 1u : 0u);
        for (Place p : c.filled)
            EXPECT_EQ(view().accessory(1, p)->opacity(), c.takenOff == p ? 0 : 255) << p;
    }
}

TEST_F(CreationDressTest, ThePlayButtonShowsFromTheFirstDropAndHidesWhenPressed) {
    open();
    pressPlay();  // unseen, like the done button: nothing happens
    pressDone();
    EXPECT_FALSE(view().isDancing());
    EXPECT_EQ(view().dotCounter(), 0);
    EXPECT_TRUE(sfx("button.mp3").empty());
    wear({Side::Left, 2});
    EXPECT_EQ(view().playButton()->opacity(), 255);
    // Taking the accessory off again leaves the button up.
    tapIn(view().zone(kLower)->position());
    EXPECT_EQ(view().accessory(1, kLower)->opacity(), 0);
    EXPECT_EQ(view().playButton()->opacity(), 255);
    clearEvents();
    pressPlay();
    EXPECT_EQ(view().playButton()->opacity(), 0);
    EXPECT_TRUE(view().isDancing());
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
}

TEST_F(CreationDressTest, TwoQuickDropsLeaveTheDancerOnItsSpotAtItsSize) {
    // A drop during the jump of the one before starts no second jump.
    for (double gap : {0.1, 0.35, 0.6}) {
        SCOPED_TRACE(gap);
        open();
        dropOn({Side::Left, 1});
        step(gap);
        dropOn({Side::Left, 2});
        step(2.0);
        const eng::Sprite* dancer = view().character(1);
        EXPECT_EQ(dancer->position(), kStandAt);
        EXPECT_FLOAT_EQ(dancer->scaleX(), 1);
        EXPECT_FLOAT_EQ(dancer->scaleY(), 1);
        EXPECT_FLOAT_EQ(dancer->rotation(), 0);
    }
}

}  // namespace
}  // namespace creationtest
