#pragma once
// Shared pieces of the engine-core tests: a fresh engine around each test,
// a running scene, frames of 1/60 s and a node that tells when it dies.
#include <gtest/gtest.h>

#include <vector>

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
        held_.clear();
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
    // A node outside any scene that survives the frame's pool drain.
    eng::Node* keptNode() {
        held_.emplace_back(eng::Node::create());
        return held_.back().get();
    }

private:
    std::vector<eng::RefPtr<eng::Node>> held_;
};

}  // namespace coretest
