#include "engine/Engine.h"

namespace eng {

void resetEngine() {
    // The scene first: its tree takes its actions, schedules and listeners with it.
    Director::instance().reset();
    // Objects nobody kept die now, and theirs with them.
    AutoreleasePool::drain();
    ActionManager::instance().reset();
    Scheduler::instance().reset();
    EventDispatcher::instance().reset();
    AutoreleasePool::drain();
    Audio::instance().reset();
    Store::instance().reset();
    HostRegistry::instance().clear();
    Pictures::instance().clear();
    Assets::instance().resetReports();
    Assets::instance().setLookupObserver({});
    Assets::instance().setComingCheck({});
    SpriteFrames::instance().clear();
    setTraceSink(nullptr);
}

}  // namespace eng
