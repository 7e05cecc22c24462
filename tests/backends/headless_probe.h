#pragma once
// A small scene of our own for driving the headless runtime in tests.
#include <string>

#include "engine/Node.h"

namespace probe {

// A game-style layer: a class name of its own, as the game's screens have.
class NamedLayer : public eng::Layer {
public:
    static NamedLayer* create(std::string name) {
        auto* layer = new NamedLayer(std::move(name));
        layer->init();
        layer->autorelease();
        return layer;
    }
    std::string className() const override { return name_; }

private:
    explicit NamedLayer(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

// A scene holding one named layer, the way the game builds its screens.
inline NamedLayer* sceneWithLayer(const std::string& name, eng::Scene*& scene) {
    scene = eng::Scene::create();
    NamedLayer* layer = NamedLayer::create(name);
    scene->addChild(layer);
    return layer;
}

}  // namespace probe
