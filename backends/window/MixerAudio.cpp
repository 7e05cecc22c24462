/*
 * Plays effects and one piece of music through SDL_mixer. open() starts SDL's audio and then the
 * mixer, and the destructor takes them down in reverse. playEffect() notes the engine's id in
 * handleOnChannel_ under the channel the mixer chose, and the other effect methods search that
 * table. An effect that ends by itself leaves its id there, so an entry means a playing sound only
 * together with Mix_Playing().
 */
#include "backends/window/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "backends/window/Window.h"
#include "engine/Log.h"

namespace win {

namespace {

int mixerVolume(float unit) {
    return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The caller passes 1 - pan and 1 + pan, so the near side stays full and the far side fades: pan 0
// gives 255 and 255, pan 0.5 gives 128 left and 255 right.
Uint8 panLevel(float side) { return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Mix_Init does not stack: once for the process.
    static const int decoders = Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Only a warning: the device still opens, and sounds in other formats can play.
    if (!(decoders & MIX_INIT_MP3)) eng::log(eng::kLogWarn, "audio", "no MP3 decoder");
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::MixerAudio() : handleOnChannel_(kChannels, 0) {}

MixerAudio::~MixerAudio() {
    // Playback stops before the chunks and the music are freed, and both are freed while the mixer
    // is still open, as SDL_mixer requires.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    music_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found == chunks_.end()) {
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        if (!loaded) eng::log(eng::kLogWarn, "audio", path + ": " + Mix_GetError());
        found = chunks_.emplace(path, loaded).first;  // a failure is not retried
    }
    return found->second.get();
}

// SDL_mixer cannot change pitch; the game plays everything at pitch 1.
void MixerAudio::playEffect(int id, const std::string& path, bool loop, float /*pitch*/,
                            float pan, float gain) {
    Mix_Chunk* sound = chunk(path);
    if (!sound) return;
    // Channel -1 asks for any free one; if none is free the call returns -1 and the effect is
    // dropped. The last argument counts repeats, so 0 plays once and -1 loops without end.
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;
    handleOnChannel_[channel] = id;
    // A channel keeps its volume from the sound before, so it is set anew for each effect.
    Mix_Volume(channel, mixerVolume(gain));
    Mix_SetPanning(channel, panLevel(1 - pan), panLevel(1 + pan));
}

void MixerAudio::stopEffect(int id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (handleOnChannel_[channel] != id) continue;
        if (Mix_Playing(channel)) Mix_HaltChannel(channel);
        handleOnChannel_[channel] = 0;
    }
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(handleOnChannel_.begin(), handleOnChannel_.end(), 0);
}

bool MixerAudio::isEffectPlaying(int id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (handleOnChannel_[channel] == id && Mix_Playing(channel)) return true;
    }
    return false;
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (path != musicPath_) {  // a piece that failed to load is not retried
        music_.reset(Mix_LoadMUS(path.c_str()));
        musicPath_ = path;
        if (!music_) eng::log(eng::kLogWarn, "audio", path + ": " + Mix_GetError());
    }
    if (!music_) return;
    // Here the number counts plays, not repeats: 1 is once, where Mix_PlayChannel takes 0.
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
    Mix_ResumeMusic();  // a new piece never starts paused
}

void MixerAudio::pauseMusic() { Mix_PauseMusic(); }

void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }

void MixerAudio::setMusicVolume(float v) { Mix_VolumeMusic(mixerVolume(v)); }

std::unique_ptr<eng::AudioDevice> openAudio() {
    std::string why;
    auto device = MixerAudio::open(why);
    // Kept across calls, so repeated attempts without a device log a single line.
    static bool told = false;
    if (!device && !told) {
        eng::log(eng::kLogWarn, "audio", "no sound device (" + why + "); the game runs silently");
        told = true;
    }
    return device;
}

}  // namespace win
