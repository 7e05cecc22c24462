// Whole hide-and-seek games from a fresh launch, played from the running
// tree alone as a control session would: through tile 11 of either chooser,
// on narrow and wide screens and at several clocks, to the celebration and
// back to the chooser.
#include <set>

#include "tests/activities/hideandseek_fixture.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace hideandseektest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
// "Fruit_12_1.png" and "FruitShadow_12_1.png" -> 12.
int idIn(const std::string& file) { return std::stoi(file.substr(file.find('_') + 1)); }

class HideAndSeekGameTest : public gametest::ThroughChooser<HideAndSeekFixture> {
protected:
    // --- the meadow, read from the tree ---------------------------------------------
    static eng::Node* trolleyBody() { return findByFile("W4_HASTrolly.png"); }
    // The outlines still empty on the trolley.
    static std::vector<eng::Node*> emptyOutlines() {
        return findAll([](const eng::Node& n) { return startsWith(n.file(), "FruitShadow_") && n.isVisible(); });
    }
    // Fruits in the meadow (not on the trolley, not in the hand) of fruit `id`.
    static std::vector<eng::Node*> hiddenFruits(int id) {
        const eng::Node* trolley = trolleyBody();
        return findAll([&](const eng::Node& n) {
            return n.file() == "Fruit_" + std::to_string(id) + "_1.png" && n.isVisible() && n.parent() != trolley &&
                   n.localZOrder() != 10;
        });
    }
    static std::set<int> meadowIds() {
        std::set<int> ids;
        for (const eng::Node* n : findAll([](const eng::Node& n) {
                 return startsWith(n.file(), "Fruit_") && n.file().ends_with("_1.png") && n.localZOrder() < 10;
             }))
            ids.insert(idIn(n->file()));
        return ids;
    }
    // Touches the fruit at its middle and lets it go over the middle of `onto`.
    void carry(const eng::Node& fruit, const eng::Node& onto) {
        const eng::Vec2 from = centre(fruit.worldBox());
        runtime().touch(eng::TouchPhase::Began, from.x, from.y);
        const eng::Vec2 to = centre(onto.worldBox());
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            const eng::Vec2 p = from + (to - from) * (static_cast<float>(k) / 4);
            runtime().touch(eng::TouchPhase::Moved, p.x, p.y);
        }
        runtime().touch(eng::TouchPhase::Ended, to.x, to.y);
    }

    void playRound(int round) {
        // The trolley stands still once it has arrived.
        for (int k = 0; k < 600 && trolleyBody()->isBusy(); ++k) step(kFrame);
        ASSERT_FALSE(trolleyBody()->isBusy());
        const auto outlines = emptyOutlines();
        ASSERT_FALSE(outlines.empty());
        const int id = idIn(outlines.front()->file());
        if (round == 0) {  // first a fruit of another kind: oh-oh, and back it goes
            std::set<int> others = meadowIds();
            others.erase(id);
            ASSERT_FALSE(others.empty());
            const std::size_t returns = sfx("ToolReturn.mp3").size();
            carry(*hiddenFruits(*others.begin()).front(), *outlines.front());
            EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), returns + 1);
            step(0.6);
            EXPECT_EQ(emptyOutlines().size(), outlines.size());
        }
        const std::size_t counted = sfxStartingWith("W4_").size(), returns = sfx("ToolReturn.mp3").size();
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            SCOPED_TRACE(k);
            const auto fruits = hiddenFruits(id);
            ASSERT_EQ(fruits.size(), outlines.size() - k);
            carry(*fruits.front(), *emptyOutlines().front());
            step(0.25);
            EXPECT_EQ(emptyOutlines().size(), outlines.size() - k - 1);
        }
        EXPECT_EQ(sfxStartingWith("W4_").size(), counted + outlines.size());
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), returns);
    }
};

TEST_F(HideAndSeekGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 11);
            if (HasFatalFailure()) return;
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(round);
                playRound(round);
                if (HasFatalFailure()) return;
                if (round < 2) step(kDrive + 0.2);  // off it goes
            }
            EXPECT_TRUE(view().completed());
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
            step(kDrive + 0.2);  // the trolley leaves for good
            EXPECT_EQ(view().dotCounter(), 3);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(view().filledDot(k)->scaleX(), 1.0f) << k;
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            EXPECT_TRUE(view().panel()->levelButton()->isBusy());
            EXPECT_TRUE(emptyOutlines().empty());
            EXPECT_EQ(tyreLoops(), 0);
            const auto missing = eventsOfType("missing_asset");
            EXPECT_TRUE(missing.empty()) << missing.front();

            tap(view().panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace hideandseektest
