/*
 * Drives the game frame by frame and owns the running scene. Scene changes are only noted when
 * asked for and carried out at the start of a later `mainLoop`, so the old tree is not torn down
 * in the middle of an update. A screen whose files are not ready is held as a builder function and
 * built once the check passes.
 */
#include "engine/Director.h"

#include "engine/Actions.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Trace.h"

namespace eng {

namespace {

// The game's class name of a scene: its own, or that of the first layer
// under it that has one.
std::string sceneClassName(const Scene& scene) {
    if (auto name = scene.className(); !name.empty()) return name;
    for (const Node* child : scene.children())
        if (auto name = child->className(); !name.empty()) return name;
    return {};
}

void endScene(RefPtr<Scene>& scene) {
    if (!scene) return;
    // The local reference keeps the scene alive through `onExit` and `cleanup`; it is let go at
    // the end of this function.
    RefPtr<Scene> ending = std::move(scene);
    if (ending->isRunning()) ending->onExit();
    ending->cleanup();
}

}  // namespace

Director& Director::instance() {
    // Leaked on purpose: the scene must not die while statics are torn down.
    static auto* director = new Director();
    return *director;
}

// Scales to design units and flips y, which counts from the top in pixels and from the bottom in
// the design. With a 2048x1536 surface and a 1024x768 design, pixel (512, 384) becomes (256, 576).
Vec2 Director::surfaceToDesign(Vec2 pixel) const {
    if (surface_.width <= 0 || surface_.height <= 0) return {};
    return {pixel.x * design_.width / surface_.width,
            (surface_.height - pixel.y) * design_.height / surface_.height};
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) return replaceScene(scene);
    running_ = scene;
    scene->onEnter();
    if (onScene_) onScene_(scene);
    trace().scene(sceneClassName(*scene));
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    next_ = scene;
    // The latest request wins: a screen still waiting for its files is given up.
    build_ = {};
}

void Director::applyPendingScene() {
    // A scene the gate refuses stays in `next_` and is offered again next frame.
    if (!next_ || (gate_ && !gate_(next_.get()))) return;
    RefPtr<Scene> next = std::move(next_);
    if (next.get() == running_.get()) return;  // already running: nothing to replace
    endScene(running_);  // the old tree is destroyed here, with nothing pending
    running_ = next;
    next->onEnter();
    if (onScene_) onScene_(next.get());
    trace().scene(sceneClassName(*next));
}

void Director::replaceSceneWhenReady(std::string screen, std::function<Scene*()> build) {
    if (!filesCheck_ || filesCheck_(screen)) {
        replaceScene(build());
        return;
    }
    awaitedScreen_ = std::move(screen);
    build_ = std::move(build);
}

void Director::buildWhenReady() {
    if (!build_ || !filesCheck_(awaitedScreen_)) return;
    // Run from a local, so a builder that itself asks for another screen does not overwrite the
    // function being executed.
    const std::function<Scene*()> build = std::move(build_);
    build_ = {};
    replaceScene(build());
}

void Director::mainLoop(float dt) {
    // While stopped, the frame count and time stand still and a pending scene waits.
    if (!animating_) return;
    // Building comes before applying, so a screen whose files have just arrived can be entered in
    // this same frame.
    buildWhenReady();
    applyPendingScene();
    Scheduler::instance().update(dt);
    ActionManager::instance().update(dt);
    AutoreleasePool::drain();
    if (drawer_) drawer_(running_.get());
    time_ += dt;
    ++frames_;
}

void Director::reset() {
    next_.reset();
    endScene(running_);
    surface_ = design_ = Size{1024, 768};
    interval_ = 1.0f / 60;
    stats_ = false;
    animating_ = true;
    onScene_ = {};
    gate_ = {};
    filesCheck_ = {};
    build_ = {};
    awaitedScreen_.clear();
    drawer_ = {};
    time_ = 0;
    frames_ = 0;
}

}  // namespace eng
