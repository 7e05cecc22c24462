#pragma once
// Small screens of our own for the monkey to play on: a named layer with
// boxes to touch and hooks for what touches, the back key and leaving do.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace monkeytest {

class Screen : public eng::Layer {
public:
    static Screen* create(std::string name) {
        auto* screen = new Screen(std::move(name));
        screen->init();
        screen->autorelease();
        auto* touch = eng::TouchListener::create();
        touch->onBegan = [screen](const eng::Touch& t) {
            if (screen->onBegan) screen->onBegan(t);
            return true;
        };
        eng::EventDispatcher::instance().addTouchListener(touch, screen);
        auto* keys = eng::KeyListener::create();
        keys->onReleased = [screen](eng::KeyCode key) {
            if (key == eng::KeyCode::Back && screen->onBack) screen->onBack();
        };
        eng::EventDispatcher::instance().addKeyListener(keys, screen);
        return screen;
    }

    std::string className() const override { return name_; }
    void onEnter() override {
        eng::Layer::onEnter();
        if (onArrive) onArrive();
    }
    void onExit() override {
        if (onLeave) onLeave();
        eng::Layer::onExit();
    }

    // A picture-less sprite of the given world box (the layer fills the window).
    eng::Sprite* addBox(const std::string& file, eng::Rect box) {
        eng::Sprite* sprite = eng::Sprite::create("");
        sprite->setTexture(file);
        sprite->setContentSize(box.size);
        sprite->setPosition(box.midX(), box.midY());
        addChild(sprite);
        return sprite;
    }

    // A button that runs `tapped` when a touch lifts inside it.
    eng::Button* addButton(const std::string& file, eng::Rect box, std::function<void()> tapped) {
        eng::Button* button = eng::Button::create(file);
        button->setContentSize(box.size);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(box.midX(), box.midY());
        button->setHandler([tapped](eng::Button*, eng::TouchPhase phase) {
            if (phase == eng::TouchPhase::Ended) tapped();
        });
        addChild(button);
        return button;
    }

    std::function<void(const eng::Touch&)> onBegan;
    std::function<void()> onArrive;  // the screen now runs
    std::function<void()> onBack;
    std::function<void()> onLeave;

private:
    explicit Screen(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

inline eng::Scene* sceneOf(Screen* screen) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(screen);
    return scene;
}

// The first screen runs at once; later ones replace it at the next frame.
inline void show(Screen* screen) {
    auto& director = eng::Director::instance();
    if (director.runningScene()) director.replaceScene(sceneOf(screen));
    else director.runWithScene(sceneOf(screen));
}

}  // namespace monkeytest
