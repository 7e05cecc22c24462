#pragma once
// The grid chooser: a gliding strip of breathing activity tiles that marks
// the next activity (Open2Level) with a burst and a cheer.
#include <array>
#include <string>

#include "engine/Input.h"
#include "engine/Node.h"

namespace eng {
class Button;
class ScrollView;
class Sprite;
}  // namespace eng

class SubLevel2 : public eng::Layer {
public:
    static eng::Scene* createScene();
    SubLevel2() = default;

    bool init() override;
    std::string className() const override { return "SubLevel2"; }

    static constexpr int kTileCount = 17;
    static constexpr float kTileSpacing = 609;

    void onButtonClicked(eng::Button* tile, eng::TouchPhase phase);
    void ReplaceScreen(int index);
    void logEvent(const std::string& text);
    void setsetting();

    eng::ScrollView* strip() const { return strip_; }
    eng::Button* tile(int k) const { return k >= 1 && k <= kTileCount ? tiles_[k - 1] : nullptr; }

private:
    void registerListeners();
    void createStrip();
    void createTiles();
    void markNextActivity();
    bool onTouchBegan(const eng::Touch& touch);

    std::array<eng::Button*, kTileCount> tiles_{};
    eng::ScrollView* strip_ = nullptr;
    std::array<eng::Sprite*, 2> backgrounds_{};
    eng::Sprite* levelButton_ = nullptr;
    float buttonXShift_ = 0;
    int selectedIndex_ = 0;
};
