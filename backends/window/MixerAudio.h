#pragma once
// The engine's sound device on SDL2_mixer: effects on mixing channels by
// handle, one music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

namespace win {

class MixerAudio final : public eng::AudioDevice {
public:
    // nullptr, with the reason, when there is no sound device.
    static std::unique_ptr<MixerAudio> open(std::string& error);
    ~MixerAudio() override;

    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(int id) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;

    // Enough that the busiest screen's loops and voices never take each
    // other's channel.
    static constexpr int kChannels = 32;

private:
    MixerAudio();
    Mix_Chunk* chunk(const std::string& path);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    // Kept for the whole run: a chunk may not be freed while a channel plays it.
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::vector<int> handleOnChannel_;  // 0: none of ours
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::string musicPath_;
};

}  // namespace win
