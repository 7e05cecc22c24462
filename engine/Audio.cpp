#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Pictures.h"
#include "engine/Trace.h"

namespace eng {

namespace {

// The game's class of the running screen: the scene's own, or that of the
// first of its children that has one (the layer a screen is built from).
std::string runningSceneClass() {
    const Scene* scene = Director::instance().runningScene();
    if (!scene) return {};
    if (std::string own = scene->className(); !own.empty()) return own;
    for (const Node* child : scene->children()) {
        if (std::string name = child->className(); !name.empty()) return name;
    }
    return {};
}

float clampVolume(float v) {
    if (!(v > 0)) return 0;  // also NaN
    return std::min(v, 1.0f);
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    if (device_) device_->setMusicVolume(volume_);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const int id = nextId_++;
    trace().sfx(file, loop, id, pitch, pan, gain);
    // A loop counts as playing even when its file is missing: the game
    // started it and must stop it, whatever the asset pack holds.
    if (loop) loops_.push_back({id, file, runningSceneClass()});
    const auto path = Assets::instance().resolve(file);
    if (!path) {
        Assets::instance().reportMissing(file, "no such sound");
        return id;
    }
    if (device_) device_->playEffect(id, *path, loop, pitch, pan, gain);
    return id;
}

void Audio::stopEffect(int id) {
    trace().sfxStop(id);
    if (id < 1 || id >= nextId_) return;  // never handed out
    std::erase_if(loops_, [id](const Loop& l) { return l.id == id; });
    if (device_) device_->stopEffect(id);
}

void Audio::stopAllEffects() {
    trace().sfxStopAll();
    loops_.clear();
    if (device_) device_->stopAllEffects();
}

void Audio::playMusic(const std::string& file, bool loop) {
    trace().music("play", file, loop, volume_);
    music_ = file;
    musicLoop_ = loop;
    paused_ = false;
    const auto path = Assets::instance().resolve(file);
    if (!path) {
        Assets::instance().reportMissing(file, "no such music");
        return;
    }
    if (device_) device_->playMusic(*path, loop);
}

void Audio::pauseMusic() {
    trace().music("pause", music_, musicLoop_, volume_);
    if (music_.empty() || paused_) return;
    paused_ = true;
    if (device_) device_->pauseMusic();
}

void Audio::resumeMusic() {
    trace().music("resume", music_, musicLoop_, volume_);
    if (!paused_) return;
    paused_ = false;
    if (device_) device_->resumeMusic();
}

void Audio::setMusicVolume(float v) {
    volume_ = clampVolume(v);
    trace().music("volume", music_, musicLoop_, volume_);
    if (device_) device_->setMusicVolume(volume_);
}

void Audio::reset() {
    // The device stays installed (the backend owns its lifetime); only what
    // it plays is stopped.
    if (device_) {
        device_->stopAllEffects();
        if (!music_.empty() && !paused_) device_->pauseMusic();
        device_->setMusicVolume(1);
    }
    nextId_ = 1;
    loops_.clear();
    music_.clear();
    musicLoop_ = true;
    volume_ = 1;
    paused_ = false;
}

}  // namespace eng
