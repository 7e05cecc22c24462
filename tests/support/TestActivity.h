#pragma once
// A small activity built on the frame, for the kit's tests only: it records
// every hook the frame calls and carries one draggable item and one loop.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "app/LayerFactory.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Pictures.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/HintHelper.h"
#include "kit/LoopingSound.h"
#include "screens/SettingPanel.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/GameFixture.h"

namespace kittest {

// One frame of virtual time, the slack allowed on any timing.
inline constexpr double kFrame = 1.0 / 60;

inline constexpr FrameSettings kPlainFrame{.className = "W4_TestView",
                                           .background = "W4_TestBg.png"};

inline constexpr eng::Vec2 kItemHome{300, 300};
inline constexpr eng::Vec2 kTarget{800, 300};
inline constexpr eng::Vec2 kHintSpot{400, 500};
inline constexpr DragRule kItemDrag{.liftedZ = 7, .trailOffset = {0, 40}};

// Writes a PNG signature with its IHDR and IEND chunks: all the engine reads
// of a picture is its size, and the box it draws when `drawnBox` ("left
// bottom width height") notes one.
inline void writePictureHeader(const std::filesystem::path& file, uint32_t w, uint32_t h,
                               const std::string& drawnBox = {}) {
    auto crc = [](const std::vector<unsigned char>& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto bigEndian = [](std::vector<unsigned char>& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    };
    auto chunk = [&](std::vector<unsigned char>& out, const char* type,
                     const std::vector<unsigned char>& data) {
        bigEndian(out, static_cast<uint32_t>(data.size()));
        std::vector<unsigned char> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        bigEndian(out, crc(body));
    };
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<unsigned char> header;
    bigEndian(header, w);
    bigEndian(header, h);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", header);
    if (!drawnBox.empty()) {
        std::vector<unsigned char> note{'d', 'r', 'a', 'w', 'n', 0};
        note.insert(note.end(), drawnBox.begin(), drawnBox.end());
        chunk(png, "tEXt", note);
    }
    chunk(png, "IEND", {});
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A private asset folder searched before the pack: the frame's pictures at
// known sizes and working particle files, whatever the pack holds.
class KitAssets {
public:
    struct Picture {
        const char* file;
        uint32_t w, h;
    };
    static constexpr Picture kPictures[] = {
        {"Setting_LevelButton.png", 90, 90}, {"HandIndication.png", 80, 60},
        {"star_1.png", 30, 30},              {"star_2.png", 30, 30},
        {"W4_TestBg.png", 1024, 768},
    };

    KitAssets() {
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("pipfruit-kit-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        for (const Picture& p : kPictures) writePictureHeader(dir_ / p.file, p.w, p.h);
        std::vector<std::string> emitters{"W4_ToolApplyParticle.plist", "move_parti.plist"};
        for (int k = 1; k <= 9; ++k) emitters.push_back("parti_celebra_" + std::to_string(k) + ".plist");
        for (const auto& file : emitters) {
            std::ofstream(dir_ / file) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                          "<key>duration</key><real>-1</real></dict></plist>";
        }
    }
    ~KitAssets() { std::filesystem::remove_all(dir_); }
    KitAssets(const KitAssets&) = delete;
    KitAssets& operator=(const KitAssets&) = delete;
    std::string folder() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

template <const FrameSettings& Settings>
class TestActivity : public ActivityFrame {
public:
    TestActivity() : ActivityFrame(Settings) {}
    static eng::Scene* createScene() { return createSceneWith<TestActivity>(); }

    // What the frame had built when each set-up hook ran.
    struct HookView {
        std::string hook;
        bool panel = false, dots = false, emitters = false;
    };
    std::vector<HookView> hooks;
    std::vector<std::string> touches;  // "began", "moved", "ended", in order
    std::vector<eng::Vec2> touchPoints;
    int completions = 0;
    int hints = 0;
    // What had already happened when view_cmplt reached the activity's steps.
    struct CompletionView {
        int dotCounter = -1;
        bool celebrating = false, pulsing = false;
    };
    CompletionView atCompletion;

    eng::Sprite* item = nullptr;
    eng::Sprite* target = nullptr;
    DragAndDrop drag{*this, kItemDrag};
    LoopingSound loop{*this};
    int arrivals = 0;

    void DisplayHandIndication() override {
        ++hints;
        if (hintLayer()) hintLayer()->ShowHand(0, 0, HintHelper::kUntilHidden, kHintSpot, 0);
    }

protected:
    void chooseRound() override { note("chooseRound"); }
    void buildPlayField() override {
        note("buildPlayField");
        item = createSprite(this, "Setting_LevelButton.png", kItemHome, 1.0f, 3);
        target = createSprite(this, "Setting_LevelButton.png", kTarget, 1.0f, 2);
    }
    void startEntry() override { note("startEntry"); }
    void onCompleted() override {
        ++completions;
        atCompletion = {dotCounter(), celebration(0)->isActive(), panel()->levelButton()->isBusy()};
    }

    // The drag pattern as an activity would write it.
    void touchBegan(eng::Vec2 at) override {
        record("began", at);
        drag.arm();
        if (item->boundingBox().containsPoint(at)) drag.lift(item, at);
    }
    void touchMoved(eng::Vec2 at) override {
        record("moved", at);
        drag.follow(at);
    }
    void touchEnded(eng::Vec2 at) override {
        record("ended", at);
        eng::Node* held = drag.release();
        if (!held) return;
        if (held->boundingBox().intersectsRect(target->boundingBox())) {
            drag.accept();
            PlayPar(kTarget);
            IncreseDotCounter();
        } else {
            drag.returnHome(kItemHome, [this, held] {
                held->setLocalZOrder(3);
                ++arrivals;
            });
        }
    }

private:
    void note(const char* hook) {
        hooks.push_back({hook, panel() != nullptr, dotTotal() == 0 || emptyDotsBuilt(),
                         sparkle() != nullptr});
    }
    bool emptyDotsBuilt() const {
        for (eng::Node* child : children())
            if (child->file() == "star_1.png") return true;
        return false;
    }
    void record(const char* phase, eng::Vec2 at) {
        touches.push_back(phase);
        touchPoints.push_back(at);
    }
};

}  // namespace kittest

// The real game launched headless, then the test activity put in place of the
// home screen, as a chooser would.
namespace kittest {

class KitFixture : public gametest::AnyActivityFixture {
protected:
    template <class A>
    A* open(bool wide = false, bool boardChooser = false) {
        gametest::Launch how;
        if (wide) how.surface = {1280, 720};
        how.host.boardChooser = boardChooser;
        return openScene<A>(how, [this] {
            eng::Assets::instance().setSearchPath({assets_.folder(), PIPFRUIT_PACK_DIR});
            eng::Pictures::instance().clear();
        });
    }
    std::vector<std::string> sceneClasses() {
        std::vector<std::string> out;
        for (const auto& e : eventsOfType("scene")) out.push_back(e["class"]);
        return out;
    }

private:
    KitAssets assets_;
};

}  // namespace kittest
