#pragma once
// ActivityFrame: the skeleton every activity scene stands on.
//
// An activity states its values in one constexpr FrameSettings and fills in
// the hooks it needs; everything else (panel, hint layer, busy marker, dots,
// praise, celebration, touch lock, touch registration, wide-screen squeeze)
// is here once.
//
//   class W4_SomethingView : public ActivityFrame {
//   public:
//       static constexpr FrameSettings kFrame{
//           .className = "W4_SomethingView", .background = "W4_SomethingBg.png",
//           .dotTotal = 3, .hintDelay = 3.0f, .completionFlag = true};
//       W4_SomethingView() : ActivityFrame(kFrame) {}
//       static eng::Scene* createScene() { return createSceneWith<W4_SomethingView>(); }
//   protected:
//       void chooseRound() override;        // random round content
//       void buildPlayField() override;     // items, characters, containers
//       void startEntry() override;         // entry animations
//       void onCompleted() override;        // view_cmplt's own first steps
//       void touchBegan(eng::Vec2 at) override;
//       void DisplayHandIndication() override;
//   };
//
// Set-up order (init): layer base; chooseRound; panel and hint layer (z 1000);
// busy marker; background; dot row; buildPlayField; the nine celebration,
// sparkle and trail emitters (stopped); the intro on introTimer(); startEntry;
// wide-screen squeeze to 0.8; tag 1000; touch registration on the next frame
// and an idle per-frame update.
//
// Touch handlers receive the touch point already converted into the layer's
// space (also kept in touchPoint()); every touch that begins is claimed, and a
// cancelled touch goes to touchEnded unless touchCancelled is overridden.
// More timer sprites come from makeTimerSprite(), boxes that only feel
// touches and drops from makeHitBox(); an activity whose intro runs
// on one of them returns it from introTimer(). Dragging goes through
// kit/DragAndDrop.h. Fields of a derived activity need zero default member
// initialisers (see app/LayerFactory.h); loops it starts belong in a
// LoopingSound member, constructed with *this.
#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/TouchMap.h"

namespace eng {
class ParticleEmitter;
}

class HintHelper;
class LoopingSound;
class SettingPanel;

// Where parked nodes wait, out of every picture and every touch.
inline constexpr eng::Vec2 kOffScreen{100000, 100000};

// hintDelay value of activities whose first hint comes from their own steps.
inline constexpr float kNoIntroHint = -1;

struct FrameSettings {
    const char* className = "";
    const char* background = "";  // at kScreenCentre, scale 1
    int backgroundZ = 1;
    int dotTotal = 5;
    float dotRowY = 729;
    float wideDotShift = 110;     // dot-row x shift on a wide screen
    // Intro on introTimer(): "Lets Start.mp3" after letsStartDelay, then the
    // first DisplayHandIndication hintDelay later (0: together; kNoIntroHint: none).
    float letsStartDelay = 0.5f;
    float hintDelay = 2.5f;
    bool praiseOnDot = true;      // IncreseDotCounter starts with AppreciateActivity
    float praiseDelay = 0;        // > 0: the praise waits that long on the layer
    bool completionFlag = false;  // view_cmplt sets completed() before onCompleted
    bool hintLayer = true;
};

class ActivityFrame : public eng::Layer {
public:
    static constexpr int kCelebrationCount = 9;
    static constexpr int kTopZ = 1000;

    bool init() final;
    std::string className() const final { return settings_.className; }
    void onExit() override;

    // One round solved: praise, the next dot pops, the last one completes.
    void IncreseDotCounter();
    // One of "Welldone.mp3", "Grate.mp3", "Good Job.mp3" at random.
    void AppreciateActivity();
    // Celebration: onCompleted, the nine emitters, the jingle, the pulsing button.
    void view_cmplt();
    void PlayOhOh();
    // Sparkle burst with its sound at `at` (the frame's emitter or another one).
    void PlayPar(eng::Vec2 at);
    void PlayPar(eng::ParticleEmitter* emitter, eng::Vec2 at);

    void HoldTouchOFF(float seconds);
    void DisableTouch();
    void EnableTouch();

    // The hint at the current target (the activity's), and hand 0 hidden at once.
    virtual void DisplayHandIndication() {}
    virtual void HideHandIndication();

    // The child has taken something: a hint asked for before this is out of
    // date, and the one on screen points at what is being done, so it goes.
    void stepBegun();
    int stepsBegun() const { return stepsBegun_; }
    // The one way a hint starts: DisplayHandIndication, unless a step has
    // begun since the hint was asked for (when stepsBegun() was `asked`).
    void offerHint(int asked);

    // What a child can take or drop on right now, where each is accepted.
    virtual TouchMap touchMap() const { return {}; }

    // --- what activities build on ---------------------------------------------
    const FrameSettings& settings() const { return settings_; }
    int dotCounter() const { return dotCounter_; }
    int dotTotal() const { return settings_.dotTotal; }
    float dotShift() const { return dotShift_; }
    bool completed() const { return completed_; }
    SettingPanel* panel() const { return panel_; }
    HintHelper* hintLayer() const { return hint_; }  // nullptr without one
    eng::Sprite* busyMarker() const { return busyMarker_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* emptyDot(int k) const { return emptyDots_.at(static_cast<std::size_t>(k)); }
    eng::Sprite* filledDot(int k) const { return filledDots_.at(static_cast<std::size_t>(k)); }
    eng::ParticleEmitter* celebration(int k) const {
        return celebration_.at(static_cast<std::size_t>(k));
    }
    eng::ParticleEmitter* sparkle() const { return sparkle_; }
    eng::ParticleEmitter* trail() const { return trail_; }
    eng::Vec2 touchPoint() const { return touchPoint_; }
    // The same touch's previous location, in the layer's space.
    eng::Vec2 previousTouchPoint() const { return previousTouchPoint_; }

    // Another invisible off-screen timer sprite like the busy marker.
    eng::Sprite* makeTimerSprite();
    // A box that only feels touches and drops: the 100 x 100 square of the
    // timer sprites at `at`, scaled, on the layer at z. The activity keeps it
    // out of sight its own way (opacity 0, hidden, under the background or
    // parked off screen).
    eng::Sprite* makeHitBox(eng::Vec2 at, float scaleX, float scaleY, int z);
    eng::Sprite* makeHitBox(eng::Vec2 at, float scale, int z);
    // Another stopped sparkle emitter like the frame's.
    eng::ParticleEmitter* makeSparkle();
    // A stopped emitter of the layer's own (an oven's smoke, say).
    eng::ParticleEmitter* makeEmitter(const std::string& file, eng::Vec2 at, int z);

protected:
    explicit ActivityFrame(const FrameSettings& settings) : settings_(settings) {}

    // Set-up hooks, in the order they run.
    virtual void chooseRound() {}
    virtual void buildPlayField() {}
    virtual eng::Node* introTimer() { return busyMarker_; }
    virtual void startEntry() {}
    // view_cmplt's own first steps.
    virtual void onCompleted() {}

    virtual void touchBegan(eng::Vec2 /*at*/) {}
    virtual void touchMoved(eng::Vec2 /*at*/) {}
    virtual void touchEnded(eng::Vec2 /*at*/) {}
    virtual void touchCancelled(eng::Vec2 at) { touchEnded(at); }

private:
    friend class LoopingSound;
    void adoptLoop(LoopingSound* loop);
    void dropLoop(LoopingSound* loop);

    void addPanels();
    void addDotRow();
    void addEmitters();
    void startIntro();
    void registerTouch();

    const FrameSettings settings_;
    int dotCounter_ = 0;
    int stepsBegun_ = 0;
    float dotShift_ = 0;
    bool completed_ = false;
    SettingPanel* panel_ = nullptr;
    HintHelper* hint_ = nullptr;
    eng::Sprite* busyMarker_ = nullptr;
    eng::Sprite* background_ = nullptr;
    std::vector<eng::Sprite*> emptyDots_;
    std::vector<eng::Sprite*> filledDots_;
    std::array<eng::ParticleEmitter*, kCelebrationCount> celebration_{};
    eng::ParticleEmitter* sparkle_ = nullptr;
    eng::ParticleEmitter* trail_ = nullptr;
    eng::Vec2 touchPoint_{};
    eng::Vec2 previousTouchPoint_{};
    std::vector<LoopingSound*> loops_;
};
