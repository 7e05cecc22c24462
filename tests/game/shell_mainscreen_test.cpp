// The home screen: start-up, play button, characters, music switch and the
// review check.
#include <string>

#include "tests/support/GameFixture.h"

#include "app/Globals.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Scheduler.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "screens/MainScreen.h"

namespace gametest {
namespace {

// Nodes are looked up by file each time, since every launch or scene change builds new ones.
class MainScreenTest : public GameFixture {
protected:
    eng::Node* playButton() { return findByFile("Main_Btn_1.png"); }
    // With no event the answer is -1, which no expected time comes near, so a timing check fails
    // instead of reading the front of an empty list.
    double firstTime(const std::vector<json>& list) {
        return list.empty() ? -1.0 : list.front()["t"].get<double>();
    }
};

TEST_F(MainScreenTest, StartsTheMusicTitleVoiceAndListenersOnTime) {
    launch();
    EXPECT_EQ(layerClass(), "MainScreen");
    auto* sky = static_cast<eng::ParticleEmitter*>(findByFile("MS_SkyPar.plist"));
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->isActive());
    const auto music = eventsOfType("music");
    // At least two, since both are indexed below; later music events would not matter here.
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[0]["action"], "play");
    EXPECT_EQ(music[0]["file"], "MAIN SCREEN MUSIC.mp3");
    EXPECT_EQ(music[0]["loop"], true);
    EXPECT_EQ(music[1]["action"], "volume");
    EXPECT_NEAR(music[1]["volume"].get<double>(), 0.3, 1e-6);
    // Listeners come one frame after set-up.
    EXPECT_EQ(eng::EventDispatcher::instance().listenerCount(), 0u);
    step(kFrame);
    EXPECT_GT(eng::EventDispatcher::instance().listenerCount(), 0u);
    // Like every screen, it runs a per-frame update of its own.
    const std::size_t scheduled = eng::Scheduler::instance().total();
    // Taking away the layer's own update must lower the total by exactly one. Had the layer none
    // scheduled, the count would stay the same.
    layer()->unscheduleUpdate();
    EXPECT_EQ(eng::Scheduler::instance().total(), scheduled - 1);

    step(1.0);
    const auto voice = sfx("tumbletot.mp3");
    ASSERT_EQ(voice.size(), 1u);
    // The voice is due at 0.5 s, but time moves in whole frames, so it may come up to one frame
    // off; 1e-9 absorbs rounding.
    EXPECT_NEAR(firstTime(voice), 0.5, kFrame + 1e-9);
    EXPECT_EQ(voice[0]["loop"], false);
    EXPECT_EQ(voice[0]["pitch"], 1.0);
    EXPECT_EQ(voice[0]["pan"], 0.0);
    EXPECT_EQ(voice[0]["gain"], 1.0);
}

TEST_F(MainScreenTest, TitleDropsInAndThePlayButtonGrows) {
    launch();
    eng::Node* title = findByFile("MS_Title2.png");
    ASSERT_NE(title, nullptr);
    // The title starts above the 768-high design area and falls 500 units, from 1062 to 562.
    EXPECT_EQ(title->position(), eng::Vec2(517, 1062));
    EXPECT_EQ(playButton()->scaleX(), 0.0f);
    // The shadow does not grow with the button: it has full size from the start.
    EXPECT_EQ(findByFile("MS_PlayShadow.png")->scaleX(), 1.0f);
    step(0.25);
    EXPECT_GT(playButton()->scaleX(), 0.0f);
    // Now 0.75 s after launch, when both the drop and the growth must be over.
    step(0.5);
    EXPECT_EQ(title->position(), eng::Vec2(517, 562));
    EXPECT_EQ(playButton()->scaleX(), 1.0f);
    // Anchored at the bottom centre, the button grows upwards from its foot. That is why the tap
    // test below adds half the height to y to reach its middle.
    EXPECT_EQ(playButton()->anchorPoint(), eng::Vec2(0.5f, 0));
}

// A tap while the button grows is ignored; at rest or during an idle bounce it counts.
struct PlayTapCase {
    const char* when;
    // Seconds since launch, not since the previous case.
    double at;
    bool accepted;
};

constexpr PlayTapCase kPlayTaps[] = {
    {"growing", 0.25, false},
    {"nearly grown", 0.4, false},
    {"idle bounce", 2.2, true},
    {"second idle bounce", 4.3, true},
    {"resting", 1.0, true},
    {"resting after a bounce", 2.8, true},
};

TEST_F(MainScreenTest, PlayButtonReactsOnceItHasGrownIn) {
    // Each case launches anew, because an accepted tap leaves the home screen.
    for (const PlayTapCase& c : kPlayTaps) {
        SCOPED_TRACE(c.when);
        launch();
        step(kFrame);
        eng::Node* button = playButton();
        // The box of a button that is still small may hold no point: tap where
        // its full-size box will be.
        const eng::Vec2 where{button->x(), button->y() + button->contentSize().height / 2};
        stepTo(c.at);
        clearEvents();
        tapAt(where);
        // Sound, opacity and, further down, the scene change must agree: an ignored tap leaves no
        // trace in any of them.
        EXPECT_EQ(sfx("button.mp3").size(), c.accepted ? 1u : 0u);
        // An accepted tap takes the opacity one step below full, from 255 to 254. The eye cannot
        // see that, but it tells a pressed button from a resting one.
        EXPECT_EQ(button->opacity(), c.accepted ? 254 : 255);
        // The press's bounce ends at full size, not at the idle bounce's.
        step(0.6);
        if (c.accepted) {
            // Read at 0.6 s after the tap, while the home screen is still there; the scene changes
            // at about 1 s, so the button must not be used after the next step.
            EXPECT_EQ(button->scaleX(), 1.0f);
        }
        step(0.6);
        // 1.2 s after the tap, past the one-second wait before the scene change.
        EXPECT_EQ(layerClass(), c.accepted ? "SubLevel2" : "MainScreen");
    }
}

TEST_F(MainScreenTest, PlayTapLocksInputAndAsksTheHostAfterOneSecond) {
    // The same tap leads to one of two choosers, depending on what the host answers.
    for (const bool board : {false, true}) {
        SCOPED_TRACE(board ? "board chooser" : "grid chooser");
        Launch how;
        how.host.boardChooser = board;
        launch(how);
        stepTo(1.0);
        clearEvents();
        eng::Node* button = playButton();
        // Taken just before the tap, as the zero point for all the delays checked below.
        const double tapped = now();
        tap(button);
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        EXPECT_EQ(sfx("item_complete.mp3").size(), 1u);
        eng::Node* burst = findByFile("Tool_Completion_Particle.plist");
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->position(), eng::Vec2(500, 240));
        EXPECT_FALSE(eng::EventDispatcher::instance().isEnabled());

        // A second tap while locked, and one after the lock, do nothing.
        tap(button);
        // The lock lasts 0.8 s and the scene changes at 1.0 s. At 0.85 s touches are let through
        // again while the old button is still on screen, so the next tap shows that the button
        // itself refuses a second press.
        step(0.85);
        EXPECT_TRUE(eng::EventDispatcher::instance().isEnabled());
        tap(button);
        EXPECT_EQ(sfx("button.mp3").size(), 1u);

        step(0.3);
        const auto enabled = eventsOfType("touch_enabled");
        // The first two switches are the lock and its release; more may follow once the next
        // screen is up.
        ASSERT_GE(enabled.size(), 2u);
        EXPECT_EQ(enabled[0]["value"], false);
        EXPECT_NEAR(enabled[0]["t"].get<double>(), tapped, 1e-9);
        EXPECT_EQ(enabled[1]["value"], true);
        EXPECT_NEAR(enabled[1]["t"].get<double>() - tapped, 0.8, kFrame + 1e-9);
        const auto asked = hostCalls("oldSelectionLv");
        // Exactly one question: the two extra taps must not have queued another.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NEAR(firstTime(asked) - tapped, 1.0, kFrame + 1e-9);
        const auto scenes = eventsOfType("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["class"], board ? "LevelScreen3" : "SubLevel2");
        // One frame more is allowed than for the question, since the scene may change a frame
        // after the host has been asked.
        EXPECT_NEAR(scenes[0]["t"].get<double>() - tapped, 1.0, 2 * kFrame + 1e-9);
    }
}

// Where each animal stands and the shadow under it.
struct CharacterLayout {
    const char* file;
    eng::Vec2 position;
    // A negative scaleX mirrors the character left to right, as for the Bee and the Worm.
    float scaleX, scaleY;
    bool shadow;
    eng::Vec2 shadowPosition;
    // The shadow is a child, so the character's own scale applies on top: the Fox's 7 at 0.3 comes
    // out as 2.1, the Racoon's 4 at 0.7 as 2.8.
    float shadowScale;
};

constexpr CharacterLayout kLayouts[] = {
    {"Bear.json", {838, 21}, 1, 1, true, {36, 51}, 4},
    {"Main_Bee.json", {944, 544}, -0.2f, 0.2f, false, {}, 0},
    {"Main_Fox.json", {316, 19}, 0.3f, 0.3f, true, {2, 88}, 7},
    {"Racoon.json", {122, 22}, 0.7f, 0.7f, true, {0, 15}, 4},
    {"Worm.json", {653, 23}, -1, 1, true, {0, 10}, 1},
};

TEST_F(MainScreenTest, CharactersStandInPlaceIdlingWithTheirShadows) {
    launch();
    for (const CharacterLayout& c : kLayouts) {
        SCOPED_TRACE(c.file);
        // Null both when the file is not found and when the node is not a skeleton, so the one
        // assertion covers both.
        auto* character = dynamic_cast<eng::SkeletonNode*>(findByFile(c.file));
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->parent(), layer());
        EXPECT_EQ(character->position(), c.position);
        EXPECT_EQ(character->scaleX(), c.scaleX);
        EXPECT_EQ(character->scaleY(), c.scaleY);
        EXPECT_EQ(character->localZOrder(), 3);
        EXPECT_EQ(character->animation(0), "Idle_EB");
        const auto& under = character->children();
        // An exact count, so the Bee must have no child at all; it also guards the under[0]
        // lookups below.
        ASSERT_EQ(under.size(), c.shadow ? 1u : 0u);
        if (!c.shadow) continue;
        EXPECT_EQ(under[0]->file(), "Char_Shadow1.png");
        EXPECT_EQ(under[0]->position(), c.shadowPosition);
        EXPECT_EQ(under[0]->scaleX(), c.shadowScale);
        EXPECT_EQ(under[0]->scaleY(), c.shadowScale);
        EXPECT_EQ(under[0]->localZOrder(), -1);
    }
}

// Tap order is Bear, Bee, Fox, Worm, Racoon; each pair puts the second
// character under the first one's box centre.
struct CharacterPair {
    // The file names find the nodes; the sound names, when not empty, are counted among the played
    // effects.
    const char* first;
    const char* firstSound;  // "" for the silent Racoon
    const char* firstAnimation;
    const char* second;
    const char* secondSound;
};

constexpr CharacterPair kPairs[] = {
    {"Bear.json", "bear tap 1.mp3", "Tap1", "Main_Bee.json", "bee tap.mp3"},
    {"Main_Fox.json", "fox tap2.mp3", "Tap1", "Worm.json", "worm tap.mp3"},
    {"Worm.json", "worm tap.mp3", "Tap", "Racoon.json", ""},
};

constexpr const char* kCharacterFiles[] = {"Bear.json", "Main_Bee.json", "Main_Fox.json",
                                           "Racoon.json", "Worm.json"};

// Timeline for each pair, from the first tap: at 0 s the first character reacts, at 0.5 s the
// second, at 1.0 s neither, and at 2.1 s the first again.
TEST_F(MainScreenTest, CharacterReactsOnceInTwoSecondsAndTheTapFallsThrough) {
    constexpr eng::Vec2 kSpot{260, 420};  // clear of the buttons
    for (const CharacterPair& c : kPairs) {
        SCOPED_TRACE(c.first);
        launch();
        stepTo(1.0);
        auto* first = dynamic_cast<eng::SkeletonNode*>(findByFile(c.first));
        auto* second = dynamic_cast<eng::SkeletonNode*>(findByFile(c.second));
        ASSERT_TRUE(first && second);
        // Moves all five far off the screen, so that only the two brought back can be hit.
        for (const char* file : kCharacterFiles) findByFile(file)->setPosition(5000, 5000);
        // Centre both boxes on the spot.
        for (eng::Node* n : {static_cast<eng::Node*>(first), static_cast<eng::Node*>(second)}) {
            // At position zero the box's centre equals its offset from the node's position.
            // Subtracting it puts the centre on the spot: an offset of (10, 80) gives position
            // (250, 340), whose centre is at (260, 420).
            n->setPosition(0, 0);
            const eng::Rect box = n->boundingBox();
            // A box without width could not be hit, and the test would then blame the tap logic.
            ASSERT_GT(box.size.width, 0);
            n->setPosition(kSpot - centre(box));
            ASSERT_TRUE(n->boundingBox().containsPoint(kSpot));
        }
        clearEvents();

        tapAt(kSpot);
        // Opacity 254 marks a character that is resting after a tap, 255 one that is ready. Only
        // the first may change: a tap that is taken does not go on to the one below.
        EXPECT_EQ(first->opacity(), 254);
        EXPECT_EQ(second->opacity(), 255);
        EXPECT_EQ(first->animation(0), c.firstAnimation);
        if (*c.firstSound) { EXPECT_EQ(sfx(c.firstSound).size(), 1u); }

        step(0.5);
        tapAt(kSpot);  // the first one rests: the second reacts
        EXPECT_EQ(second->opacity(), 254);
        if (*c.secondSound) { EXPECT_EQ(sfx(c.secondSound).size(), 1u); }

        step(0.5);
        // Counts all effects, not one by name, so a sound from either character would show.
        const auto before = eventsOfType("sfx").size();
        tapAt(kSpot);  // both rest
        EXPECT_EQ(eventsOfType("sfx").size(), before);

        step(1.1);  // 2.1 s after the first tap
        EXPECT_EQ(first->opacity(), 255);
        // The second was tapped at 0.5 s, so only 1.6 s of its two seconds have passed.
        EXPECT_EQ(second->opacity(), 254);
        tapAt(kSpot);
        EXPECT_EQ(first->opacity(), 254);
        // The first reacted at 0 s and 2.1 s only; the taps in between must not have added to its
        // sound.
        if (*c.firstSound) { EXPECT_EQ(sfx(c.firstSound).size(), 2u); }
    }
}

TEST_F(MainScreenTest, MusicSwitchTogglesPictureAndVolumeAndDebounces) {
    launch();
    stepTo(1.0);
    auto* button = dynamic_cast<eng::Sprite*>(findByFile("Main_Btn_2.png"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->position(), eng::Vec2(75, 622));
    // Leaves only the switch's own sounds for the count at the end.
    clearEvents();
    tap(button);
    EXPECT_EQ(sound, 0);
    EXPECT_EQ(button->file(), "Main_Btn_2_2.png");
    EXPECT_EQ(eng::Audio::instance().musicVolume(), 0.0f);
    EXPECT_FALSE(eng::Audio::instance().isMusicPaused());  // keeps playing, silent
    // The button ignores taps while it pulses: 0.3 s after the first tap is too soon, 0.7 s is
    // late enough.
    step(0.3);
    tap(button);  // still pulsing
    EXPECT_EQ(sound, 0);
    step(0.4);
    tap(button);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(button->file(), "Main_Btn_2.png");
    EXPECT_NEAR(eng::Audio::instance().musicVolume(), 0.3f, 1e-6);
    // Three taps but two sounds, as the one during the pulse is silent too.
    EXPECT_EQ(sfx("button.mp3").size(), 2u);
}

// Music off, a trip to the background (the music is paused there and stays
// paused on return while it is off), then music on: the child hears it again.
TEST_F(MainScreenTest, MusicSwitchedOnAfterABackgroundTripPlaysAgain) {
    launch();
    stepTo(1.0);
    auto* button = dynamic_cast<eng::Sprite*>(findByFile("Main_Btn_2.png"));
    ASSERT_NE(button, nullptr);
    tap(button);
    ASSERT_EQ(sound, 0);
    runtime().background();
    runtime().foreground();
    EXPECT_TRUE(eng::Audio::instance().isMusicPaused());
    // Lets the switch finish its pulse, or the tap that turns the music on would be ignored.
    step(0.7);
    tap(button);
    ASSERT_EQ(sound, 1);
    // Raising the volume is not enough here: the music was left paused on return, so the switch
    // must also resume it.
    EXPECT_FALSE(eng::Audio::instance().isMusicPaused());
    EXPECT_NEAR(eng::Audio::instance().musicVolume(), 0.3f, 1e-6);
}

TEST_F(MainScreenTest, BuiltWithMusicOffStartsSilentWithTheOffPicture) {
    launch();
    // Set after launch, so that the home screen built next is the one that finds the music off.
    sound = 0;
    clearEvents();
    replace(MainScreen::createScene());
    step(kFrame);
    ASSERT_EQ(layerClass(), "MainScreen");
    EXPECT_NE(findByFile("Main_Btn_2_2.png"), nullptr);
    EXPECT_EQ(findByFile("Main_Btn_2.png"), nullptr);
    const auto music = eventsOfType("music");
    // The track starts even when the music is off, only at volume 0. Switching it on later then
    // needs no new start.
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]["action"], "play");
    EXPECT_EQ(music[1]["volume"], 0.0);
}

TEST_F(MainScreenTest, WideScreenShiftsTheMusicButton) {
    Launch how;
    how.surface = {1280, 720};
    launch(how);
    // Comes to -35, left of the layer's own origin; the wide layer is drawn at 0.8, so its
    // coordinates are not those of the screen.
    EXPECT_EQ(findByFile("Main_Btn_2.png")->position(), eng::Vec2(75 - 110, 622));
}

// "FirstDate" 100 of 2026 (11 April), "FirstHour" 126.
struct ReviewCase {
    const char* when;
    // Zero-based, as in the store.
    int year, dayOfYear;
    headless::ReviewAnswer answer;
    // Differs from requests when the host says no: the question has been used up, but no review is
    // requested.
    bool asks;      // FirstMail set and the host asked
    bool requests;  // "requestReview" called
};

// The limit is 100 + 7 = 107, so day 106 asks nothing and day 107 does. Day 3 of 2027 is a smaller
// number than 100, yet it passes because the year differs.
constexpr ReviewCase kReviews[] = {
    {"day 106", 2026, 106, headless::ReviewAnswer::Yes, false, false},
    {"day 107", 2026, 107, headless::ReviewAnswer::Yes, true, true},
    {"next year, earlier day", 2027, 3, headless::ReviewAnswer::Yes, true, true},
    {"day 107, host says no", 2026, 107, headless::ReviewAnswer::No, true, false},
    {"day 107, host lacks the question", 2026, 107, headless::ReviewAnswer::Absent, true, true},
};

TEST_F(MainScreenTest, ReviewCheckRunsOnceAWeekAfterTheFirstLaunch) {
    for (const ReviewCase& c : kReviews) {
        SCOPED_TRACE(c.when);
        // Written before launch, which then finds a first launch already recorded and keeps these
        // values instead of its own.
        prepareStore([](eng::Store& store) {
            store.setBool("is_first_time_load", true);
            store.setInt("FirstHour", 126);
            store.setInt("FirstDate", 100);
            store.setInt("FirstMail", 0);
        });
        Launch how;
        // The day is given as a January date and runs over into later months: day 107 is "108
        // January", which is 18 April 2026.
        how.clock = localInstant(c.year, 1, 1 + c.dayOfYear);
        how.host.review = c.answer;
        launch(how);
        // A "no" sets the flag as well, so the host is not asked again on a later day.
        EXPECT_EQ(eng::Store::instance().getInt("FirstMail"), c.asks ? 1 : 0);
        const bool hostHasQuestion = c.answer != headless::ReviewAnswer::Absent;
        // A host without the question gets no such call; the review is then requested straight
        // away, as after a yes.
        EXPECT_EQ(hostCalls("reqReviewAfter7Days").size(), c.asks && hostHasQuestion ? 1u : 0u);
        EXPECT_EQ(hostCalls("requestReview").size(), c.requests ? 1u : 0u);

        // Once only: a later visit home asks nothing.
        clearEvents();
        // After a week the flag set above keeps this visit quiet; in the day 106 case it is still
        // too early to ask.
        replace(MainScreen::createScene());
        step(kFrame);
        EXPECT_TRUE(hostCalls("requestReview").empty());
        EXPECT_TRUE(hostCalls("reqReviewAfter7Days").empty());
    }
}

}  // namespace
}  // namespace gametest
