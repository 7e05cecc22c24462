#pragma once
// The level button panel every activity carries on top of itself: the
// child's way back to the activity chooser, by the level button or by the
// device back key. After the last round the activity makes the button pulse
// (level_btn_action) to invite the child back.
#include <string>

#include "engine/Node.h"

namespace eng {
class Sprite;
enum class KeyCode;
}  // namespace eng

class SettingPanel : public eng::Layer {
public:
    static SettingPanel* create();
    SettingPanel() = default;
    bool init() override;
    std::string className() const override { return "SettingPanel"; }

    // Endless pulse of the level button.
    void level_btn_action();

    void HoldTouchOFF(float seconds);
    void DisableTouch();
    void EnableTouch();

    eng::Sprite* levelButton() const { return levelButton_; }
    eng::Vec2 touchPoint() const { return touchPoint_; }

private:
    void registerListeners();
    void touchBegan(eng::Vec2 at);
    void keyReleased(eng::KeyCode key);
    // The chooser the host names replaces the activity `delay` from now.
    void leaveAfter(float delay);

    float xShift_ = 0;
    eng::Sprite* levelButton_ = nullptr;
    eng::Vec2 touchPoint_{};
};
