/*
 * Declares a layer that turns a button's tag into a destination: 1 to kBoardCount mean boards and
 * kLevelButtonTag means home, so that tag must stay above kBoardCount. A tap only stores the tag;
 * a delayed call acts on it.
 */
#pragma once
// The board chooser: a wide landscape with fifteen sign boards; invisible tap
// areas over the boards open the activities.
#include <array>
#include <string>

#include "engine/Input.h"
#include "engine/Node.h"

namespace eng {
class Button;
class ParticleEmitter;
class ScrollView;
}  // namespace eng

class LevelScreen3 : public eng::Layer {
public:
    static eng::Scene* createScene();
    LevelScreen3() = default;

    bool init() override;
    std::string className() const override { return "LevelScreen3"; }

    static constexpr int kBoardCount = 15;
    static constexpr int kLevelButtonTag = 20;

    void onTap(eng::Button* button, eng::TouchPhase phase);
    void HoldTouchOFF(float seconds);
    void EnableTouch();

    eng::ScrollView* landscape() const { return landscape_; }

private:
    void createLandscape();
    void fillLandscape();
    void addDecorations(int board);
    void openTapped();
    void registerListeners();
    void onKeyReleased(eng::KeyCode key);

    float xShift_ = 0;
    eng::ScrollView* landscape_ = nullptr;
    eng::Size viewSize_{};
    // Indexed by board number minus one, like tapAreas_: board 1 is at 0 and board 15 at 14.
    std::array<eng::Button*, kBoardCount> boards_{};
    std::array<eng::Button*, kBoardCount> tapAreas_{};
    eng::Button* levelButton_ = nullptr;
    eng::ParticleEmitter* completionBurst_ = nullptr;
    // Written by onTap and read by openTapped after the wait.
    int tappedTag_ = 0;
    eng::Vec2 touchPoint_{};
};
