// Where the positions leave the least room, on a 4:3 screen, the pictures
// keep apart: a page arrow clear of the progress dots, the bag dispenser
// clear of the level button. And the child who walks into the shop comes to
// stand behind its counter without its legs ever showing beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "activities/ActivityIndex.h"
#include "tests/activities/findtap_fixture.h"
#include "tests/assets/pack_touchmap.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ThroughChooser.h"

namespace {

// Two drawn boxes keep at least this far apart: more than twice the gap
// between two progress dots, so that nothing reads as part of the row it
// stands by, nor seems to touch it.
constexpr float kClearance = 10;

// The design area, which every screen shows whole.
constexpr eng::Rect kScreen{0, 0, 1024, 768};

// Stands for the level button panel's button (other nodes show its picture).
constexpr const char* kLevelButton = "level button";

struct Neighbours {
    const char* name;
    int activity;
    const char* one;  // a picture, or kLevelButton
    const char* other;
};
constexpr Neighbours kNeighbours[] = {
    {"creation_arrows_dots", 8, "W4_CRTPre.png", "star_1.png"},
    {"creation_arrows_button", 8, "W4_CRTPre.png", kLevelButton},
    {"findtap_dispenser_button", 3, "W4_FNTMachine1.png", kLevelButton},
};

struct CrowdParam {
    Neighbours pair;
    gametest::ScreenCase screen;
};

std::vector<CrowdParam> crowdParams() {
    std::vector<CrowdParam> out;
    for (const Neighbours& n : kNeighbours)
        for (const gametest::ScreenCase& s : gametest::kScreens) out.push_back({n, s});
    return out;
}

void PrintTo(const CrowdParam& p, std::ostream* out) {
    *out << p.pair.name << " at " << p.screen.surface.width << "x" << p.screen.surface.height;
}

// The box round a node's opaque pixels on the screen, each pixel taken
// whole; empty when the node shows nothing.
eng::Rect drawnBox(const eng::Node& node) {
    if (!node.isVisible() || node.opacity() == 0 || node.file().empty()) return {};
    const packtest::Pixels px = packtest::load(node.file());
    if (!px.data) return {};
    const float sx = node.contentSize().width / static_cast<float>(px.w);
    const float sy = node.contentSize().height / static_cast<float>(px.h);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int y = 0; y < px.h; ++y) {
        for (int x = 0; x < px.w; ++x) {
            if (px.rgba(x, y)[3] < packtest::kOpaque) continue;
            for (const eng::Vec2 corner : {eng::Vec2{x * sx, (px.h - y) * sy}, eng::Vec2{(x + 1) * sx, (px.h - y - 1) * sy}}) {
                const eng::Vec2 p = node.convertToWorldSpace(corner);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
    }
    return x1 < x0 ? eng::Rect{} : eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

// How far apart two boxes are; negative where they overlap.
float gapBetween(const eng::Rect& a, const eng::Rect& b) {
    const float across = std::max(b.minX() - a.maxX(), a.minX() - b.maxX());
    const float up = std::max(b.minY() - a.maxY(), a.minY() - b.maxY());
    return std::max(across, up);
}

std::string describe(const eng::Rect& r) {
    return "x " + std::to_string(r.minX()) + ".." + std::to_string(r.maxX()) + ", y " + std::to_string(r.minY()) +
           ".." + std::to_string(r.maxY());
}

class Crowding : public gametest::GameFixture, public ::testing::WithParamInterface<CrowdParam> {
protected:
    // The boxes of what shows `what`, each with some pixels on the screen.
    static std::vector<eng::Rect> shownBoxes(const std::string& what) {
        std::vector<eng::Node*> nodes;
        if (what == kLevelButton) {
            eng::Node* panel = findByClass("SettingPanel");
            if (panel) nodes = panel->children();
        } else {
            nodes = findAllByFile(what);
        }
        std::vector<eng::Rect> boxes;
        for (const eng::Node* node : nodes) {
            const eng::Rect box = drawnBox(*node);
            if (box.size.width > 0 && box.intersectsRect(kScreen)) boxes.push_back(box);
        }
        return boxes;
    }
};

TEST_P(Crowding, NeighboursKeepClearOfEachOther) {
    const CrowdParam& p = GetParam();
    gametest::Launch how;
    how.surface = p.screen.surface;
    launch(how);
    ASSERT_TRUE(openActivity(p.pair.activity));
    step(2);
    const auto ones = shownBoxes(p.pair.one), others = shownBoxes(p.pair.other);
    ASSERT_FALSE(ones.empty()) << p.pair.one;
    ASSERT_FALSE(others.empty()) << p.pair.other;
    for (const eng::Rect& a : ones) {
        for (const eng::Rect& b : others) {
            EXPECT_GE(gapBetween(a, b), kClearance) << p.pair.one << " (" << describe(a) << ") and " << p.pair.other
                                                    << " (" << describe(b) << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourByThree, Crowding, ::testing::ValuesIn(crowdParams()),
                         [](const ::testing::TestParamInfo<CrowdParam>& info) {
                             return std::string(info.param.pair.name) + "_" +
                                    std::to_string(static_cast<int>(info.param.screen.surface.width));
                         });

// The shop's child walks in from the right to stand behind the counter of
// the front picture, which hides its legs. Every part it hides when the child
// stands there stays hidden, frame by frame, all the way in.
struct Surface {
    gametest::ScreenCase screen;
};
void PrintTo(const Surface& s, std::ostream* out) {
    *out << s.screen.surface.width << "x" << s.screen.surface.height;
}

class ShopChildWalksIn : public findtaptest::FindTapFixture, public ::testing::WithParamInterface<Surface> {};

TEST_P(ShopChildWalksIn, ItsLegsStayBehindTheCounter) {
    gametest::Launch how;
    how.surface = GetParam().screen.surface;
    open(how);
    const eng::Sprite* child = view().kid(view().kidIndex());
    const eng::Node* front = findByFile("W4_FNTBg.png");
    ASSERT_NE(front, nullptr);
    const packtest::Pixels body = packtest::load(child->file()), cover = packtest::load(front->file());
    ASSERT_TRUE(body.data && cover.data);
    // Every other opaque pixel of the child, by its middle in the child's own space.
    std::vector<eng::Vec2> pixels;
    for (int y = 0; y < body.h; y += 2)
        for (int x = 0; x < body.w; x += 2)
            if (body.rgba(x, y)[3] >= packtest::kOpaque) pixels.push_back({x + 0.5f, body.h - y - 0.5f});
    const auto onScreen = [&](eng::Vec2 local) { return child->convertToWorldSpace(local); };
    const auto covered = [&](eng::Vec2 world) {
        const eng::Vec2 at = front->convertToNodeSpace(world);
        const eng::Size size = front->contentSize();
        return cover.alphaOfPixel(static_cast<int>(std::floor(at.x * cover.w / size.width)),
                                  static_cast<int>(std::floor(cover.h - at.y * cover.h / size.height))) >=
               packtest::kOpaque;
    };
    // The walk-in, frame by frame: where each pixel of the child was drawn.
    struct Frame {
        double time;
        float childX;
        std::vector<eng::Vec2> drawn;
    };
    std::vector<Frame> frames;
    while (sinceSetUp() < 0.5 + 2 * kFrame) {
        frames.push_back({sinceSetUp(), child->x(), {}});
        for (eng::Vec2 local : pixels) frames.back().drawn.push_back(onScreen(local));
        step(kFrame);
    }
    step(0.3);
    ASSERT_EQ(child->position(), findtaptest::kKidHome);
    // What the counter hides of the child at home, with room to spare for its breathing.
    std::vector<std::size_t> hidden;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const eng::Vec2 at = onScreen(pixels[i]);
        if (covered(at) && covered({at.x, at.y + 3})) hidden.push_back(i);
    }
    ASSERT_GT(hidden.size(), 1000u) << "the counter hides too little of the child to hold its legs";
    for (const Frame& frame : frames) {
        const auto shows = std::count_if(hidden.begin(), hidden.end(), [&](std::size_t i) {
            const eng::Vec2 at = frame.drawn[i];
            return kScreen.containsPoint(at) && !covered(at);
        });
        EXPECT_EQ(shows, 0) << "at " << frame.time << " s, the child at x " << frame.childX << " shows " << shows
                            << " pixels of what the counter hides";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopChildWalksIn,
                         ::testing::Values(Surface{gametest::kScreens[0]}, Surface{gametest::kScreens[1]}),
                         [](const ::testing::TestParamInfo<Surface>& info) {
                             return std::to_string(static_cast<int>(info.param.screen.surface.width));
                         });

}  // namespace
