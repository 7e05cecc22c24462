// Whole puzzle games from a fresh launch, played from the running tree alone
// as a control session would: through either chooser, on narrow and wide
// screens, tapping halves until each picture turns into its fruit, to the
// celebration and back.
#include <map>
#include <set>

#include "tests/activities/puzzle_fixture.h"

#include "app/Globals.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace puzzletest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

bool isCard(const eng::Node& n) {
    const std::string& f = n.file();
    return f.rfind("W4_PZPuzzle", 0) == 0 && f.find('_', 11) == std::string::npos;
}
bool isZone(const eng::Node& n) {
    // Grown from the hit picture, unlike the timer sprites under the background.
    return n.file() == "Setting_LevelButton.png" && n.localZOrder() == -1 && n.scaleX() != 1;
}

class PuzzleGameTest : public gametest::ThroughChooser<PuzzleFixture> {
protected:
    // The cards on the dishes now, each with its two tap zones, upper first:
    // the two zones nearest to the card.
    struct OnDish {
        eng::Node* card;
        std::array<eng::Vec2, 2> zones;
    };
    static std::vector<OnDish> cardsOnDishes() {
        std::vector<eng::Node*> zones;
        for (eng::Node* z : findAll(isZone))
            if (z->position() != kOffScreen) zones.push_back(z);
        std::vector<OnDish> out;
        for (eng::Node* card : findAll(isCard)) {
            if (card->position() == kOffScreen || zones.size() < 2) continue;
            const eng::Vec2 at = centre(card->worldBox());
            std::ranges::sort(zones, {}, [&](const eng::Node* z) {
                const eng::Vec2 d = centre(z->worldBox()) - at;
                return d.x * d.x + d.y * d.y;
            });
            std::array<eng::Vec2, 2> pair{centre(zones[0]->worldBox()), centre(zones[1]->worldBox())};
            if (pair[0].y < pair[1].y) std::swap(pair[0], pair[1]);
            out.push_back({card, pair});
        }
        return out;
    }
    // Like a child trying every pairing: the lower half round its three
    // candidates for each of the upper half's, until the picture has gone.
    int solveByTrying(const OnDish& d) {
        int taps = 0;
        for (int upper = 0; upper < 3; ++upper) {
            for (int lower = 0; lower < 3; ++lower) {
                if (d.card->position() == kOffScreen) return taps;
                tapAt(d.zones[1]);
                ++taps;
            }
            if (d.card->position() == kOffScreen) return taps;
            tapAt(d.zones[0]);
            ++taps;
        }
        return d.card->position() == kOffScreen ? taps : -1;
    }
};

TEST_F(PuzzleGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 6);
            if (HasFatalFailure()) return;
            if (!route.boardChooser) {
                EXPECT_EQ(Open2Level, 7);
            }
            std::set<std::string> cardsSeen;
            for (int round = 1; round <= 3; ++round) {
                SCOPED_TRACE(round);
                const auto dishes = cardsOnDishes();
                ASSERT_EQ(dishes.size(), 3u);
                for (const OnDish& d : dishes) {
                    cardsSeen.insert(d.card->file());
                    // Solved within the nine pairings, and not before a tap.
                    const int taps = solveByTrying(d);
                    EXPECT_GE(taps, 1);
                    EXPECT_LE(taps, 9);
                }
                step(2.1);
            }
            EXPECT_EQ(cardsSeen.size(), 9u);
            std::set<std::string> voices;
            for (const json& e : sfxStartingWith("Fruit")) voices.insert(e["file"]);
            std::set<std::string> expected;
            for (int id : {23, 7, 20, 4, 17, 26, 24, 16, 5}) expected.insert(vocal(id));
            EXPECT_EQ(voices, expected);

            auto* view = dynamic_cast<W4_PuzzleView*>(layer());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->completed());
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_TRUE(cardsOnDishes().empty());
            EXPECT_TRUE(eventsOfType("missing_asset").empty()) << eventsOfType("missing_asset")[0];

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace puzzletest
