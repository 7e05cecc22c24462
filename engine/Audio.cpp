/*
 * Plays sound effects and one piece of music through a replaceable device, and keeps its own
 * record of what was asked for. Effects and music both pass through `playable`, which resolves the
 * file, measures it once and refuses what is missing, unreadable or too long. The record and the
 * trace are kept even when there is no device or the file is refused, so callers see the same
 * handles and state either way. Music whose file is still to come stays marked as awaited until
 * `filesArrived` or `resumeMusic` tries it again.
 */
#include "engine/Audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Files.h"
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

std::optional<std::string> Audio::playable(const std::string& file, double longest, const char* kind) {
    Assets& assets = Assets::instance();
    const auto path = assets.resolve(file);
    if (!path) {
        assets.reportMissing(file, std::string("no such ") + kind);
        return std::nullopt;
    }
    // Only resolved paths reach the cache, so a file that is absent now is looked up afresh on the
    // next call.
    auto known = secondsByPath_.find(*path);
    if (known == secondsByPath_.end()) {
        std::optional<double> seconds;
        struct stat info {};
        // The size is checked before reading, so an oversized file is never loaded into memory.
        if (::stat(path->c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) <= kMaxSoundBytes) {
            if (const auto bytes = readFile(*path))
                seconds = soundSecondsFromFile(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
        }
        // A failure is stored too, as an empty value: an unreadable file is not read again until
        // `reset` clears the map.
        known = secondsByPath_.emplace(*path, seconds).first;
    }
    if (!known->second) {
        assets.reportMissing(file, std::string("not a readable MP3 or WAV ") + kind + " of at most " +
                                       std::to_string(kMaxSoundBytes >> 20) + " MiB");
        return std::nullopt;
    }
    // A length equal to the limit passes: an effect of exactly 60 s plays, one of 60.5 s is
    // refused.
    if (*known->second > longest) {
        assets.reportMissing(file, std::string(kind) + " of " + std::to_string(std::lround(*known->second)) +
                                       " s is longer than the game takes (" + std::to_string(std::lround(longest)) +
                                       " s)");
        return std::nullopt;
    }
    return path;
}

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    if (device_) device_->setMusicVolume(volume_);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The handle is taken before the file is looked at, so a refused sound still uses up a number
    // and later handles don't depend on which files exist.
    const int id = nextId_++;
    trace().sfx(file, loop, id, pitch, pan, gain);
    // A loop counts as playing even when its file is missing: the game
    // started it and must stop it, whatever the asset pack holds.
    if (loop) loops_.push_back({id, file, runningSceneClass()});
    const auto path = playable(file, kMaxEffectSeconds, "sound");
    if (path && device_) device_->playEffect(id, *path, loop, pitch, pan, gain);
    return id;
}

void Audio::stopEffect(int id) {
    trace().sfxStop(id);
    // With three effects started `nextId_` is 4, so handles 1 to 3 pass and 0 or 4 stop here. The
    // call has been traced by then.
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
    startMusic();
}

// Shared by a new request, a late file and a resume. `awaiting_` is worked out anew each time, so
// it clears once the file plays or is no longer expected.
void Audio::startMusic() {
    const auto path = playable(music_, kMaxMusicSeconds, "music");
    awaiting_ = !path && Assets::instance().isComing(music_);
    if (path && device_) device_->playMusic(*path, musicLoop_);
}

void Audio::filesArrived() {
    // While paused nothing starts; `awaiting_` stays set and `resumeMusic` makes the attempt.
    if (awaiting_ && !paused_) startMusic();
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
    if (awaiting_) {
        // The device was never given this music, so there is nothing in it to resume; it has to be
        // started from the beginning.
        startMusic();  // its file may have come meanwhile
        return;
    }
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
        // The device interface has no call to stop music, so pausing is what silences it. This
        // must come before `music_` and `paused_` are cleared below, since both are tested here.
        if (!music_.empty() && !paused_) device_->pauseMusic();
        device_->setMusicVolume(1);
    }
    nextId_ = 1;
    loops_.clear();
    secondsByPath_.clear();
    music_.clear();
    musicLoop_ = true;
    volume_ = 1;
    paused_ = false;
    awaiting_ = false;
}

}  // namespace eng
