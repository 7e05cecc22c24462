#pragma once
// Shared pieces of the engine-core tests: a fresh engine around each test,
// a running scene, frames of 1/60 s and a node that tells when it dies.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace coretest {

constexpr float kFrame = 1.0f / 60;

// Sets *dead when destroyed.
class Probe : public eng::Node {
public:
    static Probe* create(bool* dead) {
        auto* p = new Probe(dead);
        p->autorelease();
        return p;
    }

private:
    explicit Probe(bool* dead) : dead_(dead) {}
    ~Probe() override { *dead_ = true; }
    bool* dead_;
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetEngine();
        eng::setLogToStderr(false);
    }
    void TearDown() override {
        eng::resetEngine();
        eng::setLogToStderr(true);
    }

    eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        return scene;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
    }
};

}  // namespace coretest
