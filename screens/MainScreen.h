#pragma once
// The home screen: title music, the title drop and voice, five tappable
// skeletal characters, the music switch and the play button.
#include <array>
#include <string>

#include "engine/Node.h"

namespace eng {
class ParticleEmitter;
class SkeletonNode;
class Sprite;
struct Touch;
}  // namespace eng

class MainScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    MainScreen() = default;

    bool init() override;
    std::string className() const override { return "MainScreen"; }

    void Create_Characters();
    void Title_Vocal();
    void Button_Idle_Effects();
    void TracterEnter();
    void HoldTouchOFF(float seconds);
    void DisableTouch();
    void EnableTouch();

    static constexpr int kCharacterCount = 5;

private:
    void createButtons();
    void reviewCheck();
    void registerListeners();
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchUpdated(const eng::Touch& touch);
    bool pressPlay();
    bool pressMusic();
    bool tapCharacter();

    eng::Sprite* background_ = nullptr;
    eng::ParticleEmitter* skyParticles_ = nullptr;
    eng::Sprite* playShadow_ = nullptr;
    eng::Sprite* playButton_ = nullptr;
    bool playGrownIn_ = false;  // its entry growth is over
    eng::Sprite* musicButton_ = nullptr;
    eng::Sprite* title_ = nullptr;
    // Shares its index with kCharacters and the entries of kTapOrder: 0 is the bear, 3 the racoon,
    // 4 the worm.
    std::array<eng::SkeletonNode*, kCharacterCount> characters_{};
    float buttonXShift_ = 0;
    eng::Vec2 touchPoint_{};
};
