/*
 * Keeps at most one loop per object, with handle_ at 0 whenever none is held; an owner, if given,
 * is told when the object is created and destroyed.
 */
#include "kit/LoopingSound.h"

#include "engine/Audio.h"
#include "kit/ActivityFrame.h"

LoopingSound::LoopingSound(ActivityFrame& owner) : owner_(&owner) { owner.adoptLoop(this); }

LoopingSound::~LoopingSound() {
    stop();
    if (owner_) owner_->dropLoop(this);
}

void LoopingSound::start(const std::string& file) {
    stop();
    handle_ = eng::Audio::instance().playEffect(file, true, 1, 0, 1);
}

void LoopingSound::stop() {
    if (handle_ == 0) return;
    eng::Audio::instance().stopEffect(handle_);
    handle_ = 0;
}
