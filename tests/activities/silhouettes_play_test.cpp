// Whole silhouettes games from a fresh launch, played from the running tree
// alone as a control session would: through tile 7 of either chooser, on
// narrow and wide screens and at several clocks, to the celebration and back.
#include <cmath>
#include <functional>
#include <set>

#include "tests/activities/silhouettes_fixture.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace silhouettestest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
// "Fruit_12_1.png" and "FruitShadow_12_1.png" -> 12.
int idIn(const std::string& file) { return std::stoi(file.substr(file.find('_') + 1)); }

class SilhouettesGameTest : public gametest::ThroughChooser<SilhouettesFixture> {
protected:
    // --- the shop, read from the tree ------------------------------------------
    // Fruits waiting on the counter, in drawing order: the last is on top.
    static std::vector<eng::Node*> waitingFruits() {
        return findAll([](const eng::Node& n) {
            return startsWith(n.file(), "Fruit_") && n.file().ends_with("_1.png") && n.isVisible() &&
                   n.opacity() == 255;
        });
    }
    // The empty silhouette of the fruit's kind whose scale is nearest the fruit's.
    static eng::Node* silhouetteFor(const eng::Node& fruit) {
        eng::Node* best = nullptr;
        for (eng::Node* s : findAll([&](const eng::Node& n) {
                 return startsWith(n.file(), "FruitShadow_") && n.isVisible() && n.scaleX() > 0 &&
                        idIn(n.file()) == idIn(fruit.file());
             })) {
            if (!best || std::abs(s->scaleX() - fruit.scaleX()) < std::abs(best->scaleX() - fruit.scaleX())) best = s;
        }
        return best;
    }
    // Touches the fruit at its middle and lets its anchor go on the foot of
    // the silhouette `target` picks once the fruit is in the hand (a hop may
    // have swollen it until then).
    void carry(const eng::Node& fruit, const std::function<const eng::Node*(const eng::Node&)>& target) {
        const eng::Vec2 from = centre(fruit.worldBox());
        runtime().touch(eng::TouchPhase::Began, from.x, from.y);
        const eng::Node* onto = target(fruit);
        ASSERT_NE(onto, nullptr);
        const eng::Vec2 to = footOf(*onto);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            const eng::Vec2 p = from + (to - from) * (static_cast<float>(k) / 4);
            runtime().touch(eng::TouchPhase::Moved, p.x, p.y);
        }
        runtime().touch(eng::TouchPhase::Ended, to.x, to.y);
    }
    static eng::Vec2 footOf(const eng::Node& n) {
        const eng::Rect box = n.worldBox();
        return {box.midX(), box.minY() + 2};
    }

    void playRound(int round) {
        step(kRoundReady + kFrame);
        if (round == 0) {  // first onto another kind's silhouette: oh-oh, and back it goes
            const auto otherKind = [](const eng::Node& fruit) -> const eng::Node* {
                for (eng::Node* s : findAll([](const eng::Node& n) {
                         return startsWith(n.file(), "FruitShadow_") && n.isVisible();
                     }))
                    if (idIn(s->file()) != idIn(fruit.file())) return s;
                return nullptr;
            };
            clearEvents();
            carry(*waitingFruits().back(), otherKind);
            if (HasFatalFailure()) return;
            EXPECT_GE(sfx("Oh_Oh.mp3").size(), 1u);
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
            step(0.6);
        }
        std::set<int> names;
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            const auto waiting = waitingFruits();
            ASSERT_EQ(waiting.size(), static_cast<std::size_t>(9 - k));
            const eng::Node* fruit = waiting.back();
            carry(*fruit, silhouetteFor);
            if (HasFatalFailure()) return;
            EXPECT_EQ(fruit->opacity(), 254);
            step(0.25);
            names.insert(idIn(fruit->file()));
        }
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(sfxStartingWith("Fruit").size(), static_cast<std::size_t>(9 * (round + 1)));
        step(kRoundChange);
    }
};

TEST_F(SilhouettesGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 7);
            if (HasFatalFailure()) return;
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                playRound(round);
                if (HasFatalFailure()) return;
            }
            step(0.8);  // the last dot pops up
            auto* view = dynamic_cast<W4_SilhouettesView*>(layer());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->completed());
            EXPECT_EQ(view->dotCounter(), 2);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            const auto missing = eventsOfType("missing_asset");
            EXPECT_TRUE(missing.empty()) << missing.front();

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace silhouettestest
