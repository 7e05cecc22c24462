#pragma once
// The one way every screen is built. A layer class L offers a public default
// constructor and overrides `bool init()` (calling eng::Layer::init() first).
//
// Every field of a game layer has a zero default member initialiser: that
// starts the object cleared without zero-filling memory under a class with
// virtual functions.
#include <new>

#include "engine/Node.h"

// Allocates without throwing, constructs, runs the set-up. On success the
// layer goes to the autorelease pool; on failure it is destroyed and the
// result is nullptr.
template <class L>
L* createLayer() {
    L* layer = new (std::nothrow) L();
    if (!layer) return nullptr;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// An empty scene holding the layer as its only child, anchored at (0.5, 1.0).
// A layer whose set-up fails leaves the scene empty.
template <class L>
eng::Scene* createSceneWith() {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    if (L* layer = createLayer<L>()) scene->addChild(layer);
    scene->setAnchorPoint({0.5f, 1.0f});
    return scene;
}
